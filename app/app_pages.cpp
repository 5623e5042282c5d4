// The service pages, the menu and the header's back navigation.
#include "app.h"

#include "database/safesqldatabase.h"
#include "database/settings.h"
#include "database/user.h"
#include "exchange/downloader.h"
#include "kit/icase.h"
#include "question.h"

namespace {

// Turns a bare name into the address that setPage() takes, so "Menu" gives "qrc:/pages/Menu.qml".
// isPage() compares against the same form, exactly and with case.
QString pageAddress(const char* name)
{
    return QStringLiteral("qrc:/pages/") + QLatin1String(name) + QStringLiteral(".qml");
}

bool isPage(const QString& address, const char* name)
{
    return address == pageAddress(name);
}

} // namespace

void App::showAuthorization()
{
    // Read once, so the user list and the status messages below agree even if the connection
    // changes in between. The page is shown in either case.
    const bool open = SafeSqlDatabase::_main_db->isOpen();
    if (open)
        loadAuthorizationUsers();
    setTitle(tr("Authorization"));
    setSubtitle(QString());
    setComment(tr("Please enter your login and password"));
    setPage(pageAddress("Authorization"));

    if (open && m_settings) {
        notifyAuthorizationStatus();
    } else {
        notify(tr("Application version") + QStringLiteral(": ") + m_version);
        notify(tr("Database isn't connected"));
        setError(tr("System error, program stoped. Try to reboot or contact the developers."));
    }
    checkAvailableUpdated();
}

// Leaving a group out only hides it from the list. login() works from the typed login, and
// restorers can still enter.
void App::loadAuthorizationUsers()
{
    QList<User*> users = loadUsersExcept({User::ASSISTENTS, User::RESTORERS, User::APPROVERS});
    setUserListModel(users);
}

// Does not record where the user came from; menu() does. Returning here from Settings or Logs
// therefore keeps the page that leaveMenu() will reopen.
void App::showMenu()
{
    setMenuButton(false);
    setPage(pageAddress("Menu"));
    setTitle(tr("Menu"));
    setSubtitle(QString());
    setComment(QString());
    configureMenu(m_currentUser);
}

void App::configureMenu(User* user)
{
    const User::Group group = user ? user->group() : User::UNKNOWN;
    const bool tester = group == User::TESTERS;
    // The flags are positional and must keep the order of the signal's parameters. A tester gets
    // false in positions 4, 5, 7, 9 and 10, a verificator only in position 2, and with no user all
    // ten are true.
    emit menuConfigurated(true, group != User::VERIFICATORS, true, !tester, !tester, true, !tester, true, !tester,
                          !tester);
}

bool App::showSettings()
{
    if (!m_currentUser) {
        setError(tr("User is not descripted."));
        return false;
    }
    // Forgets a refusal from an earlier visit, which would otherwise make back() ask for
    // confirmation on an untouched form.
    m_settingsFormRefused = false;
    setPage(pageAddress("Settings"));
    configureSettings(m_currentUser);
    return true;
}

void App::configureSettings(User* user)
{
    emit settingsConfigurated(user && user->group() == User::DEVELOPERS);
}

bool App::showDeviceInfo()
{
    setPage(pageAddress("DeviceInfo"));
    setTitle(tr("Device info"));
    setSubtitle(QString());
    setComment(tr("Summary of the device"));
    if (m_device) {
        // Sensors 0, 1 and 2 are switched on before the information is read. leaveDeviceInfo()
        // switches off the same three, so the two loops must stay in step.
        for (uchar sensor = 0; sensor < 3; ++sensor)
            m_device->setPower(sensor, true);
        m_device->readInformation();
    }
    return true;
}

void App::leaveDeviceInfo()
{
    if (!m_device)
        return;
    for (uchar sensor = 0; sensor < 3; ++sensor)
        m_device->setPower(sensor, false);
}

void App::menu()
{
    // Has to be saved before showMenu() makes the menu the current page.
    m_menuFromPage = m_currentPage;
    showMenu();
}

// Reopens the page through its show method, which reloads its data. If the origin is none of these
// pages, only the menu button changes.
void App::leaveMenu()
{
    if (isPage(m_menuFromPage, "Categories"))
        showCategories();
    else if (isPage(m_menuFromPage, "Objects"))
        showObjects();
    else if (isPage(m_menuFromPage, "Tests"))
        showTests();
    else if (isPage(m_menuFromPage, "Checks"))
        showChecks();
    else if (isPage(m_menuFromPage, "Lines"))
        showLines();
    else if (isPage(m_menuFromPage, "Viewer"))
        showCheckData();
    // showMenu() turned the button off, and showCategories() and showObjects(), among others, do
    // not turn it on again.
    setMenuButton(true);
}

void App::leaveSettings(bool leave)
{
    // Also serves as the answer to the question in back(). The page check ignores an answer that
    // arrives when Settings is no longer open.
    if (!leave || !isPage(m_currentPage, "Settings"))
        return;
    m_settingsFormRefused = false;
    setLanguage(language());
    showMenu();
}

void App::back()
{
    if (!m_currentUser)
        return;
    // Groups that work with the page tree go on to the switch by page below; for the others going
    // back means ending the session.
    switch (m_currentUser->group()) {
    case User::VERIFICATORS:
        logout();
        leaveDeviceInfo();
        return;
    case User::TESTERS:
    case User::CONSTRUCTORS:
    case User::SUPERVISORS:
    case User::DEMOS:
    case User::DEVELOPERS:
        break;
    default:
        logout();
        return;
    }

    const QString page = m_currentPage;
    if (isPage(page, "Categories")) {
        logout();
    } else if (isPage(page, "Objects")) {
        showCategories();
    } else if (isPage(page, "Tests")) {
        showObjects();
    } else if (isPage(page, "Checks")) {
        // The Checks page is reached from two lists, and the mode tells which one to return to.
        if (m_allTestsMode)
            showAllTests();
        else
            showTests();
    } else if (isPage(page, "Lines") || isPage(page, "Assistant")) {
        showTests();
    } else if (isPage(page, "Viewer")) {
        showChecks();
    } else if (isPage(page, "Diagnostic")) {
        // Nothing stops yet: the run goes on while the question is open, and stopDiagnostics()
        // acts only on a yes.
        Question::show(tr("Are you sure you want to abort the diagnostic process?"), this, &App::stopDiagnostics);
    } else if (isPage(page, "Menu")) {
        leaveMenu();
    } else if (isPage(page, "DeviceInfo")) {
        showMenu();
        leaveDeviceInfo();
    } else if (isPage(page, "Settings")) {
        if (m_settingsFormRefused)
            Question::show(tr("The settings are not saved: the marked values are refused. Leave without saving?"),
                           tr("Leave"), tr("Stay"), this, &App::leaveSettings);
        else
            leaveSettings(true);
    } else if (isPage(page, "Download") || isPage(page, "Upload") || isPage(page, "Logs")) {
        showMenu();
    } else if (isPage(page, "AllTests")) {
        // From now on picks go to the normal slots again, so a test selected on the Tests page
        // lands in m_test.
        m_allTestsMode = false;
        showMenu();
    }
}
