// Start-up and shutdown of the controller.
#include "app.h"

#include "commandparser.h"
#include "installationgroup.h"
#include "exchange/downloader.h"

#include "config/configuration.h"
#include "database/dbcontroller.h"
#include "database/safesqldatabase.h"
#include "database/settings.h"
#include "records/results/verdictcontext.h"

#include <QCoreApplication>

void App::create(QQmlContext* rootContext, const QString& version, CommandParser* parser)
{
    if (!m_app) {
        m_app = new App(rootContext, version, parser);
        m_app->m_verdictContext->install();
    }
}

void App::destroy()
{
    delete m_app;
    m_app = nullptr;
    // No controller is left to hold a built-in account as its current user.
    releaseStaticUsers();
}

bool App::prepareDatabase()
{
    DbController controller(m_parser && m_parser->exist(CommandParser::RESET_RESTORER_PASSWORD));
    m_databasePrepared = controller.viewDatabase();
    m_databaseVersionAccepted = false;
    m_restorerResetFailed = controller.restorerResetFailed();
    if (!m_databasePrepared) {
        // Without the configuration there is no database password: superuser rights are not the fix.
        if (Configuration::unreadable()) {
            const QString user = qEnvironmentVariable("USER");
            setError(tr("The user %1 may not read %2. Add the user to the group %3: %4, then log out and "
                        "log in again.")
                         .arg(user, Configuration::path(), installationgroup::name(),
                              installationgroup::joinCommand(user)));
        } else {
            setError(tr("Run application with superuser rigths: sudo talvomera-laptop"));
        }
        return false;
    }
    if (DbController::isRootRights()) {
        // An upgrade chain that stopped short of an accepted version has not updated the database.
        m_databaseVersionAccepted = compatibleDbVersion();
        if (!m_databaseVersionAccepted) {
            setError(tr("Current databse version is incompatible."));
            return false;
        }
        setError(tr("Database updated."));
        setError(tr("Run application without superuser rigths"));
        // Run through sudo by a user who cannot start it otherwise: say how that user can.
        const QString invoker = qEnvironmentVariable("SUDO_USER");
        if (!invoker.isEmpty() && invoker != QLatin1String("root") && !installationgroup::hasMember(invoker))
            setError(tr("To run it as %1, add that user to the group %2 once: %3, then log out and log in again.")
                         .arg(invoker, installationgroup::name(), installationgroup::joinCommand(invoker)));
        return false;
    }
    return true;
}

int App::preparationExitCode() const
{
    // A configuration file given with the option must have been taken: a script cannot read the
    // error band.
    const bool downloadFailed = m_downloader && m_downloader->failed();
    return m_databaseVersionAccepted && !m_restorerResetFailed && !downloadFailed ? 0 : 1;
}

void App::waitForExchanges()
{
    // A worker's finish ends its thread by itself; what it reported waits in this thread's queue.
    m_downloadThread.wait();
    m_uploadThread.wait();
    if (thread() == QThread::currentThread())
        QCoreApplication::sendPostedEvents(this);
}

bool App::compatibleDbVersion()
{
    const Version stored(m_settings ? m_settings->databaseVersion() : QStringLiteral("0.0"));
    for (const Version& accepted : qAsConst(m_compatibleDbVersions)) {
        if (stored == accepted)
            return true;
    }
    return false;
}

void App::initialize()
{
    setLock(false);
    setProgress(false);
    setPowerButton(true);
    setCloseButton(true);

    if (!prepareDatabase())
        return;
    if (!SafeSqlDatabase::_main_db->isOpen())
        SafeSqlDatabase::_main_db->openLocal();
    if (!SafeSqlDatabase::_main_db->isOpen())
        return;

    setLanguage(m_settings->language());
    setLog(tr("Application is run. Version: ") + m_version + QLatin1Char('.'), Log::INFORMATION);
    m_databaseVersionAccepted = compatibleDbVersion();
    if (m_databaseVersionAccepted)
        showAuthorization();
    else
        setError(tr("Current databse version is incompatible."));
}
