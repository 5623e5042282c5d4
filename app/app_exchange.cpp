// The configuration download and the status lines it refreshes.
#include "app.h"

#include "database/settings.h"
#include "exchange/downloader.h"

namespace {

const QString authorizationPage = QStringLiteral("qrc:/pages/Authorization.qml");
const QString colon = QStringLiteral(": ");

} // namespace

void App::runDownload(bool useFile, const QString& fileName)
{
    // The worker reads its source while it runs; a second start would change it under the run.
    if (!m_downloader || m_downloadThread.isRunning())
        return;
    m_downloader->setUseFile(useFile);
    m_downloader->setFileName(fileName);
    m_downloadThread.start(QThread::InheritPriority);
}

void App::runDownload(bool useFile)
{
    runDownload(useFile, QString());
}

void App::refreshAuthorizationStatus()
{
    if (m_currentPage != authorizationPage)
        return;
    notify(QStringLiteral("clearLog"));
    notifyAuthorizationStatus();
}

void App::notifyAuthorizationStatus()
{
    notify(tr("Application version") + colon + m_version);
    if (!m_settings)
        return;
    notify(tr("Database connected"));
    notify(tr("Database version") + colon + m_settings->databaseVersion());
    notify(tr("Organization name") + colon + m_settings->organizationName());
    notify(tr("Configuration version") + colon + m_settings->configurationVersion());
    notify(tr("Configuration edit date") + colon + m_settings->configurationDate());
    notify(tr("Saved by") + colon + m_settings->savedBy());
    notify(tr("Serial number of the complex") + colon + m_settings->serial());
    notify(tr("Base station ip") + colon + m_settings->basestationIp());
    notify(tr("Device MAC-address") + colon + m_settings->deviceMac());
}
