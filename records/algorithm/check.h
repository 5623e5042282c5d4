#pragma once

#include "records/algorithm/device.h"

#include <QList>
#include <QObject>
#include <QSqlQuery>
#include <QString>

namespace records {
template <class R>
class StatementTable;
}

class SafeSqlDatabase;

/// One check of a template: which quantity (parameter) of which device it measures, or, for a
/// question device, the question whose answers the user picks from.
class Check : public QObject
{
    Q_OBJECT
    Q_PROPERTY(quint32 id READ id CONSTANT)
    Q_PROPERTY(quint32 templateId READ templateId CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(quint32 deviceId READ deviceId CONSTANT)
    Q_PROPERTY(Parameters parameter READ parameter CONSTANT)
    Q_PROPERTY(bool diagramVisible READ diagramVisible CONSTANT)
    Q_PROPERTY(bool protocolVisible READ protocolVisible CONSTANT)
    Q_PROPERTY(Device* device READ device CONSTANT)
public:
    /// The quantity a check measures; what each number means depends on the device's type. Any
    /// 32-bit number is a value of this type: a number the program does not know gets no evaluation.
    enum Parameters : quint32 { PARAMETER_0 = 0, PARAMETER_1 = 1, PARAMETER_2 = 2, PARAMETER_3 = 3 };
    Q_ENUM(Parameters)

    Check(quint32 id, quint32 templateId, const QString& name, quint32 deviceId, Parameters parameter,
          bool diagramVisible, bool protocolVisible, QObject* parent = nullptr);

    quint32 id() const { return m_id; }
    quint32 templateId() const { return m_templateId; }
    QString name() const { return m_name; }
    quint32 deviceId() const { return m_deviceId; }
    Parameters parameter() const { return m_parameter; }
    bool diagramVisible() const { return m_diagramVisible; }
    bool protocolVisible() const { return m_protocolVisible; }
    /// The device of deviceId, loaded from the connection the check was read from on first
    /// request; null for a check built in memory or a device that does not exist (then asked again).
    Device* device();

    static Check* parse(QSqlQuery query, SafeSqlDatabase* db, QObject* parent);
    static Check* selectById(quint32 id, SafeSqlDatabase* db, QObject* parent = nullptr);
    static unsigned int selectCount(SafeSqlDatabase* db);
    static bool truncate(SafeSqlDatabase* db);
    static bool selectByLimit(quint32 from, quint32 count, QList<Check*>& list, SafeSqlDatabase* db,
                              QObject* parent = nullptr);
    static bool insert(QList<Check*>& list, SafeSqlDatabase* db);
    /// The table: name, columns, values, page size and skip warning, for the download's copy.
    static const records::StatementTable<Check>& definition();

private:
    quint32 m_id;
    quint32 m_templateId;
    QString m_name;
    quint32 m_deviceId;
    Parameters m_parameter;
    bool m_diagramVisible;
    bool m_protocolVisible;
    Device* m_device = nullptr;
    SafeSqlDatabase* m_connection = nullptr;
};
