/*
 * Builds the databases the record tests run on and moves rows in and out of them. localDatabase
 * and installedLocalDatabase work on the shared main connection, while kitSource and fileSource
 * reopen a connection that the caller owns. A set-up call starts from an empty database or file,
 * so fill must come after it and a second set-up discards the rows. The functions that query hold
 * a ConnectionLock for as long as they use the handle.
 */
#include "recordfixture.h"

#include "database/localschema.h"
#include "database/safesqldatabase.h"
#include "database/sql.h"
#include "testdatabase.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QtDebug>

namespace fixture {

const char* const localUsers =
    "CREATE TABLE users (id INT UNSIGNED NOT NULL AUTO_INCREMENT, type TINYINT UNSIGNED NOT NULL, "
    "unused TINYINT UNSIGNED NOT NULL DEFAULT 0, login VARCHAR(64) NOT NULL, pass VARCHAR(64) NOT NULL, "
    "name VARCHAR(64) NOT NULL, description VARCHAR(256) NOT NULL, PRIMARY KEY (id)) "
    "CHARACTER SET utf8 COLLATE utf8_general_ci";
const char* const localLogs =
    "CREATE TABLE logs (user INT UNSIGNED NULL DEFAULT 0, type TINYINT UNSIGNED NOT NULL, "
    "text VARCHAR(256) NOT NULL, date DATETIME NOT NULL DEFAULT NOW(), INDEX(user, type, date)) "
    "CHARACTER SET utf8 COLLATE utf8_general_ci";
// Without a key or AUTO_INCREMENT the source tables need an explicit id in each row, and they
// accept the same id twice.
const char* const sourceUsers =
    "CREATE TABLE users (id INTEGER NOT NULL, type INTEGER NOT NULL, unused INTEGER NOT NULL DEFAULT 0, "
    "login VARCHAR(64) NOT NULL, pass VARCHAR(64) NOT NULL, name VARCHAR(64) NOT NULL, "
    "description VARCHAR(256) NOT NULL)";
const char* const sourceDeletedData =
    "CREATE TABLE deleteddata (id INTEGER NOT NULL, name VARCHAR(64) NOT NULL, value INTEGER NOT NULL)";

bool exec(SafeSqlDatabase* db, const QStringList& statements)
{
    ConnectionLock lock(db);
    for (const QString& statement : statements) {
        QSqlQuery query(db->handle());
        if (!query.exec(statement)) {
            qWarning() << "fixture statement failed:" << statement << query.lastError().text();
            // No transaction is opened here, so statements that ran before the failing one stay in
            // effect.
            return false;
        }
    }
    return true;
}

bool localDatabase(const QStringList& tables)
{
    return testdb::freshLocalDatabase() && exec(SafeSqlDatabase::_main_db, tables);
}

bool installedLocalDatabase()
{
    if (!testdb::freshLocalDatabase())
        return false;
    // Initialised on the first call that gets this far, when the main connection is already open;
    // later calls reuse the text.
    static const QString script = localschema::script(SafeSqlDatabase::_main_db);
    return sql::executeText(script, SafeSqlDatabase::_main_db);
}

bool kitSource(SafeSqlDatabase& source, const QStringList& tables)
{
    // Closed first, so that the connection does not sit on a database that is about to be dropped.
    source.close();
    return testdb::freshKitDatabase() && source.openRemote(QStringLiteral("127.0.0.1")) && exec(&source, tables);
}

bool fileSource(SafeSqlDatabase& source, const QString& path, const QStringList& tables)
{
    source.close();
    // A table left by an earlier run would make CREATE TABLE fail. A missing file is fine, so the
    // result is ignored.
    QFile::remove(path);
    return source.openFile(path) && exec(&source, tables);
}

bool fill(SafeSqlDatabase* db, const QString& table, const QStringList& columns, const QList<QVariantList>& rows)
{
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    // With table "steps" and columns id, name this gives "INSERT INTO steps(id, name) VALUES (?,
    // ?)".
    const QString text = QStringLiteral("INSERT INTO %1(%2) VALUES (%3)")
                             .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    ConnectionLock lock(db);
    QSqlDatabase handle = db->handle();
    handle.transaction();
    // No rows means an empty transaction and a true result.
    for (const QVariantList& row : rows) {
        QSqlQuery query(handle);
        query.prepare(text);
        // Values are bound by position, so a row must follow the order and length of `columns`.
        for (const QVariant& value : row)
            query.addBindValue(value);
        if (!query.exec()) {
            qWarning() << "fixture insert failed:" << query.lastError().text();
            handle.rollback();
            return false;
        }
    }
    return handle.commit();
}

QVariantList column(SafeSqlDatabase* db, const QString& table, const QString& column, const QString& order)
{
    QVariantList values;
    ConnectionLock lock(db);
    QSqlQuery query(db->handle());
    if (!query.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(column, table, order)))
        qWarning() << "fixture select failed:" << query.lastError().text();
    // After a failed select next() is false, so the caller gets an empty list.
    while (query.next())
        values << query.value(0);
    return values;
}

QList<unsigned int> ids(SafeSqlDatabase* db, const QString& table)
{
    QList<unsigned int> values;
    for (const QVariant& value : column(db, table, QStringLiteral("id")))
        values << value.toUInt();
    return values;
}

QList<unsigned int> sequence(unsigned int first, unsigned int last)
{
    QList<unsigned int> values;
    // A `last` below `first` gives an empty list: sequence(1, 0) stands for a table without rows.
    for (unsigned int i = first; i <= last; ++i)
        values << i;
    return values;
}

qint64 sessionId(SafeSqlDatabase* db)
{
    ConnectionLock lock(db);
    QSqlQuery query(db->handle());
    // Gives -1 when the query fails, as on SQLite, which has no CONNECTION_ID().
    return query.exec(QStringLiteral("SELECT CONNECTION_ID()")) && query.next() ? query.value(0).toLongLong() : -1;
}

} // namespace fixture
