/*
 * Maps rows of the devices table to Device objects and back: parse() reads the columns by name,
 * the table description lists the values to write, and the static operations go through that
 * description.
 */
#include "device.h"

#include "database/recordtable.h"

namespace {

// The type column is TINYINT UNSIGNED: the type goes in as an 8-bit number.
const records::StatementTable<Device> table(
    "devices", {QStringLiteral("id"), QStringLiteral("template"), QStringLiteral("type"), QStringLiteral("name")},
    [](Device& d) { return sql::Row{d.id(), d.templateId(), quint32(quint8(d.type())), d.name()}; }, 250, {},
    {records::Kind::Unsigned, records::Kind::Unsigned, records::Kind::Byte, records::Kind::Text});

} // namespace

Device::Device(quint32 id, quint32 templateId, Types type, const QString& name, QObject* parent)
    : QObject(parent)
    , m_id(id)
    , m_templateId(templateId)
    , m_type(type)
    , m_name(name)
{
}

Device* Device::parse(QSqlQuery query, QObject* parent)
{
    // The enum has a fixed 32-bit base, so a number without a name, such as 12, is a valid Types
    // value and is kept.
    return new Device(query.value(QStringLiteral("id")).toUInt(), query.value(QStringLiteral("template")).toUInt(),
                      Types(query.value(QStringLiteral("type")).toUInt()), query.value(QStringLiteral("name")).toString(),
                      parent);
}

Device* Device::selectById(quint32 id, SafeSqlDatabase* db, QObject* parent)
{
    return table.selectById(id, db, parent);
}

unsigned int Device::selectCount(SafeSqlDatabase* db)
{
    return table.selectCount(db);
}

bool Device::truncate(SafeSqlDatabase* db)
{
    return table.truncate(db);
}

bool Device::selectByLimit(quint32 from, quint32 count, QList<Device*>& list, SafeSqlDatabase* db, QObject* parent)
{
    return table.selectByLimit(from, count, list, db, parent);
}

// The description's value function keeps only the low eight bits of the type, so 263 would be
// stored as 7 and read back as QUESTION.
bool Device::insert(QList<Device*>& list, SafeSqlDatabase* db)
{
    return table.insert(list, db);
}

const records::StatementTable<Device>& Device::definition()
{
    return table;
}
