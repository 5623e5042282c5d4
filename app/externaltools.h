#pragma once

#include <QList>
#include <QSslCertificate>
#include <QString>

#include <functional>
#include <memory>

class CommandRunner;
class QInputDialog;

/// What the database dump, the update check and the self-upgrade reach outside the program: the
/// programs they run, the password dialog they ask with, how the program quits for its restart, and the
/// certificate authorities trusted for the update server besides the system's. The defaults are the
/// real ones; tests put stand-ins in their place.
struct ExternalTools
{
    ExternalTools();

    QString mysqldump;
    QString terminal;
    /// Reads the installed package's version after an upgrade.
    QString dpkgQuery;
    /// Started detached after an upgrade, through `runner`.
    QString application;
    std::shared_ptr<CommandRunner> runner;
    /// A modal password entry (title, label); empty when cancelled.
    std::function<QString(const QString& title, const QString& label)> password;
    std::function<void()> quit;
    /// Whether the program's account may run programs as root through sudo; the upgrade is
    /// offered only then.
    std::function<bool()> canUseSudo;
    /// Empty in the installed program: only the system's authorities are trusted.
    QList<QSslCertificate> updateAuthorities;

    /// The password entry that `password` shows by default: hidden characters, and a keyboard in
    /// Latin letters whatever the interface's language, as sudo passwords are typed.
    static std::unique_ptr<QInputDialog> passwordDialog(const QString& title, const QString& label);
    /// Whether this process's account is root or in a group that sudo admits by default.
    static bool accountCanUseSudo();
};
