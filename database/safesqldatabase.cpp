#include "safesqldatabase.h"

#include "config/configuration.h"
#include "sql.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QThread>

#include <mysql.h>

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

// The client library loads every login method but its built-in native one (and the old one) as a
// plugin from the directory MARIADB_PLUGIN_DIR names, and a server may ask for any of them. Some
// hand the server the password: mysql_clear_password and dialog in plain text, sha256_password and
// caching_sha2_password encrypted with a key the server itself supplies. A false base station would
// learn it. This directory, root's like the rest of /usr/lib, holds no plugin unless the
// installation puts one there on purpose, so a server that asks for such a method is refused
// before the password leaves. Set before main, while only one thread runs: the environment is not
// safe to change once threads do.
const char* const allowedLoginPluginDirectory = "/usr/lib/talvomera-laptop/login-plugins";
[[maybe_unused]] const bool loginPluginsRestricted =
    qputenv("MARIADB_PLUGIN_DIR", QByteArray(allowedLoginPluginDirectory));

// Connect options of a base station: its certificate authority, when configured, makes the client
// library speak TLS and verify the server's certificate against it.
QString basestationConnectOptions()
{
    const QString authority = Configuration::basestationCaFile();
    return authority.isEmpty() ? QString() : QStringLiteral("SSL_CA=") + authority;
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
        // Bounded waits first; a configured certificate authority adds TLS.
        QStringList options{baseStationTimeoutOptions()};
        const QString tls = basestationConnectOptions();
        if (!tls.isEmpty())
            options << tls;
        m_handle.setConnectOptions(options.join(QLatin1Char(';')));
    }
    m_requiresTls = host != QLatin1String(key::localhost) && !Configuration::basestationCaFile().isEmpty();
    const bool opened = openHandle();
    if (!opened) {
        m_handle = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
    }
    m_linkLost = false;
    return opened;
}

bool SafeSqlDatabase::openHandle()
{
    bool opened = m_handle.open();
    m_lastOpenError = m_handle.lastError();
    // The client library falls back to an unencrypted link when the server offers no TLS, even
    // with a certificate authority set; such a link must not carry data.
    if (opened && m_requiresTls && !isEncrypted()) {
        m_handle.close();
        opened = false;
        m_lastOpenError = QSqlError(QStringLiteral("The base station offers no TLS although its certificate "
                                                   "authority is configured"),
                                    QString(), QSqlError::ConnectionError);
        qWarning().noquote() << m_lastOpenError.text();
    }
    return opened;
}

bool SafeSqlDatabase::openLocal()
{
    return open(QLatin1String(key::db_host), QLatin1String(key::talvomera_laptop), QLatin1String(key::db_user),
                key::db_password());
}

bool SafeSqlDatabase::openRemote(const QString& host)
{
    return open(host, QLatin1String(key::talvomera_kit), QLatin1String(key::db_user),
                Configuration::basestationPassword());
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
    m_requiresTls = false;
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

bool SafeSqlDatabase::reachable()
{
    ConnectionLock lock(this);
    return m_handle.isOpen();
}

void* SafeSqlDatabase::libraryHandle(const char* driver, const char* type) const
{
    if (!m_handle.isOpen() || m_handle.driverName() != QLatin1String(driver))
        return nullptr;
    const QVariant native = m_handle.driver()->handle();
    if (!native.isValid() || qstrcmp(native.typeName(), type) != 0)
        return nullptr;
    return *static_cast<void* const*>(native.constData());
}

bool SafeSqlDatabase::isEncrypted() const
{
    // Asked of the client library; a query for the server's status would take the word of the
    // very server in question.
    MYSQL* connection = static_cast<MYSQL*>(libraryHandle("QMYSQL", "MYSQL*"));
    return connection && mysql_get_ssl_cipher(connection);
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
    m_linkLost = !openHandle() && reconnectsUntilOpen();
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
