#pragma once

#include <QMutex>
#include <QObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

#include <functional>

/// One named database connection guarded by a non-recursive mutex. At the first lock after more
/// than an hour without use (or after a statement lost the server link) it probes the link with
/// "SELECT 1;" and reopens the connection when the probe fails; on the local server a reopen that
/// fails is tried again at every later lock until one succeeds. Servers are logged in to with the
/// native password method only; a base station with a configured certificate authority only over
/// TLS.
class SafeSqlDatabase : public QObject
{
    Q_OBJECT
public:
    /// Monotonic milliseconds; replaceable so that tests can move time.
    using Clock = std::function<qint64()>;

    static constexpr qint64 idleProbeAfterMs = 3600000;

    explicit SafeSqlDatabase(const QString& connectionName);
    ~SafeSqlDatabase() override;

    /// The local database `talvomera_laptop`, connection "target"; never deleted.
    static SafeSqlDatabase* _main_db;

    bool open(const QString& host, const QString& database, const QString& user, const QString& password);
    bool openLocal();
    bool openRemote(const QString& host);
    bool openLocalRoot(bool systemDatabase);
    /// How an SQLite file is opened: read and write, created when missing; or read-only, only
    /// when it exists and is an SQLite database (checked by reading its schema).
    enum FileAccess { CreateOrOpen, ExistingReadOnly };
    bool openFile(const QString& filePath, FileAccess access = CreateOrOpen);
    static void createFile(const QString& filePath);
    void close();
    bool isOpen() const;
    /// Whether the connection is open, asked under the lock: a link that was lost (a reopen that
    /// failed while the server was down included) is reopened first, as before every statement.
    bool reachable();
    /// Whether the open link to a server is encrypted (TLS), as the client library reports it.
    bool isEncrypted() const;
    QSqlDatabase handle() const;
    /// The client library's own handle behind the open connection, when its driver is `driver`
    /// and the handle's type is `type` ("sqlite3*", "MYSQL*"); null otherwise.
    void* libraryHandle(const char* driver, const char* type) const;
    QString connectionName() const { return m_connectionName; }

    void lock();
    void unlock();

    /// Called under the lock by everything that runs statements, with the error of one that
    /// failed: when it shows a lost server link (or the handle is not open, as after a failed
    /// reopen), the next lock probes and reconnects at once instead of after an idle hour.
    void noteFailure(const QSqlError& error);
    /// Whether the next lock reconnects first.
    bool linkLost() const { return m_linkLost; }

    /// Why the last open operation failed; openLocalRoot gives the error of a candidate the
    /// server accepted, when there was one (a refused password says nothing about the database).
    QSqlError lastOpenError() const { return m_lastOpenError; }

    void setClock(Clock clock);

signals:
    void errorHappend(QString error);

private:
    /// Opens the registered handle; a base station with a configured certificate authority must
    /// have answered over TLS.
    bool openHandle();
    void restartIdleClock();
    void restoreLink();
    bool reconnectsUntilOpen() const;

    QString m_connectionName;
    QMutex m_mutex;
    QSqlDatabase m_handle;
    Clock m_clock;
    qint64 m_lastUse = 0;
    bool m_linkLost = false;
    bool m_requiresTls = false;
    QSqlError m_lastOpenError;
};

/// Holds a connection's lock for a scope: declare it before the QSqlQuery so that the query is
/// released first and the unlock happens on every path.
class ConnectionLock
{
public:
    explicit ConnectionLock(SafeSqlDatabase* db)
        : m_db(db)
    {
        m_db->lock();
    }
    ~ConnectionLock() { m_db->unlock(); }
    ConnectionLock(const ConnectionLock&) = delete;
    ConnectionLock& operator=(const ConnectionLock&) = delete;

private:
    SafeSqlDatabase* m_db;
};
