/*
 * Reads and changes single settings rows by name on the connection the caller passes. Select and
 * update take that connection's lock themselves, so a caller must not already hold it: the mutex
 * is not recursive. A null connection returns before anything is locked.
 */
#include "setting.h"

#include "safesqldatabase.h"
#include "sql.h"

#include <QSqlQuery>
#include <QVariant>

Setting::Setting(const QString& name, const QString& value, QObject* parent)
    : QObject(parent)
    , m_name(name)
    , m_value(value)
{
}

// The query must already stand on a row, as after next() in selectByName; columns are found by
// name, so their order does not matter.
Setting* Setting::parse(const QSqlQuery& query, QObject* parent)
{
    return new Setting(query.value(QLatin1String(key::name)).toString(),
                       query.value(QLatin1String(key::value)).toString(), parent);
}

Setting* Setting::selectByName(const QString& name, SafeSqlDatabase* database, QObject* parent)
{
    if (!database)
        return nullptr;
    ConnectionLock lock(database);
    QSqlQuery query(database->handle());
    query.prepare(QStringLiteral("SELECT * FROM settings WHERE name=:name;"));
    query.bindValue(QStringLiteral(":name"), name);
    // Failures print nothing (a missing row is the getters' to report) but a lost link is noted.
    if (!sql::execQuietly(query, database)) {
        // A source server that compares table names by case may hold the table as "Settings".
        query.prepare(QStringLiteral("SELECT * FROM Settings WHERE name=:name;"));
        query.bindValue(QStringLiteral(":name"), name);
        sql::execQuietly(query, database);
    }
    // The query is inactive when both spellings failed, so a failed read ends in null like a
    // missing row.
    if (query.isActive() && query.next())
        return parse(query, parent);
    return nullptr;
}

bool Setting::updateByName(const QString& name, const QString& value, SafeSqlDatabase* database)
{
    if (!database)
        return false;
    ConnectionLock lock(database);
    QSqlQuery query(database->handle());
    query.prepare(QStringLiteral("UPDATE settings SET value=:value WHERE name=:name;"));
    query.bindValue(QStringLiteral(":value"), value);
    query.bindValue(QStringLiteral(":name"), name);
    return sql::execQuietly(query, database);
}

// The row has to be inserted because updateByName cannot create it.
bool Setting::updateToVersion_1_5()
{
    return sql::insert(QLatin1String(key::settings), {QLatin1String(key::name), QLatin1String(key::value)},
                       {{QStringLiteral("LAST_MODIFIED_BY"), QString(QLatin1String(""))}}, SafeSqlDatabase::_main_db);
}
