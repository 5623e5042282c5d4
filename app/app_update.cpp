// The update check behind the header's hint, and the self-upgrade with its restart.
#include "app.h"

#include "configuration.h"
#include "kit/commandrunner.h"
#include "updater.h"
#include "upgradeworker.h"
#include "workerthread.h"

#include <QQuickWindow>
#include <QTimer>

void App::deferUpdateCheckUntilShown(QQuickWindow* window)
{
    m_updateCheckDeferred = true;
    // frameSwapped comes from the render thread; the check starts in this one.
    connect(window, &QQuickWindow::frameSwapped, this, [this, window] {
        disconnect(window, &QQuickWindow::frameSwapped, this, nullptr);
        m_updateCheckDeferred = false;
        if (m_updateCheckWaiting) {
            m_updateCheckWaiting = false;
            checkAvailableUpdated();
        }
    });
}

void App::checkAvailableUpdated()
{
    if (m_updateCheckDeferred) {
        m_updateCheckWaiting = true;
        return;
    }
    // A check still waiting for its answer gives way to this one; its result would be stale.
    if (m_updater) {
        disconnect(m_updater, nullptr, this, nullptr);
        m_updater->deleteLater();
        m_updater = nullptr;
    }
    const QString host = Configuration::value(QStringLiteral("update/host")).trimmed();
    if (host.isEmpty()) {
        qWarning("No update server is configured ([update] host): updates are not looked for.");
        emit availableUpdatesHintVisibleChanged(false, QStringLiteral("0.0.0"));
        return;
    }
    // The answer comes later; the page is shown and used meanwhile.
    m_updater = new Updater(
        {QStringLiteral("https://") + host + QStringLiteral("/releases/ubuntu-20/dists/squeeze/non-free/binary-amd64/Packages")},
        m_externalTools.updateAuthorities, this);
    connect(m_updater, &Updater::finished, this, [this](bool available, const QString& version) {
        m_updater->deleteLater();
        m_updater = nullptr;
        emit availableUpdatesHintVisibleChanged(available, version);
    });
    m_updater->start();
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
