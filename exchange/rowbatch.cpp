#include "rowbatch.h"

#include "database/recordtable.h"
#include "database/safesqldatabase.h"
#include "database/sql.h"

namespace exchange {

namespace {

// Qt and the client library build large buffers per statement and bound value; statements of a
// few thousand values, reused, were the fastest on the server. A data file takes its values
// through SQLite's own statement, whose cost grows only with the values.
constexpr int placeholdersPerStatement = 4096;
// Rows held before they are sent: one test's points in the usual case, bounded in any case.
constexpr int rowsPerSend = 16384;

} // namespace

RowBatch::RowBatch(SafeSqlDatabase* db, const QString& table, const QStringList& columns)
    : m_columns(qMax(1, int(columns.size())))
{
    if (db && db->handle().isValid()) {
        const int rowsPerStatement = placeholdersPerStatement / m_columns;
        m_inserter = std::make_unique<sql::RowInserter>(db, table, columns,
                                                        sql::InsertForm{QStringLiteral(","), QStringLiteral(";"), false},
                                                        qMax(1, rowsPerStatement));
        const int statementRows = m_inserter->rowsPerStatement();
        m_rowsPerSend = qMax(statementRows, rowsPerSend / statementRows * statementRows);
    }
    m_values.reserve(m_rowsPerSend * m_columns);
}

RowBatch::~RowBatch() = default;

bool RowBatch::add(std::initializer_list<QVariant> row)
{
    if (m_failed)
        return false;
    for (const QVariant& value : row)
        m_values.append(value);
    if (m_values.size() >= m_rowsPerSend * m_columns)
        return flush();
    return true;
}

bool RowBatch::flush()
{
    if (m_failed)
        return false;
    if (m_values.isEmpty())
        return true;
    m_failed = !m_inserter || !m_inserter->insert(m_values);
    m_values.clear();
    return !m_failed;
}

double storedFloat(float value)
{
    return records::roundedToSixDigits(value);
}

} // namespace exchange
