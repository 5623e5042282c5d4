// The configuration download and the result upload: their workers and threads, their pages, and
// the status lines a download refreshes.
#include "app.h"

#include "database/safesqldatabase.h"
#include "database/settings.h"
#include "exchange/downloader.h"
#include "exchange/uploader.h"

namespace {

const QString authorizationPage = QStringLiteral("qrc:/pages/Authorization.qml");
const QString colon = QStringLiteral(": ");

/// The twin workers report the same way: their signals reach the controller queued, and each runs
/// once per start of its thread.
template <class Worker>
void wireExchange(App* app, Worker* worker, QThread& thread)
{
    QObject::connect(worker, &Worker::lockChanged, app, &App::setLock);
    QObject::connect(worker, &Worker::notified, app, &App::notify);
    QObject::connect(worker, &Worker::progressChanged, app, &App::loadProgressChanged);
    QObject::connect(worker, &Worker::errorHappend, app, &App::setError);
    QObject::connect(worker, &Worker::logged, app, qOverload<const QString&, Log::Types>(&App::setLog));
    worker->moveToThread(&thread);
    QObject::connect(&thread, &QThread::started, worker, &Worker::run);
    // Direct: the thread ends as soon as the run does, also when the GUI thread's event loop
    // no longer runs (shutdown, or an option that skips the event loop).
    QObject::connect(worker, &Worker::finished, &thread, &QThread::quit, Qt::DirectConnection);
    QObject::connect(&thread, &QThread::finished, app, [app] { app->setProgress(false); });
}

template <class Worker>
void stopExchange(App* app, Worker*& worker, QThread& thread)
{
    if (!worker)
        return;
    // A running exchange ends its current work first; a worker is never deleted while its
    // thread runs.
    thread.quit();
    thread.wait();
    QObject::disconnect(worker, nullptr, app, nullptr);
    delete worker;
    worker = nullptr;
}

/// Sets the next run's target and starts the worker's thread. A thread that still runs is left
/// alone: its worker reads these fields.
template <class Worker>
void startExchange(App* app, Worker* worker, QThread& thread, bool useFile, const QString& fileName)
{
    // Without the local database (a broken installation file, a server that is down) there is
    // nothing to exchange with; start-up has reported why.
    if (!worker || thread.isRunning() || !SafeSqlDatabase::_main_db->isOpen())
        return;
    worker->setUseFile(useFile);
    worker->setFileName(fileName);
    thread.start(QThread::InheritPriority);
    // Reaching the base station can take seconds before the first status line: the spinner says
    // at once that the exchange works, until its thread ends.
    if (!useFile)
        app->setProgress(true);
}

/// Shows an exchange page with its header; the worker then writes its current state on it (its
/// thread is idle: the pages start no exchange while one runs).
template <class Worker>
bool showExchange(App* app, const QString& page, const QString& title, Worker* worker)
{
    app->setPage(page);
    app->setTitle(title);
    app->setSubtitle(QString());
    app->setComment(QString());
    if (worker)
        worker->initialize();
    return true;
}

} // namespace

void App::wireDownloader()
{
    // The workers have no parent: they live in their threads.
    m_downloader = new Downloader(m_settings);
    wireExchange(this, m_downloader, m_downloadThread);
    connect(&m_downloadThread, &QThread::finished, this, &App::refreshAuthorizationStatus);
}

void App::wireUploader()
{
    m_uploader = new Uploader(m_settings);
    wireExchange(this, m_uploader, m_uploadThread);
}

void App::stopExchanges()
{
    stopExchange(this, m_downloader, m_downloadThread);
    stopExchange(this, m_uploader, m_uploadThread);
}

bool App::showDownload()
{
    return showExchange(this, QStringLiteral("qrc:/pages/Download.qml"), tr("Refresh configuration"), m_downloader);
}

bool App::showUpload()
{
    return showExchange(this, QStringLiteral("qrc:/pages/Upload.qml"), tr("Upload configuration"), m_uploader);
}

void App::runDownload(bool useFile, const QString& fileName)
{
    startExchange(this, m_downloader, m_downloadThread, useFile, fileName);
}

void App::runDownload(bool useFile)
{
    runDownload(useFile, QString());
}

void App::runUpload(bool useFile, const QString& fileName)
{
    startExchange(this, m_uploader, m_uploadThread, useFile, fileName);
}

void App::runUpload(bool useFile)
{
    runUpload(useFile, QString());
}

void App::refreshAuthorizationStatus()
{
    if (m_currentPage != authorizationPage)
        return;
    // The download may have brought other users: the page lists them with the new status lines.
    loadAuthorizationUsers();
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
