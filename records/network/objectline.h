#pragma once

#include "records/network/object.h"

#include <QList>
#include <QObject>
#include <QSqlRecord>
#include <QString>

namespace records {
template <class R>
class SqlHelperTable;
}
class SafeSqlDatabase;

/// A line of an object: what a diagnostic run is made on. It names the template to run and
/// carries the nominal input and output pressures (kPa) with their deviations (percent).
class ObjectLine : public QObject
{
    Q_OBJECT
    Q_PROPERTY(quint32 id READ id CONSTANT)
    Q_PROPERTY(quint32 objectId READ objectId CONSTANT)
    Q_PROPERTY(quint32 templateId READ templateId CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(float inputPressure READ inputPressure CONSTANT)
    Q_PROPERTY(float inputDeviation READ inputDeviation CONSTANT)
    Q_PROPERTY(float outputPressure READ outputPressure CONSTANT)
    Q_PROPERTY(float outputDeviation READ outputDeviation CONSTANT)
    Q_PROPERTY(Object* object READ object CONSTANT)
public:
    ObjectLine(const QSqlRecord& record, QObject* parent = nullptr);

    quint32 id() const { return m_id; }
    quint32 objectId() const { return m_objectId; }
    quint32 templateId() const { return m_templateId; }
    const QString& name() const { return m_name; }
    float inputPressure() const { return m_inputPressure; }
    float inputDeviation() const { return m_inputDeviation; }
    float outputPressure() const { return m_outputPressure; }
    float outputDeviation() const { return m_outputDeviation; }
    /// The line's object, loaded from the main connection on first request as a child of the
    /// line; null (and asked again next time) when it does not exist.
    Object* object() const;

    static ObjectLine* selectById(quint32 id, QObject* parent = nullptr);
    static QList<ObjectLine*> selectByObject(quint32 object, QObject* parent = nullptr);
    static unsigned int selectCount(SafeSqlDatabase* db = nullptr);
    static bool truncate();
    static bool insert(const QList<ObjectLine*>& list);
    static QList<ObjectLine*> selectByLimit(quint32 from, quint32 count, QObject* parent = nullptr,
                                            SafeSqlDatabase* db = nullptr);
    /// The table: name, columns, values, page size and skip warning, for the download's copy.
    static const records::SqlHelperTable<ObjectLine>& definition();
    /// Whether the local table holds the line `id`. A failed statement gives false and sets
    /// `failed` (optional), so that a caller never takes a failure for a missing line.
    static bool exist(quint32 id, bool* failed = nullptr);

    /// Schema 1.2 -> 1.3: the lines receive the four pressure columns and every object's values.
    /// The values move whenever objects still holds them, so a step interrupted after adding the
    /// columns moves them on the next run, before Object::updateToVersion_1_3 drops them.
    static bool updateToVersion_1_3();

private:
    QString m_name;
    mutable Object* m_object = nullptr;
    float m_inputPressure;
    float m_inputDeviation;
    float m_outputPressure;
    float m_outputDeviation;
    quint32 m_id;
    quint32 m_objectId;
    quint32 m_templateId;
};
