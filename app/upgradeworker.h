#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>

/// How an upgrade attempt ended, as the controller needs it to restart or to explain.
struct UpgradeResult
{
    enum Outcome {
        /// The installed package now holds the offered version (or a newer one).
        Upgraded,
        /// The terminal did not start, or ended without running the upgrade.
        TerminalFailed,
        /// sudo refused: a wrong password, or an account sudo does not admit.
        PasswordRefused,
        /// apt's update or install failed.
        AptFailed,
        /// apt succeeded but the installed version is not the offered one.
        NothingUpgraded,
        /// The terminal ended before the upgrade had finished.
        Interrupted,
    };

    Outcome outcome = Interrupted;
    /// The package's version that dpkg reports after the attempt; empty when none is installed.
    QString installed;
    /// The line of the terminal's or apt's output that says what went wrong; may be empty.
    QString line;
};
Q_DECLARE_METATYPE(UpgradeResult)

/// Upgrades the installed package with apt in a terminal window, in the thread it is moved to,
/// and finds out afterwards what happened: the command writes its steps' exit codes and apt's
/// output into a private folder, and dpkg tells which version is installed then.
/// The terminal's command is no child of ours, so the sudo password travels through a file that
/// only this user can read: the command reads it into a shell variable, deletes it at once, and
/// hands it to each sudo on its standard input, which sudo always consumes; apt never sees it.
/// It is never an argument or in an environment.
class UpgradeWorker : public QObject
{
    Q_OBJECT
public:
    /// `offered` is the version the update server listed; `dpkgQuery` the program that reads the
    /// installed package's version.
    UpgradeWorker(const QString& terminal, const QString& dpkgQuery, const QString& offered, QObject* parent = nullptr);

    /// The shell command run in the terminal. `folder` is private to this user and holds the
    /// file "password" (the password and a newline); the command writes "status" and "output" there.
    static QString upgradeCommand(const QString& folder);
    /// `text` quoted for a POSIX shell.
    static QString shellQuote(const QString& text);
    /// What an attempt came to: `status` is the command's status file (empty when the terminal
    /// never ran it), `output` sudo's and apt's output, `terminalOutput` the terminal program's own.
    static UpgradeResult judge(const QString& status, const QString& output, const QString& terminalOutput,
                               const QString& installed, const QString& offered);

public slots:
    /// Runs the upgrade in the terminal and waits for the terminal to close.
    void updateAppThread(const QString& password);

signals:
    /// The terminal has been started, or failed to start.
    void updatingStarted();
    /// The terminal has ended, or never started: what the attempt came to.
    void updatingFinished(const UpgradeResult& result);

private:
    /// The installed package's version as dpkg reports it; empty when it is not installed or
    /// dpkg could not tell.
    QString installedVersion() const;

    QString m_terminal;
    QString m_dpkgQuery;
    QString m_offered;
};
