// The update check behind the header's hint, and the self-upgrade with its restart.
#include "app.h"

#include "config/configuration.h"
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
        showUpdateHint(false, QStringLiteral("0.0.0"));
        return;
    }
    // The answer comes later; the page is shown and used meanwhile.
    m_updater = new Updater(
        {QStringLiteral("https://") + host + QStringLiteral("/releases/ubuntu-20/dists/squeeze/non-free/binary-amd64/Packages")},
        m_externalTools.updateAuthorities, this);
    connect(m_updater, &Updater::finished, this, [this](bool available, const QString& version) {
        m_updater->deleteLater();
        m_updater = nullptr;
        showUpdateHint(available, version);
    });
    m_updater->start();
}

void App::showUpdateHint(bool available, const QString& version)
{
    m_offeredVersion = available ? version : QString();
    // The hint still tells of the version; only the button would promise what sudo then refuses.
    const QString refusal = available && !m_externalTools.canUseSudo()
                                ? tr("This account cannot use sudo: ask an administrator to install it.")
                                : QString();
    if (refusal != m_updateRefusal) {
        m_updateRefusal = refusal;
        emit updateRefusalChanged(m_updateRefusal);
    }
    emit availableUpdatesHintVisibleChanged(available, version);
}

void App::setUpdating(bool updating)
{
    if (updating == m_updating)
        return;
    m_updating = updating;
    emit updatingChanged(m_updating);
}

void App::updateApp()
{
    // A second tap while the password is asked for or apt runs would start a second apt beside it.
    if (m_updating)
        return;
    if (!m_updateRefusal.isEmpty()) {
        setError(m_updateRefusal);
        return;
    }
    setUpdating(true);
    // Fixed texts, never translated.
    const QString password = m_externalTools.password(QStringLiteral("Пароль"),
                                                      QStringLiteral("Для обновления пакетов введите sudo пароль:"));
    if (password.isEmpty()) {
        setUpdating(false);
        return;
    }

    qRegisterMetaType<UpgradeResult>();
    auto* worker = new UpgradeWorker(m_externalTools.terminal, m_externalTools.dpkgQuery, m_offeredVersion);
    connect(worker, &UpgradeWorker::updatingStarted, this, &App::handleUpdatingStarted, Qt::QueuedConnection);
    connect(worker, &UpgradeWorker::updatingFinished, this, &App::handleUpdatingFinished, Qt::QueuedConnection);
    runInOwnThread(worker, [password](UpgradeWorker* upgrade) { upgrade->updateAppThread(password); });
}

void App::handleUpdatingStarted()
{
}

void App::handleUpdatingFinished(const UpgradeResult& result)
{
    const QString line = result.line.isEmpty() ? QString() : QStringLiteral(" (") + result.line + QLatin1Char(')');
    switch (result.outcome) {
    case UpgradeResult::Upgraded:
        restart();
        return;
    case UpgradeResult::TerminalFailed:
        setError(tr("The program was not upgraded: the terminal could not start.") + line);
        break;
    case UpgradeResult::PasswordRefused:
        setError(tr("The program was not upgraded: sudo refused the password.") + line);
        break;
    case UpgradeResult::AptFailed:
        setError(tr("The program was not upgraded: apt failed.") + line);
        break;
    case UpgradeResult::NothingUpgraded:
        setError(tr("The program was not upgraded: the configured package sources hold no version %1; installed: %2.")
                     .arg(m_offeredVersion, result.installed.isEmpty() ? tr("none") : result.installed)
                 + line);
        break;
    case UpgradeResult::Interrupted:
        setError(tr("The program was not upgraded: the terminal was closed before the upgrade ended.") + line);
        break;
    }
    setUpdating(false);
}

void App::restart()
{
    // Quitting without a new instance would leave the technician without the program.
    if (!m_externalTools.runner->startDetached(m_externalTools.application, {})) {
        setError(tr("The program could not be restarted. Start %1 again.").arg(m_externalTools.application));
        setUpdating(false);
        return;
    }
    QTimer::singleShot(50, this, [this] {
        m_externalTools.quit();
        // The upgrade ends with this instance.
        setUpdating(false);
    });
}
