#include "rowbatch.h"

#include "database/recordtable.h"
#include "database/safesqldatabase.h"
#include "database/sql.h"

#include <QSqlQuery>


namespace exchange {

namespace {

// SQLite gets its placeholders from Qt renamed ":f0", ":f1", ... and looks each name up in a list,
// so a statement's cost grows with the square of its placeholders: keep its statements short.
constexpr int sqlitePlaceholders = 256;
// The server takes 65,535, but Qt and the client library build large buffers per statement and
// bound value; statements of a few thousand values, reused, were the fastest.
constexpr int serverPlaceholders = 4096;
// Rows held before they are sent: one test's points in the usual case, bounded in any case.
constexpr int rowsPerSend = 16384;

} // namespace

RowBatch::RowBatch(SafeSqlDatabase* db, const QString& table, const QStringList& columns)
    : m_db(db)
    , m_columns(qMax(1, int(columns.size())))
{
    QStringList names;
    for (const QString& column : columns)
        names << sql::identifier(column);
    m_head = QStringLiteral("INSERT INTO %1(%2) VALUES ").arg(sql::identifier(table), names.join(QStringLiteral(", ")));
    m_group = QStringLiteral("(?");
    for (int i = 1; i < m_columns; ++i)
        m_group += QStringLiteral(",?");
    m_group += QLatin1Char(')');
    if (db && db->handle().isValid()) {
        const bool sqlite = db->handle().driverName() == QLatin1String("QSQLITE");
        const int placeholders = qMin(sql::placeholderLimit(db), sqlite ? sqlitePlaceholders : serverPlaceholders);
        m_rowsPerStatement = qMax(1, placeholders / m_columns);
        m_rowsPerSend = qMax(m_rowsPerStatement, rowsPerSend / m_rowsPerStatement * m_rowsPerStatement);
    }
    m_values.reserve(m_rowsPerSend * m_columns);
}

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
    m_failed = !send();
    m_values.clear();
    return !m_failed;
}

bool RowBatch::send()
{
    if (!m_db)
        return false;
    const int rows = m_values.size() / m_columns;
    const int fullStatements = rows / m_rowsPerStatement;
    const int valuesPerStatement = m_rowsPerStatement * m_columns;
    ConnectionLock lock(m_db);
    int sent = 0;
    if (fullStatements > 0) {
        if (m_fullStatement.isEmpty())
            m_fullStatement = statement(m_rowsPerStatement);
        QSqlQuery query(m_db->handle());
        if (!sql::prepare(query, m_fullStatement, {}, m_db, false))
            return false;
        for (int s = 0; s < fullStatements; ++s) {
            for (int i = 0; i < valuesPerStatement; ++i)
                query.bindValue(i, m_values.at(sent + i));
            if (!sql::execQuietly(query, m_db))
                return false;
            sent += valuesPerStatement;
        }
    }
    if (sent == m_values.size())
        return true;
    QSqlQuery query(m_db->handle());
    if (!sql::prepare(query, statement(rows - fullStatements * m_rowsPerStatement), {}, m_db, false))
        return false;
    for (int i = sent; i < m_values.size(); ++i)
        query.bindValue(i - sent, m_values.at(i));
    return sql::execQuietly(query, m_db);
}

QString RowBatch::statement(int rows) const
{
    QString text;
    text.reserve(m_head.size() + rows * (m_group.size() + 1) + 1);
    text += m_head;
    for (int i = 0; i < rows; ++i) {
        if (i > 0)
            text += QLatin1Char(',');
        text += m_group;
    }
    text += QLatin1Char(';');
    return text;
}

double storedFloat(float value)
{
    return records::roundedToSixDigits(value);
}

} // namespace exchange
