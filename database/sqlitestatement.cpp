/*
 * Compiles one SQL statement with the SQLite C library on the handle behind a Qt connection, then
 * runs it as often as needed with values bound by position. The constructor fetches the handle and
 * prepares the text; each run binds, steps, resets and clears, which leaves the statement ready
 * for the next. Failures are kept in m_error, which a later success does not clear, so the result
 * of a run has to be checked before the error.
 */
#include "sqlitestatement.h"

#include "safesqldatabase.h"

#include <sqlite3.h>

namespace sql {

namespace {

sqlite3* libraryHandle(SafeSqlDatabase* db)
{
    return db ? static_cast<sqlite3*>(db->libraryHandle("QSQLITE", "sqlite3*")) : nullptr;
}

} // namespace

SqliteStatement::SqliteStatement(SafeSqlDatabase* db, const QString& text)
    : m_db(libraryHandle(db))
{
    if (!m_db) {
        m_error = QSqlError(QStringLiteral("No SQLite connection"), QString(), QSqlError::ConnectionError);
        return;
    }
    const QByteArray utf8 = text.toUtf8();
    // The length includes the terminating zero, which spares SQLite a copy of the text.
    if (sqlite3_prepare_v2(m_db, utf8.constData(), utf8.size() + 1, &m_statement, nullptr) != SQLITE_OK) {
        fail(QStringLiteral("Unable to prepare statement"));
        sqlite3_finalize(m_statement);
        m_statement = nullptr;
    }
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_statement);
}

bool SqliteStatement::isAvailable(SafeSqlDatabase* db)
{
    return libraryHandle(db) != nullptr;
}

bool SqliteStatement::inTransaction(SafeSqlDatabase* db)
{
    sqlite3* handle = libraryHandle(db);
    return handle && sqlite3_get_autocommit(handle) == 0;
}

bool SqliteStatement::bindsNatively(const QVariant& value)
{
    switch (value.userType()) {
    case QMetaType::Int:
    case QMetaType::Bool:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::QString:
        return true;
    default:
        // A null of another type still qualifies, because bind() tests for null before it looks at
        // the type.
        return value.isNull();
    }
}

bool SqliteStatement::bind(int index, const QVariant& value)
{
    // As Qt's driver binds: null first, numbers as numbers, texts as UTF-16 text.
    if (value.isNull())
        return sqlite3_bind_null(m_statement, index) == SQLITE_OK;
    switch (value.userType()) {
    case QMetaType::Int:
    case QMetaType::Bool:
        return sqlite3_bind_int(m_statement, index, value.toInt()) == SQLITE_OK;
    case QMetaType::UInt:
    case QMetaType::LongLong:
        // 64 bits, because an unsigned 4294967295 does not fit the signed int of the case above.
        return sqlite3_bind_int64(m_statement, index, value.toLongLong()) == SQLITE_OK;
    case QMetaType::Double:
        return sqlite3_bind_double(m_statement, index, value.toDouble()) == SQLITE_OK;
    case QMetaType::QString: {
        // The text lives in the caller's QVariant until the statement has run.
        const QString* text = static_cast<const QString*>(value.constData());
        // The length is in bytes: "abc" gives 3 * 2 = 6. SQLITE_STATIC makes SQLite keep the
        // pointer without copying.
        return sqlite3_bind_text16(m_statement, index, text->utf16(), int(text->size() * sizeof(QChar)),
                                   SQLITE_STATIC) == SQLITE_OK;
    }
    default:
        return false;
    }
}

bool SqliteStatement::run(int count, const std::function<const QVariant&(int)>& value)
{
    if (!m_statement)
        return false;
    if (count != sqlite3_bind_parameter_count(m_statement)) {
        m_error = QSqlError(QStringLiteral("Parameter count mismatch"), QString(), QSqlError::StatementError);
        return false;
    }
    for (int i = 0; i < count; ++i) {
        // SQLite numbers parameters from 1, the values count from 0.
        if (!bind(i + 1, value(i))) {
            fail(QStringLiteral("Unable to bind parameters"));
            sqlite3_reset(m_statement);
            sqlite3_clear_bindings(m_statement);
            return false;
        }
    }
    const int result = sqlite3_step(m_statement);
    if (result != SQLITE_DONE)
        fail(QStringLiteral("Unable to fetch row"));
    // Without the reset, SQLite would refuse the next run's bindings.
    sqlite3_reset(m_statement);
    // No binding may point at a caller's text once it is gone.
    sqlite3_clear_bindings(m_statement);
    return result == SQLITE_DONE;
}

// Reads the connection's latest error, so it must be called before another SQLite call replaces
// it.
void SqliteStatement::fail(const QString& what)
{
    m_error = QSqlError(what, QString::fromUtf8(sqlite3_errmsg(m_db)), QSqlError::StatementError,
                        QString::number(sqlite3_extended_errcode(m_db)));
}

} // namespace sql
