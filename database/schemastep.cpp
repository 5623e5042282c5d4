/*
 * Compares each requested column change with the column list read at construction and gathers the
 * outcomes into one flag.
 */
#include "schemastep.h"

#include "sql.h"

SchemaStep::SchemaStep(const char* table)
    : m_table(QLatin1String(table))
    , m_columns(sql::columns(m_table))
    , m_ok(!m_columns.isEmpty()) // every table has a column: an empty list is a failed read
{
}

void SchemaStep::add(const char* column, const char* type, const char* after)
{
    if (m_columns.isEmpty() || had(column))
        return;
    // The call stands before && m_ok so that it still runs after an earlier failure.
    m_ok = sql::addColumn(m_table, QLatin1String(column), QLatin1String(type), QLatin1String(after)) && m_ok;
}

void SchemaStep::drop(const char* column)
{
    if (!had(column))
        return;
    m_ok = sql::removeColumn(m_table, QLatin1String(column)) && m_ok;
}

bool SchemaStep::had(const char* column) const
{
    return m_columns.contains(QLatin1String(column));
}
