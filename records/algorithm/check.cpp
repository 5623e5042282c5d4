/*
 * Maps rows of the checks table to Check objects and back, with one table description behind the
 * static operations. A check read through parse() also remembers its connection, which device()
 * uses later to fetch the device. That connection is a plain pointer the check does not own, so it
 * must stay alive for as long as device() may still have to load.
 */
#include "check.h"

#include "database/recordtable.h"

namespace {

// parameter and the two flags are TINYINT UNSIGNED columns: an 8-bit number and 0 or 1.
const records::StatementTable<Check> table(
    "checks",
    {QStringLiteral("id"), QStringLiteral("template"), QStringLiteral("name"), QStringLiteral("device"),
     QStringLiteral("parameter"), QStringLiteral("diagram_visible"), QStringLiteral("protocol_visible")},
    [](Check& c) {
        // The parameter is cut to its low eight bits, so 258 would be written as 2. The order
        // follows the column list above and the kinds below.
        return sql::Row{c.id(),       c.templateId(), c.name(), c.deviceId(), quint32(quint8(c.parameter())),
                        quint32(c.diagramVisible()), quint32(c.protocolVisible())};
    },
    250, {},
    {records::Kind::Unsigned, records::Kind::Unsigned, records::Kind::Text, records::Kind::Unsigned,
     records::Kind::Byte, records::Kind::Flag, records::Kind::Flag});

} // namespace

Check::Check(quint32 id, quint32 templateId, const QString& name, quint32 deviceId, Parameters parameter,
             bool diagramVisible, bool protocolVisible, QObject* parent)
    : QObject(parent)
    , m_id(id)
    , m_templateId(templateId)
    , m_name(name)
    , m_deviceId(deviceId)
    , m_parameter(parameter)
    , m_diagramVisible(diagramVisible)
    , m_protocolVisible(protocolVisible)
{
}

Device* Check::device()
{
    // Once loaded, the device is kept, and later calls return the same object without a query. The
    // check passes itself as the parent to tie the device's lifetime to its own.
    if (!m_device && m_connection)
        m_device = Device::selectById(m_deviceId, m_connection, this);
    return m_device;
}

Check* Check::parse(QSqlQuery query, SafeSqlDatabase* db, QObject* parent)
{
    // A nonzero flag reads as true, so a stored 2 would be written back as 1. The parameter is
    // cast without a range check, which keeps unknown numbers as they are.
    Check* check = new Check(query.value(QStringLiteral("id")).toUInt(), query.value(QStringLiteral("template")).toUInt(),
                             query.value(QStringLiteral("name")).toString(),
                             query.value(QStringLiteral("device")).toUInt(),
                             Parameters(query.value(QStringLiteral("parameter")).toUInt()),
                             query.value(QStringLiteral("diagram_visible")).toUInt() != 0,
                             query.value(QStringLiteral("protocol_visible")).toUInt() != 0, parent);
    // The constructor leaves the connection null; without this line device() would return null for
    // checks read from the database too.
    check->m_connection = db;
    return check;
}

Check* Check::selectById(quint32 id, SafeSqlDatabase* db, QObject* parent)
{
    return table.selectById(id, db, parent);
}

unsigned int Check::selectCount(SafeSqlDatabase* db)
{
    return table.selectCount(db);
}

bool Check::truncate(SafeSqlDatabase* db)
{
    return table.truncate(db);
}

bool Check::selectByLimit(quint32 from, quint32 count, QList<Check*>& list, SafeSqlDatabase* db, QObject* parent)
{
    return table.selectByLimit(from, count, list, db, parent);
}

bool Check::insert(QList<Check*>& list, SafeSqlDatabase* db)
{
    return table.insert(list, db);
}

const records::StatementTable<Check>& Check::definition()
{
    return table;
}
