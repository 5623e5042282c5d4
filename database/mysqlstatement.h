#pragma once

#include <QSqlError>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

struct st_mysql_stmt;
class SafeSqlDatabase;

namespace sql {

/// A statement prepared by the MariaDB client library itself on the link behind a QMYSQL
/// connection, for inserts of many rows: values are bound by position straight from their
/// QVariants, as Qt's driver binds them, without the conversions and buffers Qt builds for every
/// value of every execution. The caller holds the connection's lock while it prepares, runs and
/// destroys it.
class MysqlStatement
{
public:
    /// Prepares `text`; `isValid` tells whether that worked, `lastError` why not.
    MysqlStatement(SafeSqlDatabase* db, const QString& text);
    ~MysqlStatement();
    MysqlStatement(const MysqlStatement&) = delete;
    MysqlStatement& operator=(const MysqlStatement&) = delete;

    /// Whether `db` is an open MySQL connection whose library handle can be reached.
    static bool isAvailable(SafeSqlDatabase* db);
    /// Whether a value of this kind is bound here the way Qt's driver binds it; other values
    /// (dates, byte arrays, ...) go through Qt.
    static bool bindsNatively(const QVariant& value);

    bool isValid() const { return m_statement != nullptr; }
    /// Binds `count` values, the i-th from `value(i)`, and runs the statement once.
    bool run(int count, const std::function<const QVariant&(int)>& value);
    QSqlError lastError() const { return m_error; }

private:
    struct Buffers;

    void fail(const QString& what);

    st_mysql_stmt* m_statement = nullptr;
    std::unique_ptr<Buffers> m_buffers;
    QSqlError m_error;
};

} // namespace sql
