/*
 * Reads rows of objects in their schema 1.2 layout, so that a migration can still reach the
 * pressures. selectByLimit() fetches them in blocks and the constructor copies each record into
 * plain members.
 */
#include "object_1_2.h"

#include "recordtable.h"
#include "sql.h"

namespace {

// Only read: the table is never written in this layout.
const records::SqlHelperTable<Object_1_2> table(key::objects, {}, [](const Object_1_2&) { return sql::Row(); }, 1);

} // namespace

// Columns are found by name, so their order in the table does not matter. An absent or NULL column
// reads as 0 or an empty string and cannot be told from a stored one.
Object_1_2::Object_1_2(const QSqlRecord& record, QObject* parent)
    : QObject(parent)
    , m_name(record.value(QLatin1String(key::name)).toString())
    , m_address(record.value(QLatin1String(key::address)).toString())
    , m_description(record.value(QLatin1String(key::description)).toString())
    , m_inputPressure(record.value(QLatin1String(key::input_pressure)).toFloat())
    , m_inputDeviation(record.value(QLatin1String(key::input_deviation)).toFloat())
    , m_outputPressure(record.value(QLatin1String(key::output_pressure)).toFloat())
    , m_outputDeviation(record.value(QLatin1String(key::output_deviation)).toFloat())
    , m_latitude(record.value(QLatin1String(key::latitude)).toFloat())
    , m_longitude(record.value(QLatin1String(key::longitude)).toFloat())
    , m_id(record.value(QLatin1String(key::id)).toUInt())
    , m_categoryId(record.value(QLatin1String(key::category)).toUInt())
    , m_label(record.value(QLatin1String(key::label)).toUInt())
    , m_repeatValue(record.value(QLatin1String(key::repeat_value)).toUInt())
    , m_repeatType(record.value(QLatin1String(key::repeat_type)).toInt())
{
}

QList<Object_1_2*> Object_1_2::selectByLimit(quint32 from, quint32 count, QObject* parent, bool* failed)
{
    // The nullptr selects the main connection. An empty list alone does not prove the end of the
    // table; the caller needs `failed` for that.
    return table.selectByLimit(from, count, parent, nullptr, failed);
}
