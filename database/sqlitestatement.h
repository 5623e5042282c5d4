#pragma once

#include <QSqlError>
#include <QString>
#include <QVariant>

#include <functional>

struct sqlite3;
struct sqlite3_stmt;
class SafeSqlDatabase;

namespace sql {

/// A statement prepared by the SQLite library itself on the file behind a QSQLITE connection, for
/// inserts that run many times: values are bound by position straight from their QVariants, as
/// Qt's driver binds them, without the placeholder names and value lists Qt builds for every
/// execution. The caller holds the connection's lock while it prepares, runs and destroys it.
class SqliteStatement
{
public:
    /// Prepares `text`; `isValid` tells whether that worked, `lastError` why not.
    SqliteStatement(SafeSqlDatabase* db, const QString& text);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    /// Whether `db` is an open SQLite connection whose library handle can be reached.
    static bool isAvailable(SafeSqlDatabase* db);
    /// Whether a value of this kind is bound here the way Qt's driver binds it; other values
    /// (dates, unsigned 64-bit numbers, ...) go through Qt.
    static bool bindsNatively(const QVariant& value);
    /// Whether a transaction is open on the file of `db`.
    static bool inTransaction(SafeSqlDatabase* db);

    bool isValid() const { return m_statement != nullptr; }
    /// Binds `count` values, the i-th from `value(i)`, runs the statement once and resets it.
    bool run(int count, const std::function<const QVariant&(int)>& value);
    QSqlError lastError() const { return m_error; }

private:
    bool bind(int index, const QVariant& value);
    void fail(const QString& what);

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_statement = nullptr;
    QSqlError m_error;
};

} // namespace sql
