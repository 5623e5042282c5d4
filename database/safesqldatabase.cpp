#include "safesqldatabase.h"

#include "app/configuration.h"
#include "sql.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QThread>

namespace {

// The server's error codes for a lost link. Client: server gone away, lost connection; server:
// connection killed, idle timeout.
bool isLostLinkCode(const QString& code)
{
    static const QStringList codes{QStringLiteral("2006"), QStringLiteral("2013"), QStringLiteral("1927"),
                                   QStringLiteral("4031")};
    return codes.contains(code);
}

// Access denied: the candidate password was refused before the database was looked at.
bool isRefusedPassword(const QSqlError& error)
{
    return error.nativeErrorCode() == QLatin1String("1045");
}

// Bounded waits on the base station, so that a server that accepts the connection and then never
// answers (or freezes mid-exchange) ends the statement with a lost-link error instead of holding
// the exchange for good.
QString baseStationTimeoutOptions()
{
    const Configuration::Timeouts timeouts = Configuration::remoteTimeouts();
    return QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=%1;MYSQL_OPT_READ_TIMEOUT=%2;MYSQL_OPT_WRITE_TIMEOUT=%3")
        .arg(timeouts.connect)
        .arg(timeouts.read)
        .arg(timeouts.write);
}

qint64 monotonicMs()
{
    static QElapsedTimer started = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return started.elapsed();
}

} // namespace

SafeSqlDatabase* SafeSqlDatabase::_main_db = new SafeSqlDatabase(QStringLiteral("target"));

SafeSqlDatabase::SafeSqlDatabase(const QString& connectionName)
    : m_connectionName(connectionName)
    , m_clock(&monotonicMs)
{
    restartIdleClock();
}

SafeSqlDatabase::~SafeSqlDatabase()
{
    m_handle = QSqlDatabase();
    if (QSqlDatabase::contains(m_connectionName))
        QSqlDatabase::removeDatabase(m_connectionName);
}

bool SafeSqlDatabase::open(const QString& host, const QString& database, const QString& user,
                           const QString& password)
{
    m_handle = QSqlDatabase();
    m_handle = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_connectionName);
    m_handle.setHostName(host);
    m_handle.setDatabaseName(database);
    m_handle.setUserName(user);
    m_handle.setPassword(password);
    // "localhost" is the server on this machine; the installation may name its socket or port.
    // Any other host is a base station, reached over TCP on the configured port.
    if (host == QLatin1String(key::localhost)) {
        if (!Configuration::localSocket().isEmpty())
            m_handle.setConnectOptions(QStringLiteral("UNIX_SOCKET=") + Configuration::localSocket());
        if (Configuration::localPort() > 0)
            m_handle.setPort(Configuration::localPort());
    } else {
        m_handle.setPort(Configuration::remotePort());
        m_handle.setConnectOptions(baseStationTimeoutOptions());
    }
    const bool opened = m_handle.open();
    m_lastOpenError = m_handle.lastError();
    if (!opened) {
        m_handle = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
    }
    m_linkLost = false;
    return opened;
}

bool SafeSqlDatabase::openLocal()
{
    return open(QLatin1String(key::db_host), QLatin1String(key::talvomera_laptop), QLatin1String(key::db_user),
                key::db_password());
}

bool SafeSqlDatabase::openRemote(const QString& host)
{
    return open(host, QLatin1String(key::talvomera_kit), QLatin1String(key::db_user), key::db_password());
}

bool SafeSqlDatabase::openLocalRoot(bool systemDatabase)
{
    const QString database = QLatin1String(systemDatabase ? key::mysql : key::talvomera_laptop);
    const QStringList candidates = Configuration::administratorPasswords();
    QSqlError telling;
    for (const QString& password : candidates) {
        if (open(QLatin1String(key::localhost), database, QLatin1String(key::root), password))
            return true;
        if (!telling.isValid() || isRefusedPassword(telling))
            telling = m_lastOpenError;
    }
    m_lastOpenError = telling;
    return false;
}

bool SafeSqlDatabase::openFile(const QString& filePath, FileAccess access)
{
    m_handle = QSqlDatabase();
    m_handle = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    m_handle.setDatabaseName(filePath);
    m_linkLost = false;
    if (access == CreateOrOpen)
        return m_handle.open();
    // Read-only, SQLite refuses a missing file instead of creating it. It reads a file's header
    // only at the first statement, so a file of another kind is found by reading the schema.
    m_handle.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!QFileInfo(filePath).isFile() || !m_handle.open())
        return false;
    QSqlQuery probe(m_handle);
    const bool readable = probe.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master;")) && probe.next();
    probe = QSqlQuery();
    if (!readable)
        m_handle.close();
    return readable;
}

void SafeSqlDatabase::createFile(const QString& filePath)
{
    if (QFile::exists(filePath))
        QFile::remove(filePath);
    // A connection of this call's own, removed again: the default connection belongs to one
    // thread, and the upload creates its files in a thread of its own.
    const QString name = QStringLiteral("createFile-") + QString::number(quintptr(QThread::currentThreadId()));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(filePath);
        db.open();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

void SafeSqlDatabase::close()
{
    m_handle.close();
    m_handle = QSqlDatabase();
    m_linkLost = false;
    if (QSqlDatabase::contains(m_connectionName))
        QSqlDatabase::removeDatabase(m_connectionName);
}

bool SafeSqlDatabase::isOpen() const
{
    return m_handle.isOpen();
}

QSqlDatabase SafeSqlDatabase::handle() const
{
    return m_handle;
}

void SafeSqlDatabase::lock()
{
    m_mutex.lock();
    if (m_linkLost || m_clock() - m_lastUse > idleProbeAfterMs)
        restoreLink();
    restartIdleClock();
}

void SafeSqlDatabase::restoreLink()
{
    // A handle that a failed reopen left closed is not probed: the probe could only fail.
    if (m_handle.isOpen() && sql::checkConnection(this)) {
        m_linkLost = false;
        return;
    }
    // Nothing to reopen on a connection that was never opened or was closed on purpose.
    if (!m_handle.isValid()) {
        m_linkLost = false;
        return;
    }
    // Reopen with the parameters the handle already holds. A link that is still dead shows up as
    // the failure of the caller's own statement, and the next lock tries again: a local server that
    // is restarting is found again as soon as it is back.
    m_handle.close();
    m_linkLost = !m_handle.open() && reconnectsUntilOpen();
}

bool SafeSqlDatabase::reconnectsUntilOpen() const
{
    // The local server refuses at once while it is down. A base station out of reach may hold
    // each attempt for the network's whole timeout, and its connections live for one exchange only.
    return m_handle.driverName() == QLatin1String("QMYSQL") && m_handle.hostName() == QLatin1String(key::localhost);
}

void SafeSqlDatabase::noteFailure(const QSqlError& error)
{
    if (m_handle.driverName() != QLatin1String("QMYSQL"))
        return;
    if (isLostLinkCode(error.nativeErrorCode()) || (reconnectsUntilOpen() && m_handle.isValid() && !m_handle.isOpen()))
        m_linkLost = true;
}

void SafeSqlDatabase::unlock()
{
    restartIdleClock();
    m_mutex.unlock();
}

void SafeSqlDatabase::setClock(Clock clock)
{
    m_clock = clock ? std::move(clock) : Clock(&monotonicMs);
    restartIdleClock();
}

void SafeSqlDatabase::restartIdleClock()
{
    m_lastUse = m_clock();
}
