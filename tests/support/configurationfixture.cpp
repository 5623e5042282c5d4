/*
 * Prepares configuration data for tests and turns database contents into text that can be
 * compared. A Python script generates the data files, createKitSchema runs the kit's SQL script,
 * and loadFile copies tables from an SQLite file into a server database. rows, deletedIds and
 * snapshot then read a database back as strings and id sets. Row reads pass through the local
 * select helper, which logs a failure and returns false.
 */
#include "configurationfixture.h"

#include "database/safesqldatabase.h"
#include "database/sql.h"

#include <QDateTime>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtDebug>

#include <functional>

namespace configfixture {

namespace {

const QString sourceDir = QStringLiteral(TALVOMERA_SOURCE_DIR);

bool runScript(const QStringList& arguments)
{
    QProcess script;
    script.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    script.start(QStringLiteral("/usr/bin/python3"),
                 QStringList{sourceDir + QStringLiteral("/tools/make-tvc-fixtures.py")} + arguments);
    // Waits at most 600000 ms, which is ten minutes. A timeout, a crash and a nonzero exit code
    // all count as failure.
    const bool ran = script.waitForFinished(600000);
    if (!ran || script.exitStatus() != QProcess::NormalExit || script.exitCode() != 0) {
        qWarning() << "the fixture script failed:" << arguments << script.errorString();
        return false;
    }
    return true;
}

/// Runs `text` under the connection's lock and hands each row to `row`.
bool select(SafeSqlDatabase* db, const QString& text, const std::function<void(const QSqlQuery&)>& row)
{
    // The lock is held while the row callbacks run; the ones in use here do no more than collect
    // values.
    ConnectionLock lock(db);
    QSqlQuery query(db->handle());
    query.setForwardOnly(true);
    if (!query.exec(text)) {
        qWarning() << "fixture select failed:" << text << query.lastError().text();
        return false;
    }
    while (query.next())
        row(query);
    return true;
}

// Evens out differences in how values are typed: NULL and 0 both give "0", a float 0.1 and a
// double 0.1 both give "0.1" at six significant digits, and fractions of a second are dropped.
QString text(const QVariant& value)
{
    if (value.isNull())
        return QStringLiteral("0");
    switch (value.userType()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(value.toDouble(), 'g', 6);
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    default:
        return value.toString();
    }
}

} // namespace

const QStringList& tables()
{
    static const QStringList names{
        QStringLiteral("users"),          QStringLiteral("categories"), QStringLiteral("objects"),
        QStringLiteral("objectlines"),    QStringLiteral("keywords"),   QStringLiteral("lineregulators"),
        QStringLiteral("linelockers"),    QStringLiteral("linedumpers"), QStringLiteral("linevalves"),
        QStringLiteral("regulators"),     QStringLiteral("lockers"),    QStringLiteral("dumpers"),
        QStringLiteral("templates"),      QStringLiteral("devices"),    QStringLiteral("checks"),
        QStringLiteral("answers"),        QStringLiteral("steps")};
    return names;
}

bool makeFiles(const QString& folder)
{
    return runScript({folder});
}

bool makeLarge(const QString& path, double scale)
{
    // QString::number keeps six significant digits, so a scale of 0.1234567 reaches the script as
    // 0.123457.
    return runScript({QStringLiteral("--large"), path, QStringLiteral("--scale"), QString::number(scale)});
}

bool createKitSchema(SafeSqlDatabase* kit)
{
    return sql::execute(sourceDir + QStringLiteral("/tools/fixtures/talvomera_kit.sql"), kit);
}

bool loadFile(const QString& path, SafeSqlDatabase* target, bool clear, const QStringList& only)
{
    SafeSqlDatabase file(QStringLiteral("fixtureFile"));
    if (!file.openFile(path, SafeSqlDatabase::ExistingReadOnly))
        return false;
    QStringList fileTables;
    QStringList targetTables;
    // The source is listed the SQLite way and the target with SHOW TABLES, which is MySQL syntax,
    // so the two arguments cannot be of the same kind.
    bool ok = select(&file, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"),
                     [&](const QSqlQuery& q) { fileTables << q.value(0).toString(); })
              && select(target, QStringLiteral("SHOW TABLES"),
                        [&](const QSqlQuery& q) { targetTables << q.value(0).toString(); });
    for (const QString& table : qAsConst(fileTables)) {
        // Tables are matched in lower case: Users in the file goes to users, and the entries of
        // only must be lower case too. Tables that the target lacks are skipped without an error;
        // after a first failure, ok makes the loop skip all the rest.
        const QString name = table.toLower();
        if (!ok || !targetTables.contains(name) || (!only.isEmpty() && !only.contains(name)))
            continue;
        QStringList columns;
        QList<sql::Row> rows;
        ok = select(&file, QStringLiteral("SELECT * FROM %1").arg(sql::identifier(table)), [&](const QSqlQuery& q) {
            const QSqlRecord record = q.record();
            // The column names are taken from the first row, so an empty table leaves both lists
            // empty.
            if (columns.isEmpty()) {
                for (int i = 0; i < record.count(); ++i)
                    columns << record.fieldName(i);
            }
            sql::Row row;
            for (int i = 0; i < record.count(); ++i)
                row << record.value(i);
            rows << row;
        });
        // Clearing waits until the file's table has been read, so a failed read leaves the target
        // table as it was.
        if (ok && clear)
            ok = sql::removeAll(name, target);
        if (ok)
            ok = sql::insert(name, columns, rows, target);
    }
    file.close();
    return ok;
}

QStringList rows(SafeSqlDatabase* db, const QString& table, const QSet<quint32>& leftOut)
{
    // The fixed order makes two results comparable line by line. Every table other than settings
    // needs an id column for it.
    const QString order = table == QLatin1String("settings") ? QStringLiteral("name") : QStringLiteral("id");
    QStringList result;
    select(db, QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(sql::identifier(table), order),
           [&](const QSqlQuery& q) {
               const QSqlRecord record = q.record();
               const int id = record.indexOf(QStringLiteral("id"));
               if (id >= 0 && leftOut.contains(record.value(id).toUInt()))
                   return;
               QStringList values;
               for (int i = 0; i < record.count(); ++i)
                   values << text(record.value(i));
               // A row with id 3, a NULL and 0.5 becomes "3|0|0.5".
               result << values.join(QLatin1Char('|'));
           });
    // A failed select also ends here, told from an empty table only by the logged warning.
    return result;
}

QSet<quint32> deletedIds(SafeSqlDatabase* db, const QString& table)
{
    QSet<quint32> ids;
    select(db, QStringLiteral("SELECT name, value FROM deleteddata"), [&](const QSqlQuery& q) {
        // Compared here, exactly: a server may compare names without regard to case.
        if (q.value(0).toString() == table)
            ids.insert(q.value(1).toUInt());
    });
    return ids;
}

QMap<QString, QStringList> snapshot(SafeSqlDatabase* db)
{
    QMap<QString, QStringList> contents;
    for (const QString& table : tables())
        contents.insert(table, rows(db, table));
    // settings is not in tables(), so it is added separately.
    contents.insert(QStringLiteral("settings"), rows(db, QStringLiteral("settings")));
    return contents;
}

} // namespace configfixture
