/*
 * Gives database tests a root connection, empty databases and altered configuration files. The
 * database functions send their statements through the one connection that admin keeps, whose
 * password rootPassword finds by trying candidates. The configuration functions each begin with
 * the generated text, not with the previous altered copy, so their changes do not add up. The
 * environment variable and the loaded configuration are shared by the whole process, so an altered
 * copy stays in force until the next such call or restoreConfiguration.
 */
#include "testdatabase.h"

#include "config/configuration.h"
#include "database/localschema.h"
#include "database/safesqldatabase.h"
#include "database/sql.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlField>
#include <QSqlQuery>

namespace testdb {

namespace {

const char* const adminName = "test-admin";

QString generatedConfiguration()
{
    // Read once and kept, because useConfigurationText later overwrites the same variable. The
    // callers below ask for the path before that happens, so it stays the generated file.
    static const QString path = qEnvironmentVariable("TALVOMERA_LAPTOP_CONFIG");
    return path;
}

} // namespace

QString rootPassword()
{
    static QString found;
    // A flag of its own, since an empty `found` can mean a failed search as well as an empty
    // password. Either way the search is not repeated.
    static bool searched = false;
    if (searched)
        return found;
    searched = true;
    const QStringList candidates = Configuration::administratorPasswords();
    // Candidates are tried from the last to the first, and the first one that opens the server
    // wins.
    for (auto it = candidates.crbegin(); it != candidates.crend(); ++it) {
        QSqlDatabase probe = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("test-probe"));
        probe.setHostName(QStringLiteral("localhost"));
        probe.setUserName(QStringLiteral("root"));
        probe.setPassword(*it);
        probe.setConnectOptions(QStringLiteral("UNIX_SOCKET=") + Configuration::localSocket());
        const bool opened = probe.open();
        // Qt warns about a connection still in use if a handle to it exists during removeDatabase,
        // so the handle is emptied first. Removal frees the name for the next candidate.
        probe = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("test-probe"));
        if (opened) {
            found = *it;
            break;
        }
    }
    return found;
}

QSqlDatabase admin()
{
    if (QSqlDatabase::contains(QLatin1String(adminName))) {
        // database() tries to reopen a closed connection. If that fails, the code below registers
        // a new one under the same name.
        QSqlDatabase db = QSqlDatabase::database(QLatin1String(adminName));
        if (db.isOpen())
            return db;
    }
    const QString password = rootPassword();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QLatin1String(adminName));
    db.setHostName(QStringLiteral("localhost"));
    db.setDatabaseName(QStringLiteral("mysql"));
    db.setUserName(QStringLiteral("root"));
    db.setPassword(password);
    db.setConnectOptions(QStringLiteral("UNIX_SOCKET=") + Configuration::localSocket());
    // The closed connection is still returned; statements on it fail, which adminExec reports as
    // false and adminValue as an invalid value.
    if (!db.open())
        qWarning("The private test server is not reachable; start it with tools/test.sh.");
    return db;
}

bool adminExec(const QString& text)
{
    QSqlQuery query(admin());
    return query.exec(text);
}

QVariant adminValue(const QString& text)
{
    QSqlQuery query(admin());
    if (!query.exec(text) || !query.next())
        return QVariant();
    return query.value(0);
}

bool recreateDatabase(const QString& name)
{
    const QString database = sql::identifier(name);
    QSqlField field(QString(), QVariant::String);
    field.setValue(key::db_password());
    // The driver turns the password into a quoted SQL literal, ready to be placed in the account
    // statements.
    const QString password = admin().driver()->formatValue(field);
    bool ok = adminExec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(database));
    ok = ok && adminExec(QStringLiteral("CREATE DATABASE %1 DEFAULT CHARACTER SET utf8 DEFAULT COLLATE utf8_general_ci")
                             .arg(database));
    // MariaDB treats the same user at 'localhost' and at '%' as two accounts, so both need the
    // password and the grant.
    for (const char* host : {"localhost", "%"}) {
        const QString account = QStringLiteral("'%1'@'%2'").arg(QLatin1String(key::db_user), QLatin1String(host));
        ok = ok && adminExec(QStringLiteral("CREATE USER IF NOT EXISTS %1 IDENTIFIED BY %2").arg(account, password));
        // CREATE USER IF NOT EXISTS leaves an existing account as it is, so the password is set
        // again here.
        ok = ok && adminExec(QStringLiteral("ALTER USER %1 IDENTIFIED BY %2").arg(account, password));
        ok = ok && adminExec(QStringLiteral("GRANT ALL PRIVILEGES ON %1.* TO %2").arg(database, account));
    }
    return ok;
}

bool freshLocalDatabase()
{
    // Closed before the drop, then opened again on the new database.
    SafeSqlDatabase::_main_db->close();
    return recreateDatabase(QLatin1String(key::talvomera_laptop)) && SafeSqlDatabase::_main_db->openLocal();
}

bool freshInstalledDatabase()
{
    return freshLocalDatabase() && localschema::install(SafeSqlDatabase::_main_db);
}

bool freshKitDatabase()
{
    return recreateDatabase(QLatin1String(key::talvomera_kit));
}

namespace {

QString generatedText()
{
    QFile source(generatedConfiguration());
    source.open(QIODevice::ReadOnly | QIODevice::Text);
    return QString::fromUtf8(source.readAll());
}

// Writes `text` to `path` and points the program at it.
QString useConfigurationText(const QString& path, const QString& text)
{
    QFile target(path);
    target.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
    target.write(text.toUtf8());
    // Closing flushes the buffered text, so that the reload below finds the complete file.
    target.close();
    qputenv("TALVOMERA_LAPTOP_CONFIG", path.toUtf8());
    Configuration::reload();
    return path;
}

QString besideGenerated(const QString& name)
{
    return QFileInfo(generatedConfiguration()).dir().filePath(name);
}

} // namespace

QString useConfiguration(const QString& name, const QString& administrator)
{
    return useConfigurationAt(besideGenerated(name), administrator);
}

QString useConfigurationAt(const QString& path, const QString& administrator, const QString& socket)
{
    QString text = generatedText();
    if (!socket.isEmpty())
        text.replace(QRegularExpression(QStringLiteral("^socket=.*$"), QRegularExpression::MultilineOption),
                     QStringLiteral("socket=") + socket);
    // Cuts from the group heading to the end of the text, including any group that follows it.
    // `administrator` then becomes the whole body of the new last group.
    const int groupStart = text.indexOf(QStringLiteral("[administrator]"));
    if (groupStart >= 0)
        text.truncate(groupStart);
    text += QStringLiteral("\n[administrator]\n") + administrator + QLatin1Char('\n');
    return useConfigurationText(path, text);
}

QString useConfigurationWith(const QString& path, const QString& groups)
{
    return useConfigurationText(path, generatedText() + QLatin1Char('\n') + groups + QLatin1Char('\n'));
}

QString useUpdateHost(const QString& name, const QString& host)
{
    QString text = generatedText();
    // Matches the heading, any comment lines starting with ';' and the host line straight after
    // them. "[update]", ";note", "host=a" with host "b" becomes "[update]", "host=b"; an empty
    // host removes all three lines. Text without this block stays unchanged.
    text.replace(QRegularExpression(QStringLiteral("\n\\[update\\]\n(;[^\n]*\n)*host=[^\n]*\n")),
                 host.isEmpty() ? QStringLiteral("\n") : QStringLiteral("\n[update]\nhost=%1\n").arg(host));
    return useConfigurationText(besideGenerated(name), text);
}

QString useDatabaseValues(const QString& name, const QMap<QString, QString>& values)
{
    QString text = generatedText();
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        const QRegularExpression existing(QStringLiteral("^%1=.*$").arg(QRegularExpression::escape(it.key())),
                                          QRegularExpression::MultilineOption);
        const QString line = it.key() + QLatin1Char('=') + it.value();
        // A key that exists has its line rewritten; a new one goes directly under the [database]
        // heading.
        if (text.contains(existing))
            text.replace(existing, line);
        else
            text.replace(QStringLiteral("[database]\n"), QStringLiteral("[database]\n") + line + QLatin1Char('\n'));
    }
    return useConfigurationText(besideGenerated(name), text);
}

void restoreConfiguration()
{
    qputenv("TALVOMERA_LAPTOP_CONFIG", generatedConfiguration().toUtf8());
    Configuration::reload();
}

} // namespace testdb
