// The update check behind the header's hint, and the self-upgrade with its restart.
#include "app.h"

#include "configuration.h"
#include "kit/commandrunner.h"
#include "updater.h"
#include "upgradeworker.h"
#include "workerthread.h"

#include <QTimer>

void App::checkAvailableUpdated()
{
    const QString host = Configuration::value(QStringLiteral("update/host")).trimmed();
    if (host.isEmpty()) {
        qWarning("No update server is configured ([update] host): updates are not looked for.");
        emit availableUpdatesHintVisibleChanged(false, QStringLiteral("0.0.0"));
        return;
    }
    const Updater updater(
        {QStringLiteral("https://") + host + QStringLiteral("/releases/ubuntu-20/dists/squeeze/non-free/binary-amd64/Packages")},
        m_externalTools.updateAuthorities);
    emit availableUpdatesHintVisibleChanged(updater.available(), updater.newVersion());
}

void App::updateApp()
{
    // Fixed texts, never translated.
    const QString password = m_externalTools.password(QStringLiteral("Пароль"),
                                                      QStringLiteral("Для обновления пакетов введите sudo пароль:"));
    if (password.isEmpty())
        return;

    auto* worker = new UpgradeWorker(m_externalTools.terminal);
    connect(worker, &UpgradeWorker::updatingStarted, this, &App::handleUpdatingStarted, Qt::QueuedConnection);
    connect(worker, &UpgradeWorker::updatingFinished, this, &App::handleUpdatingFinished, Qt::QueuedConnection);
    runInOwnThread(worker, [password](UpgradeWorker* upgrade) { upgrade->updateAppThread(password); });
}

void App::handleUpdatingStarted()
{
}

void App::handleUpdatingFinished()
{
    // Quitting without a new instance would leave the technician without the program.
    if (!m_externalTools.runner->startDetached(m_externalTools.application, {})) {
        setError(tr("The program could not be restarted. Start %1 again.").arg(m_externalTools.application));
        return;
    }
    QTimer::singleShot(50, this, [this] { m_externalTools.quit(); });
}
