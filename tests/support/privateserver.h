#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

/// A MariaDB server of one test's own, in a temporary directory and reached only through its
/// socket (no TCP port, so parallel test programs cannot collide): for tests that stop and start
/// a server, which the shared test server must never be. Root has the empty password.
class PrivateServer
{
public:
    PrivateServer();
    ~PrivateServer();
    PrivateServer(const PrivateServer&) = delete;
    PrivateServer& operator=(const PrivateServer&) = delete;

    /// Creates the data directory (once) and starts the server; true once it accepts connections.
    bool start();
    /// Stops the server and waits until it has exited.
    bool stop();
    bool isRunning() const { return m_server.state() != QProcess::NotRunning; }
    /// The server's process id, for a test that stops it with a signal.
    qint64 pid() const { return m_server.processId(); }

    QString socket() const;
    /// What the server wrote: the place to look when start() fails.
    QString output() const { return m_output; }

    /// Runs `text` as root; false with a warning when it fails.
    bool exec(const QString& text);
    /// Creates `talvomera_laptop` (empty) and the application account with the configured password.
    bool createLocalDatabase();
    /// Writes a copy of the configuration in use that reaches this server instead, points
    /// TALVOMERA_LAPTOP_CONFIG at it and reloads; returns its path.
    QString useConfiguration();

private:
    bool install();

    QTemporaryDir m_dir;
    QProcess m_server;
    QString m_output;
    bool m_installed = false;
};
