/*
 * Runs a MariaDB server as a child process in a temporary directory and sends it SQL as root over
 * its Unix socket. start() first lets install() create the data directory, then collects the
 * process output in m_output until the readiness message appears. exec() needs a started server
 * and keeps one named connection open, which createLocalDatabase() borrows and which stop() and
 * the destructor drop. The data directory lasts as long as the object, so a server can be stopped
 * and started again with its databases intact.
 */
#include "privateserver.h"

#include "database/sql.h"
#include "testdatabase.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QStandardPaths>

#include <unistd.h>

namespace {

// Qt keeps connections by name for the whole process, so no other connection of the test program
// may use this one.
const char* const adminName = "private-server-admin";
// A loaded machine may take its time to bootstrap or start a server.
constexpr int patienceMs = 180000;

QString program(const char* name)
{
    const QString onPath = QStandardPaths::findExecutable(QLatin1String(name));
    if (!onPath.isEmpty())
        return onPath;
    // The server binary often sits in /usr/sbin, which an ordinary user's PATH may lack. If this
    // search finds nothing either, the empty path makes the process fail to start, and the caller
    // reports that.
    return QStandardPaths::findExecutable(QLatin1String(name), {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
}

// The server refuses to run as root unless told to.
QStringList userOption()
{
    return geteuid() == 0 ? QStringList{QStringLiteral("--user=root")} : QStringList{};
}

} // namespace

// QTemporaryDir replaces XXXXXX with random characters. The prefix is best kept short, because the
// socket lies in this directory and the system limits a Unix socket's path to about a hundred
// bytes.
PrivateServer::PrivateServer()
    : m_dir(QDir::tempPath() + QStringLiteral("/tvdb-XXXXXX"))
{
    // The server logs to standard error; merging the channels lets start() find the readiness
    // message with readAll().
    m_server.setProcessChannelMode(QProcess::MergedChannels);
}

PrivateServer::~PrivateServer()
{
    QSqlDatabase::removeDatabase(QLatin1String(adminName));
    // A kill is enough here because the data is thrown away. The wait matters: m_dir is declared
    // before m_server, so it is destroyed last and removes files the server must no longer be
    // using.
    if (isRunning()) {
        m_server.kill();
        m_server.waitForFinished(patienceMs);
    }
}

QString PrivateServer::socket() const
{
    return m_dir.filePath(QStringLiteral("mysqld.sock"));
}

bool PrivateServer::install()
{
    if (m_installed)
        return true;
    QProcess installer;
    installer.setProcessChannelMode(QProcess::MergedChannels);
    // --no-defaults has to be the first argument, and keeps the machine's own option files out.
    // The "normal" authentication method gives root a password login, empty at first, so exec()
    // can connect whatever system user runs the test.
    installer.start(program("mariadb-install-db"),
                    QStringList{QStringLiteral("--no-defaults")} + userOption()
                        + QStringList{QStringLiteral("--datadir=") + m_dir.filePath(QStringLiteral("data")),
                                      QStringLiteral("--auth-root-authentication-method=normal"),
                                      QStringLiteral("--skip-test-db")});
    // waitForFinished() is also false when the program could not be started; the exit code means
    // something only after a normal exit.
    m_installed = installer.waitForFinished(patienceMs) && installer.exitStatus() == QProcess::NormalExit
        && installer.exitCode() == 0;
    if (!m_installed) {
        m_output = QString::fromLocal8Bit(installer.readAll()) + installer.errorString();
        qWarning("mariadb-install-db failed: %s", qPrintable(m_output));
    }
    return m_installed;
}

bool PrivateServer::start()
{
    if (!m_dir.isValid() || !install())
        return false;
    if (isRunning())
        return true;
    // After a restart the old readiness message would otherwise end the loop below before the new
    // server accepts connections.
    m_output.clear();
    m_server.start(program("mariadbd"),
                   QStringList{QStringLiteral("--no-defaults")} + userOption()
                       + QStringList{QStringLiteral("--datadir=") + m_dir.filePath(QStringLiteral("data")),
                                     QStringLiteral("--socket=") + socket(), QStringLiteral("--skip-networking"),
                                     QStringLiteral("--pid-file=") + m_dir.filePath(QStringLiteral("mysqld.pid")),
                                     QStringLiteral("--innodb-buffer-pool-size=32M"),
                                     QStringLiteral("--skip-name-resolve")});
    // The server says on its output when it accepts connections.
    const QDeadlineTimer deadline(patienceMs);
    while (!m_output.contains(QLatin1String("ready for connections"))) {
        // The time left shrinks with each pass, so patienceMs bounds the whole start: after 5000
        // ms the next wait is at most 175000 ms.
        if (deadline.hasExpired() || !isRunning() || !m_server.waitForReadyRead(int(deadline.remainingTime()))) {
            // The message may have arrived just as the wait ended, so the remaining output is
            // checked before giving up.
            m_output += QString::fromLocal8Bit(m_server.readAll());
            if (!m_output.contains(QLatin1String("ready for connections"))) {
                qWarning("The private server did not start: %s", qPrintable(m_output));
                return false;
            }
            break;
        }
        m_output += QString::fromLocal8Bit(m_server.readAll());
    }
    return true;
}

bool PrivateServer::stop()
{
    QSqlDatabase::removeDatabase(QLatin1String(adminName));
    if (!isRunning())
        return true;
    // An orderly shutdown comes first, for the data's sake; the kill follows only when patienceMs
    // runs out.
    m_server.terminate();
    if (!m_server.waitForFinished(patienceMs)) {
        m_server.kill();
        m_server.waitForFinished(patienceMs);
    }
    m_output += QString::fromLocal8Bit(m_server.readAll());
    return !isRunning();
}

bool PrivateServer::exec(const QString& text)
{
    // The result lives outside the inner block so that the connection and query handles are gone
    // on return; removeDatabase() warns about a connection still in use otherwise.
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::contains(QLatin1String(adminName))
            ? QSqlDatabase::database(QLatin1String(adminName), false)
            : QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QLatin1String(adminName));
        db.setHostName(QStringLiteral("localhost"));
        db.setUserName(QStringLiteral("root"));
        db.setConnectOptions(QStringLiteral("UNIX_SOCKET=") + socket());
        // An open connection is reused as it is; the settings above count only when open() runs.
        if (db.isOpen() || db.open()) {
            QSqlQuery query(db);
            ok = query.exec(text);
            if (!ok)
                qWarning("%s: %s", qPrintable(text), qPrintable(query.lastError().text()));
        } else {
            qWarning("The private server is not reachable: %s", qPrintable(db.lastError().text()));
        }
    }
    return ok;
}

bool PrivateServer::createLocalDatabase()
{
    // A second call on the same data directory stops here, since the database already exists.
    if (!exec(QStringLiteral("CREATE DATABASE talvomera_laptop DEFAULT CHARACTER SET utf8")))
        return false;
    QSqlField field(QString(), QVariant::String);
    field.setValue(key::db_password());
    // The driver quotes and escapes the password as an SQL literal: a'b becomes 'a''b'. The
    // connection exists because exec() has just registered it.
    const QString password = QSqlDatabase::database(QLatin1String(adminName), false).driver()->formatValue(field);
    return exec(QStringLiteral("CREATE USER 'strelvanix'@'localhost' IDENTIFIED BY %1").arg(password))
        && exec(QStringLiteral("GRANT ALL PRIVILEGES ON talvomera_laptop.* TO 'strelvanix'@'localhost'"));
}

// The file lies in the temporary directory, so the returned path is good only while this object
// exists.
QString PrivateServer::useConfiguration()
{
    return testdb::useConfigurationAt(m_dir.filePath(QStringLiteral("talvomera-laptop.conf")),
                                      QStringLiteral("password1="), socket());
}
