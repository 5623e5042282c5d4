#include "upgradeworker.h"

#include "secretfile.h"
#include "updater.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

namespace {

QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

/// The last non-empty line of `text` that `wanted` accepts, else its last non-empty line.
template <typename Wanted>
QString telling(const QString& text, Wanted wanted)
{
    // apt's progress lines end in carriage returns.
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("[\r\n]")), Qt::SkipEmptyParts);
    // sudo's prompt ends without a newline: what follows it shares its line.
    static const QRegularExpression prompt(QStringLiteral("^(\\[sudo\\][^:]*:\\s*)+"));
    QString last;
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        const QString trimmed = QString(*line).remove(prompt).trimmed();
        if (trimmed.isEmpty())
            continue;
        if (wanted(trimmed))
            return trimmed;
        if (last.isEmpty())
            last = trimmed;
    }
    return last;
}

QString lastLine(const QString& text)
{
    return telling(text, [](const QString&) { return true; });
}

} // namespace

UpgradeWorker::UpgradeWorker(const QString& terminal, const QString& dpkgQuery, const QString& offered, QObject* parent)
    : QObject(parent)
    , m_terminal(terminal)
    , m_dpkgQuery(dpkgQuery)
    , m_offered(offered)
{
}

QString UpgradeWorker::shellQuote(const QString& text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString UpgradeWorker::upgradeCommand(const QString& folder)
{
    const auto file = [&folder](const char* name) { return shellQuote(QDir(folder).filePath(QLatin1String(name))); };
    // sudo -k asks for the password whether or not it holds a cached login, so the line piped to
    // it is always its own; apt reads nothing but /dev/null and answers yes by itself, keeping the
    // installed configuration files. read and printf are shell builtins: the password is never a
    // process argument. sudo's own refusal ends it with 1; an apt failure is made 100, so the
    // status file tells them apart. Each step's output is shown and kept for the program.
    const auto asRoot = [&file](const QString& command) {
        return QStringLiteral("printf '%s\\n' \"$p\" | sudo -k -S sh -c ")
               + shellQuote(command + QStringLiteral(" </dev/null || exit 100")) + QStringLiteral(" 2>&1 | tee -a ")
               + file("output") + QStringLiteral("; s=${PIPESTATUS[1]}; ");
    };
    const QString update = asRoot(QStringLiteral("apt update"));
    const QString upgrade = asRoot(QStringLiteral("env DEBIAN_FRONTEND=noninteractive apt install -y --only-upgrade "
                                                  "-o Dpkg::Options::=--force-confdef -o Dpkg::Options::=--force-confold "
                                                  "talvomera-laptop"));
    const QString status = file("status");
    // On failure the window stays until the technician has read it.
    const QString keepOpen = shellQuote(tr("The program was not upgraded. Press Enter to close this window."));
    return QStringLiteral("IFS= read -r p < %1; rm -f %1; echo started > %2; ").arg(file("password"), status) + update
           + QStringLiteral("echo \"update $s\" >> %1; if [ \"$s\" = 0 ]; then ").arg(status) + upgrade
           + QStringLiteral("echo \"upgrade $s\" >> %1; fi; p=; echo \"Скрипт завершен.\"; "
                            "if [ \"$s\" != 0 ]; then echo %2; read -r _; fi")
                 .arg(status, keepOpen);
}

UpgradeResult UpgradeWorker::judge(const QString& status, const QString& output, const QString& terminalOutput,
                                   const QString& installed, const QString& offered)
{
    UpgradeResult result;
    result.installed = installed;
    // A newer package from the sources than the one listed counts too; an empty offer asks only
    // for a newer one than this program.
    if (!installed.isEmpty() && Updater::newerVersion(Updater::runningVersion(), installed)
        && !Updater::newerVersion(installed, offered)) {
        result.outcome = UpgradeResult::Upgraded;
        return result;
    }
    bool started = false;
    int update = -1;
    int upgrade = -1;
    for (const QString& line : status.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList words = line.split(QLatin1Char(' '));
        bool number = false;
        const int code = words.value(1).toInt(&number);
        if (words.first() == QLatin1String("started"))
            started = true;
        else if (words.first() == QLatin1String("update") && number)
            update = code;
        else if (words.first() == QLatin1String("upgrade") && number)
            upgrade = code;
    }
    const int failed = update != 0 ? update : upgrade;
    if (!started) {
        result.outcome = UpgradeResult::TerminalFailed;
        result.line = lastLine(terminalOutput);
    } else if (failed < 0) {
        result.outcome = UpgradeResult::Interrupted;
        result.line = lastLine(output);
    } else if (failed == 1) {
        result.outcome = UpgradeResult::PasswordRefused;
        result.line = lastLine(output);
    } else if (failed != 0) {
        result.outcome = UpgradeResult::AptFailed;
        result.line = telling(output, [](const QString& line) { return line.startsWith(QLatin1String("E: ")); });
    } else {
        result.outcome = UpgradeResult::NothingUpgraded;
        result.line = telling(output, [](const QString& line) { return line.contains(QLatin1String("talvomera-laptop")); });
    }
    return result;
}

void UpgradeWorker::updateAppThread(const QString& password)
{
    const SecretFile secret(QStringLiteral("password"), password.toUtf8() + '\n');
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (secret.isValid()) {
        process.setProgram(m_terminal);
        process.setArguments({QStringLiteral("--wait"), QStringLiteral("-e"),
                              QStringLiteral("bash -c ") + shellQuote(upgradeCommand(secret.directory()))});
        process.start(QIODevice::ReadWrite);
    }
    const bool started = process.waitForStarted(30000);
    if (!started)
        qWarning("Process start error");
    emit updatingStarted();
    if (!process.waitForFinished(-1))
        qWarning("Process failed to finish");

    QString terminalOutput;
    if (!secret.isValid())
        terminalOutput = tr("No private folder could be made for the password.");
    else if (!started)
        terminalOutput = m_terminal + QStringLiteral(": ") + process.errorString();
    else
        terminalOutput = QString::fromLocal8Bit(process.readAll());
    const QDir folder(secret.directory());
    emit updatingFinished(judge(readText(folder.filePath(QStringLiteral("status"))),
                                readText(folder.filePath(QStringLiteral("output"))), terminalOutput,
                                installedVersion(), m_offered));
}

QString UpgradeWorker::installedVersion() const
{
    QProcess dpkg;
    dpkg.start(m_dpkgQuery, {QStringLiteral("-W"), QStringLiteral("-f=${Version}"), QStringLiteral("talvomera-laptop")});
    if (!dpkg.waitForFinished(30000) || dpkg.exitStatus() != QProcess::NormalExit || dpkg.exitCode() != 0)
        return QString();
    return QString::fromUtf8(dpkg.readAllStandardOutput()).trimmed();
}
