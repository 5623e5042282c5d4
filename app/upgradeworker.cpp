#include "upgradeworker.h"

#include "secretfile.h"

#include <QProcess>

UpgradeWorker::UpgradeWorker(const QString& terminal, QObject* parent)
    : QObject(parent)
    , m_terminal(terminal)
{
}

QString UpgradeWorker::shellQuote(const QString& text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString UpgradeWorker::upgradeCommand(const QString& passwordFile)
{
    // sudo -k asks for the password whether or not it holds a cached login, so the line piped to
    // it is always its own; apt reads nothing but /dev/null and answers yes by itself, keeping the
    // installed configuration files. read and printf are shell builtins: the password is never a
    // process argument.
    const auto asRoot = [](const QString& command) {
        return QStringLiteral("printf '%s\\n' \"$p\" | sudo -k -S sh -c ") + shellQuote(command + QStringLiteral(" </dev/null"));
    };
    const QString update = asRoot(QStringLiteral("exec apt update"));
    const QString upgrade = asRoot(QStringLiteral("exec env DEBIAN_FRONTEND=noninteractive apt install -y --only-upgrade "
                                                  "-o Dpkg::Options::=--force-confdef -o Dpkg::Options::=--force-confold "
                                                  "talvomera-laptop"));
    return QStringLiteral("IFS= read -r p < %1; rm -f %1; ").arg(shellQuote(passwordFile)) + update + QStringLiteral(" && ")
           + upgrade + QStringLiteral("; p=; echo \"Скрипт завершен.\"");
}

void UpgradeWorker::updateAppThread(const QString& password)
{
    const SecretFile secret(QStringLiteral("password"), password.toUtf8() + '\n');
    QProcess process;
    if (secret.isValid()) {
        process.setProgram(m_terminal);
        process.setArguments({QStringLiteral("--wait"), QStringLiteral("-e"),
                              QStringLiteral("bash -c ") + shellQuote(upgradeCommand(secret.path()))});
        process.start(QIODevice::ReadWrite);
    }
    if (!process.waitForStarted(30000))
        qWarning("Process start error");
    emit updatingStarted();
    if (!process.waitForFinished(-1))
        qWarning("Process failed to finish");
    emit updatingFinished();
}
