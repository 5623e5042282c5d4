#pragma once

#include "records/network/category.h"

#include <QList>
#include <QObject>
#include <QSqlRecord>
#include <QString>

namespace records {
template <class R>
class SqlHelperTable;
}
class SafeSqlDatabase;

/// An installation of the gas network, in a category; its lines are ObjectLine rows.
class Object : public QObject
{
    Q_OBJECT
    Q_PROPERTY(quint32 id READ id CONSTANT)
    Q_PROPERTY(quint32 categoryId READ categoryId CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(quint64 label READ label CONSTANT)
    Q_PROPERTY(float latitude READ latitude CONSTANT)
    Q_PROPERTY(float longitude READ longitude CONSTANT)
    Q_PROPERTY(QString address READ address CONSTANT)
    Q_PROPERTY(QString description READ description CONSTANT)
    Q_PROPERTY(qint32 repeatType READ repeatType CONSTANT)
    Q_PROPERTY(quint32 repeatValue READ repeatValue CONSTANT)
    Q_PROPERTY(Category* category READ category CONSTANT)
public:
    Object(const QSqlRecord& record, QObject* parent = nullptr);

    quint32 id() const { return m_id; }
    quint32 categoryId() const { return m_categoryId; }
    const QString& name() const { return m_name; }
    /// The whole value of the BIGINT UNSIGNED column, so a copy writes back what it read.
    quint64 label() const { return m_label; }
    float latitude() const { return m_latitude; }
    float longitude() const { return m_longitude; }
    const QString& address() const { return m_address; }
    const QString& description() const { return m_description; }
    qint32 repeatType() const { return m_repeatType; }
    quint32 repeatValue() const { return m_repeatValue; }
    /// The object's category, loaded from the main connection on first request as a child of
    /// the object; null (and asked again next time) when it does not exist.
    Category* category() const;

    static Object* selectById(quint32 id, QObject* parent = nullptr);
    static QList<Object*> selectByCategory(quint32 category, QObject* parent = nullptr);
    static QList<Object*> selectByCategoryAsc(quint32 category, QObject* parent = nullptr);
    static QList<Object*> selectByCategoryDesc(quint32 category, QObject* parent = nullptr);
    static unsigned int selectCount(SafeSqlDatabase* db = nullptr);
    static bool truncate();
    static bool insert(const QList<Object*>& list);
    static QList<Object*> selectByLimit(quint32 from, quint32 count, QObject* parent = nullptr,
                                        SafeSqlDatabase* db = nullptr);
    /// The table: name, columns, values, page size and skip warning, for the download's copy.
    static const records::SqlHelperTable<Object>& definition();

    /// Schema 1.1 -> 1.2: the output pressure and deviation columns; nothing once the pressures
    /// have left the objects.
    static bool updateToVersion_1_2();
    /// Schema 1.2 -> 1.3, after ObjectLine::updateToVersion_1_3 has moved the pressures to the
    /// lines: the repeat columns are added and the four pressure columns dropped.
    static bool updateToVersion_1_3();
    /// Schema 1.3 -> 1.4: the identify column.
    static bool updateToVersion_1_4();

private:
    friend struct ObjectColumns;

    QString m_name;
    QString m_address;
    QString m_description;
    mutable Category* m_category = nullptr;
    quint64 m_identify;
    float m_latitude;
    float m_longitude;
    quint32 m_id;
    quint32 m_categoryId;
    quint64 m_label;
    quint32 m_repeatValue;
    qint32 m_repeatType;
};
