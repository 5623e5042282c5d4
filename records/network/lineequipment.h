#pragma once

// The settings of a line's equipment, one row per line and template device: regulators,
// shut-off valves (lockers), relief valves (dumpers) and plain valves. The first three name
// their model in the catalogue, reached through a lazy link on the connection the row came from.

#include "database/recordtable.h"
#include "records/network/catalogue.h"

#include <QObject>
#include <QSqlQuery>
#include <QString>

/// The operations the four line equipment tables share: those of every statement table and the
/// lookup of a line's row for one device.
template <class R>
class LineEquipmentOperations : public records::StatementOperations<R>
{
public:
    /// "SELECT * FROM table WHERE line=:line AND device=:device;": the first row, or null.
    static R* selectByLineDevice(quint32 line, quint32 device, SafeSqlDatabase* db, QObject* parent = nullptr)
    {
        const records::StatementTable<R>& table = records::StatementOperations<R>::recordTable();
        return table.selectOne(QStringLiteral("SELECT * FROM %1 WHERE line=:line AND device=:device;")
                                   .arg(sql::identifier(table.name())),
                               {{QStringLiteral(":line"), line}, {QStringLiteral(":device"), device}}, db, parent);
    }
};

/// A line's regulator: its model, set output pressure (kPa) and the volume of its tightness check.
class LineRegulator : public QObject, public LineEquipmentOperations<LineRegulator>
{
    Q_OBJECT
    Q_PROPERTY(quint32 id READ id CONSTANT)
    Q_PROPERTY(quint32 lineId READ lineId CONSTANT)
    Q_PROPERTY(quint32 deviceId READ deviceId CONSTANT)
    Q_PROPERTY(quint32 regulatorId READ regulatorId CONSTANT)
    Q_PROPERTY(float outPressure READ outPressure CONSTANT)
    Q_PROPERTY(float valveVolume READ valveVolume CONSTANT)
    Q_PROPERTY(Regulator* regulator READ regulator CONSTANT)
public:
    LineRegulator(quint32 id, quint32 lineId, quint32 deviceId, quint32 regulatorId, float outPressure,
                  float valveVolume, QObject* parent = nullptr);

    quint32 id() const { return m_id; }
    quint32 lineId() const { return m_lineId; }
    quint32 deviceId() const { return m_deviceId; }
    quint32 regulatorId() const { return m_regulatorId; }
    float outPressure() const { return m_outPressure; }
    float valveVolume() const { return m_valveVolume; }
    /// The catalogue model, as a child of this row; null for a row built from values.
    Regulator* regulator();

    static LineRegulator* parse(QSqlQuery query, SafeSqlDatabase* db, QObject* parent);

private:
    friend class records::StatementOperations<LineRegulator>;
    static const records::StatementTable<LineRegulator>& table();

    quint32 m_id;
    quint32 m_lineId;
    quint32 m_deviceId;
    quint32 m_regulatorId;
    float m_outPressure;
    float m_valveVolume;
    Regulator* m_regulator = nullptr;
    SafeSqlDatabase* m_connection = nullptr;
};

/// A line's shut-off valve: its model, lower and upper set pressures (kPa) and the volumes of
/// the valve's and the membrane's tightness checks.
class LineLocker : public QObject, public LineEquipmentOperations<LineLocker>
{
    Q_OBJECT
    Q_PROPERTY(quint32 id READ id CONSTANT)
    Q_PROPERTY(quint32 lineId READ lineId CONSTANT)
    Q_PROPERTY(quint32 deviceId READ deviceId CONSTANT)
    Q_PROPERTY(quint32 lockerId READ lockerId CONSTANT)
    Q_PROPERTY(float loPressure READ loPressure CONSTANT)
    Q_PROPERTY(float hiPressure READ hiPressure CONSTANT)
    Q_PROPERTY(float valveVolume READ valveVolume CONSTANT)
    Q_PROPERTY(float membraneVolume READ membraneVolume CONSTANT)
    Q_PROPERTY(Locker* locker READ locker CONSTANT)
public:
    LineLocker(quint32 id, quint32 lineId, quint32 deviceId, quint32 lockerId, float loPressure, float hiPressure,
               float valveVolume, float membraneVolume, QObject* parent = nullptr);

    quint32 id() const { return m_id; }
    quint32 lineId() const { return m_lineId; }
    quint32 deviceId() const { return m_deviceId; }
    quint32 lockerId() const { return m_lockerId; }
    float loPressure() const { return m_loPressure; }
    float hiPressure() const { return m_hiPressure; }
    float valveVolume() const { return m_valveVolume; }
    float membraneVolume() const { return m_membraneVolume; }
    /// The catalogue model, as a child of this row; null for a row built from values.
    Locker* locker();

    static LineLocker* parse(QSqlQuery query, SafeSqlDatabase* db, QObject* parent);

private:
    friend class records::StatementOperations<LineLocker>;
    static const records::StatementTable<LineLocker>& table();

    quint32 m_id;
    quint32 m_lineId;
    quint32 m_deviceId;
    quint32 m_lockerId;
    float m_loPressure;
    float m_hiPressure;
    float m_valveVolume;
    float m_membraneVolume;
    Locker* m_locker = nullptr;
    SafeSqlDatabase* m_connection = nullptr;
};

/// A line's relief valve: its model, opening and closing pressures (kPa) and the volume of its
/// tightness check.
class LineDumper : public QObject, public LineEquipmentOperations<LineDumper>
{
    Q_OBJECT
    Q_PROPERTY(quint32 id READ id CONSTANT)
    Q_PROPERTY(quint32 lineId READ lineId CONSTANT)
    Q_PROPERTY(quint32 deviceId READ deviceId CONSTANT)
    Q_PROPERTY(quint32 dumperId READ dumperId CONSTANT)
    Q_PROPERTY(float openPressure READ openPressure CONSTANT)
    Q_PROPERTY(float closePressure READ closePressure CONSTANT)
    Q_PROPERTY(float valveVolume READ valveVolume CONSTANT)
    Q_PROPERTY(Dumper* dumper READ dumper CONSTANT)
public:
    LineDumper(quint32 id, quint32 lineId, quint32 deviceId, quint32 dumperId, float openPressure,
               float closePressure, float valveVolume, QObject* parent = nullptr);

    quint32 id() const { return m_id; }
    quint32 lineId() const { return m_lineId; }
    quint32 deviceId() const { return m_deviceId; }
    quint32 dumperId() const { return m_dumperId; }
    float openPressure() const { return m_openPressure; }
    float closePressure() const { return m_closePressure; }
    float valveVolume() const { return m_valveVolume; }
    /// The catalogue model, as a child of this row; null for a row built from values.
    Dumper* dumper();

    static LineDumper* parse(QSqlQuery query, SafeSqlDatabase* db, QObject* parent);

private:
    friend class records::StatementOperations<LineDumper>;
    static const records::StatementTable<LineDumper>& table();

    quint32 m_id;
    quint32 m_lineId;
    quint32 m_deviceId;
    quint32 m_dumperId;
    float m_openPressure;
    float m_closePressure;
    float m_valveVolume;
    Dumper* m_dumper = nullptr;
    SafeSqlDatabase* m_connection = nullptr;
};

/// A line's plain valve: the volume of its tightness checks.
class LineValve : public QObject, public LineEquipmentOperations<LineValve>
{
    Q_OBJECT
    Q_PROPERTY(quint32 id READ id CONSTANT)
    Q_PROPERTY(quint32 lineId READ lineId CONSTANT)
    Q_PROPERTY(quint32 deviceId READ deviceId CONSTANT)
    Q_PROPERTY(float volume READ volume CONSTANT)
public:
    LineValve(quint32 id, quint32 lineId, quint32 deviceId, float volume, QObject* parent = nullptr);

    quint32 id() const { return m_id; }
    quint32 lineId() const { return m_lineId; }
    quint32 deviceId() const { return m_deviceId; }
    float volume() const { return m_volume; }

    static LineValve* parse(QSqlQuery query, QObject* parent);

private:
    friend class records::StatementOperations<LineValve>;
    static const records::StatementTable<LineValve>& table();

    quint32 m_id;
    quint32 m_lineId;
    quint32 m_deviceId;
    float m_volume;
};
