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
    // read and printf are shell builtins: the password is never a process argument.
    const QString file = shellQuote(passwordFile);
    return QStringLiteral("IFS= read -r p < %1; rm -f %1; "
                          "printf '%s\\n' \"$p\" | sudo -S apt update && "
                          "printf '%s\\n' \"$p\" | sudo -S apt install --only-upgrade talvomera-laptop; "
                          "p=; echo \"Скрипт завершен.\"")
        .arg(file);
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
