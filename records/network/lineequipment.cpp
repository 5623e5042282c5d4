/*
 * Describes the four line equipment tables and converts their rows to objects and back. Each class
 * has a constant table description whose lambda lists a row's values for writing, while its parse
 * function reads the same columns by name from a query. Regulators, lockers and dumpers also
 * remember the connection they were parsed from, because their catalogue model is fetched later,
 * on request. Plain valves have no model and so keep no connection.
 */
#include "lineequipment.h"

namespace {

// Turns literal column names into the string list a table description takes, keeping their order,
// which the value lambdas and kinds rely on.
QStringList columns(std::initializer_list<const char*> names)
{
    QStringList list;
    for (const char* name : names)
        list << QLatin1String(name);
    return list;
}

// The query must be positioned on a row. NULL or text that is not a number comes back as 0, so a
// missing id cannot be told from a stored 0.
quint32 unsignedAt(const QSqlQuery& query, const char* column)
{
    return query.value(QLatin1String(column)).toUInt();
}

// Follows the same rules as unsignedAt: a NULL measure reads as 0.
float floatAt(const QSqlQuery& query, const char* column)
{
    return query.value(QLatin1String(column)).toFloat();
}

/// The kinds of a line equipment table's columns: four ids, then `measures` floats.
QVector<records::Kind> kinds(int measures)
{
    // Starts with the four ids that regulators, lockers and dumpers share, then appends the
    // measures at the end: kinds(2) gives four Unsigned and two Real, six entries for the six
    // columns of lineregulators.
    QVector<records::Kind> list(4, records::Kind::Unsigned);
    list.insert(list.size(), measures, records::Kind::Real);
    return list;
}

// The column list, the lambda's values and the kinds correspond by position, here and in the three
// descriptions below. Changing a column means changing all three, plus the class's parse function.
const records::StatementTable<LineRegulator> lineRegulators(
    "lineregulators", columns({"id", "line", "device", "regulator", "out_pressure", "valve_volume"}),
    [](LineRegulator& row) {
        return sql::Row{row.id(), row.lineId(), row.deviceId(), row.regulatorId(), row.outPressure(), row.valveVolume()};
    },
    250, {}, kinds(2));

// Four ids and four measures make eight columns, hence kinds(4).
const records::StatementTable<LineLocker> lineLockers(
    "linelockers",
    columns({"id", "line", "device", "locker", "lo_pressure", "hi_pressure", "valve_volume", "membrane_volume"}),
    [](LineLocker& row) {
        return sql::Row{row.id(),         row.lineId(),     row.deviceId(),    row.lockerId(),
                        row.loPressure(), row.hiPressure(), row.valveVolume(), row.membraneVolume()};
    },
    250, {}, kinds(4));

// Four ids and three measures make seven columns, hence kinds(3).
const records::StatementTable<LineDumper> lineDumpers(
    "linedumpers", columns({"id", "line", "device", "dumper", "open_pressure", "close_pressure", "valve_volume"}),
    [](LineDumper& row) {
        return sql::Row{row.id(),           row.lineId(),        row.deviceId(),   row.dumperId(),
                        row.openPressure(), row.closePressure(), row.valveVolume()};
    },
    250, {}, kinds(3));

// The kinds are written out because this table has three ids, not four: kinds(1) would give five
// entries for four columns and mark the volume as Unsigned.
const records::StatementTable<LineValve> lineValves(
    "linevalves", columns({"id", "line", "device", "volume"}),
    [](LineValve& row) { return sql::Row{row.id(), row.lineId(), row.deviceId(), row.volume()}; }, 250, {},
    {records::Kind::Unsigned, records::Kind::Unsigned, records::Kind::Unsigned, records::Kind::Real});

} // namespace

LineRegulator::LineRegulator(quint32 id, quint32 lineId, quint32 deviceId, quint32 regulatorId, float outPressure,
                             float valveVolume, QObject* parent)
    : QObject(parent)
    , m_id(id)
    , m_lineId(lineId)
    , m_deviceId(deviceId)
    , m_regulatorId(regulatorId)
    , m_outPressure(outPressure)
    , m_valveVolume(valveVolume)
{
}

// Hands over the cached pointer, the model's id, the row's connection and the row itself as
// parent. A row made directly with the constructor still has a null connection, which is why it
// has no model to offer.
Regulator* LineRegulator::regulator()
{
    return records::lazyLink(m_regulator, m_regulatorId, m_connection, this);
}

LineRegulator* LineRegulator::parse(QSqlQuery query, SafeSqlDatabase* db, QObject* parent)
{
    auto* row = new LineRegulator(unsignedAt(query, "id"), unsignedAt(query, "line"), unsignedAt(query, "device"),
                                  unsignedAt(query, "regulator"), floatAt(query, "out_pressure"),
                                  floatAt(query, "valve_volume"), parent);
    // The constructor takes no connection, so it has to be set here or regulator() would find
    // none. The row stores just the pointer, so the connection must still exist when the model is
    // first requested.
    row->m_connection = db;
    return row;
}

// Private in the class; StatementOperations reaches it as a friend, which is how the shared
// queries find the right table.
const records::StatementTable<LineRegulator>& LineRegulator::table()
{
    return lineRegulators;
}

LineLocker::LineLocker(quint32 id, quint32 lineId, quint32 deviceId, quint32 lockerId, float loPressure,
                       float hiPressure, float valveVolume, float membraneVolume, QObject* parent)
    : QObject(parent)
    , m_id(id)
    , m_lineId(lineId)
    , m_deviceId(deviceId)
    , m_lockerId(lockerId)
    , m_loPressure(loPressure)
    , m_hiPressure(hiPressure)
    , m_valveVolume(valveVolume)
    , m_membraneVolume(membraneVolume)
{
}

// Works as LineRegulator::regulator() does, with the locker id and its own cached pointer.
Locker* LineLocker::locker()
{
    return records::lazyLink(m_locker, m_lockerId, m_connection, this);
}

LineLocker* LineLocker::parse(QSqlQuery query, SafeSqlDatabase* db, QObject* parent)
{
    auto* row = new LineLocker(unsignedAt(query, "id"), unsignedAt(query, "line"), unsignedAt(query, "device"),
                               unsignedAt(query, "locker"), floatAt(query, "lo_pressure"),
                               floatAt(query, "hi_pressure"), floatAt(query, "valve_volume"),
                               floatAt(query, "membrane_volume"), parent);
    // Needed by locker(), under the same lifetime condition as for a regulator row.
    row->m_connection = db;
    return row;
}

const records::StatementTable<LineLocker>& LineLocker::table()
{
    return lineLockers;
}

LineDumper::LineDumper(quint32 id, quint32 lineId, quint32 deviceId, quint32 dumperId, float openPressure,
                       float closePressure, float valveVolume, QObject* parent)
    : QObject(parent)
    , m_id(id)
    , m_lineId(lineId)
    , m_deviceId(deviceId)
    , m_dumperId(dumperId)
    , m_openPressure(openPressure)
    , m_closePressure(closePressure)
    , m_valveVolume(valveVolume)
{
}

// The dumper model is resolved from m_dumperId on the connection that parse stored.
Dumper* LineDumper::dumper()
{
    return records::lazyLink(m_dumper, m_dumperId, m_connection, this);
}

LineDumper* LineDumper::parse(QSqlQuery query, SafeSqlDatabase* db, QObject* parent)
{
    auto* row = new LineDumper(unsignedAt(query, "id"), unsignedAt(query, "line"), unsignedAt(query, "device"),
                               unsignedAt(query, "dumper"), floatAt(query, "open_pressure"),
                               floatAt(query, "close_pressure"), floatAt(query, "valve_volume"), parent);
    // Without this assignment dumper() would treat a row read from the database like one built
    // from values.
    row->m_connection = db;
    return row;
}

const records::StatementTable<LineDumper>& LineDumper::table()
{
    return lineDumpers;
}

LineValve::LineValve(quint32 id, quint32 lineId, quint32 deviceId, float volume, QObject* parent)
    : QObject(parent)
    , m_id(id)
    , m_lineId(lineId)
    , m_deviceId(deviceId)
    , m_volume(volume)
{
}

// Takes no connection, unlike the other three parse functions, since a valve row links to no
// catalogue model.
LineValve* LineValve::parse(QSqlQuery query, QObject* parent)
{
    return new LineValve(unsignedAt(query, "id"), unsignedAt(query, "line"), unsignedAt(query, "device"),
                         floatAt(query, "volume"), parent);
}

const records::StatementTable<LineValve>& LineValve::table()
{
    return lineValves;
}
