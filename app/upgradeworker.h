#pragma once

#include <QObject>
#include <QString>

/// Upgrades the installed package with apt in a terminal window, in the thread it is moved to.
/// The terminal's command is no child of ours, so the sudo password travels through a file that
/// only this user can read: the command reads it into a shell variable, deletes it at once, and
/// hands it to each sudo on its standard input, which sudo always consumes; apt never sees it.
/// It is never an argument or in an environment.
class UpgradeWorker : public QObject
{
    Q_OBJECT
public:
    explicit UpgradeWorker(const QString& terminal, QObject* parent = nullptr);

    /// The shell command run in the terminal; `passwordFile` holds the password and a newline.
    static QString upgradeCommand(const QString& passwordFile);
    /// `text` quoted for a POSIX shell.
    static QString shellQuote(const QString& text);

public slots:
    /// Runs the upgrade in the terminal and waits for the terminal to close.
    void updateAppThread(const QString& password);

signals:
    /// The terminal has been started, or failed to start.
    void updatingStarted();
    /// The terminal has ended.
    void updatingFinished();

private:
    QString m_terminal;
};
