// Login, logout, the kit's creation and its connection events.
#include "app.h"
#include "diagnostic/diagnostic.h"

#include "config/configuration.h"
#include "database/safesqldatabase.h"
#include "database/settings.h"
#include "database/user.h"
#include "kit/democase.h"
#include "kit/talvomera.h"
#include "question.h"

#include <QQmlContext>
#include <QRegularExpression>
#include <memory>
#include <vector>

// Holds plain pointers; builtInOwner() owns the objects. The list also tells built-in accounts
// from users loaded from the database: the code that frees a user first checks that it is not in
// here.
QList<User*> App::m_staticUsers;

namespace {

// Ties a configuration key to a group. The key "demo" reads its login from "accounts/demo_login"
// and its password digest from "accounts/demo_digest".
struct BuiltInAccount
{
    const char* key;
    User::Group group;
    const char* description;
};

const BuiltInAccount builtInAccounts[] = {
    {"developer", User::DEVELOPERS, "Пользователь завода изготовителя."},
    {"verificator", User::VERIFICATORS, "Поверитель метрологической части комплекса TALVO-mera."},
    {"demo", User::DEMOS, "Фиксированный пользователь для офф. лайн демонстрации комплекс TALVO-mera."},
};

/// Owns the built-in accounts that App::m_staticUsers lists: they go with the controller, or at
/// exit when no controller was made.
std::vector<std::unique_ptr<User>>& builtInOwner()
{
    // A function-local static is built on first use, so it is ready no matter in which order other
    // globals are initialised.
    static std::vector<std::unique_ptr<User>> owner;
    return owner;
}

} // namespace

// The plain pointers go before the objects they point to. Any pointer taken from staticUsers(),
// m_currentUser included, is dead afterwards; the next staticUsers() call builds new accounts.
void App::releaseStaticUsers()
{
    m_staticUsers.clear();
    builtInOwner().clear();
}

// Builds the accounts on the first call; an empty list means not built yet. Accounts without
// configuration are added as well, so the list does not stay empty and is not rebuilt on each
// call.
const QList<User*>& App::staticUsers()
{
    if (m_staticUsers.isEmpty()) {
        // Accepts exactly 32 lowercase hex digits, the text form of an MD5 digest. A digest
        // written in capitals does not match and makes the account unusable.
        static const QRegularExpression digest(QStringLiteral("^[0-9a-f]{32}$"));
        for (const BuiltInAccount& account : builtInAccounts) {
            const QString prefix = QStringLiteral("accounts/") + QLatin1String(account.key);
            const QString login = Configuration::value(prefix + QStringLiteral("_login"));
            QString pass = Configuration::value(prefix + QStringLiteral("_digest"));
            // An account without a login or a digest is not usable: a value that no MD5 digest
            // equals keeps it from logging in.
            if (login.isEmpty() || !digest.match(pass).hasMatch())
                pass = QStringLiteral("!unconfigured");
            builtInOwner().push_back(std::make_unique<User>(0, account.group, false, login, pass, QString(),
                                                            QString::fromUtf8(account.description)));
            // The pointer stays valid while the vector grows, because reallocation moves the
            // unique_ptr and not the User behind it.
            m_staticUsers << builtInOwner().back().get();
        }
    }
    return m_staticUsers;
}

// Only swaps the pointer and frees nothing. The previous user is released by unmountUser(), which
// login() calls first.
void App::setCurrentUser(User* user)
{
    if (m_currentUser == user)
        return;
    m_currentUser = user;
    emit currentUserChanged();
}

// Finds the account, checks the password, replaces the session, builds a kit suited to the group,
// opens the group's first page and then starts connecting. A failure up to the password check
// leaves the running session as it was.
void App::login(const QString& login, const QString& password)
{
    // Applies to the built-in accounts too, although their logins come from the configuration.
    if (!SafeSqlDatabase::_main_db->reachable()) {
        setError(tr("Database isn't connected."));
        return;
    }
    // Both sides are upper-cased, so "Demo" and "DEMO" name the same account. Built-in accounts
    // are tried first and win over a database user with the same login.
    const QString upper = login.toUpper();
    User* candidate = nullptr;
    for (User* account : staticUsers()) {
        // Unconfigured accounts can have an empty login; skipping them keeps an empty input from
        // picking one.
        if (!account->login().isEmpty() && account->login().toUpper() == upper) {
            candidate = account;
            break;
        }
    }
    if (!candidate)
        candidate = User::selectByLogin(upper, this);
    if (!candidate || !User::passwordCorrect(candidate, password)) {
        // A database user was loaded for this attempt alone and has to be freed. A built-in
        // account belongs to builtInOwner() and must survive.
        if (candidate && !m_staticUsers.contains(candidate))
            delete candidate;
        setError(tr("Login or password is incorrect."));
        return;
    }

    unmountUser();
    setCurrentUser(candidate);
    setLog(tr("Authorization passed: ") + candidate->login() + QLatin1Char('.'), Log::INFORMATION);
    setBackButton(true);
    if (m_device)
        destroyDevice();
    // Must follow setCurrentUser(), because the group of the current user decides which kit class
    // is created. The old kit is destroyed just before, since createDevice() overwrites m_device
    // without freeing it.
    createDevice();
    // Lock and progress stay on until deviceConnect() or deviceDisconnect() clears them.
    setLock(true);
    setProgress(true);

    switch (candidate->group()) {
    case User::TESTERS:
    case User::CONSTRUCTORS:
    case User::SUPERVISORS:
    case User::DEMOS:
    case User::DEVELOPERS:
        selectCategory(0);
        showCategories();
        setPowerButton(false);
        setMenuButton(true);
        setCloseButton(false);
        break;
    case User::RESTORERS:
        showDownload();
        break;
    case User::VERIFICATORS:
        showDeviceInfo();
        break;
    default:
        setError(tr("Denied access to log in."));
        unmountUser();
        break;
    }

    // Comes after the page is chosen, because a kit that fails at once brings up the reconnect
    // question during this call.
    connectDevice();
}

void App::unmountUser()
{
    User* user = m_currentUser;
    // The pointer is cleared and the change announced before the delete, so no handler of the
    // signal can reach a freed user through m_currentUser.
    setCurrentUser(nullptr);
    if (user && !m_staticUsers.contains(user))
        delete user;
}

void App::logout()
{
    setLog(tr("Session finished."), Log::INFORMATION);
    // The user is gone and the lock set before the authorization page appears, so nothing
    // done on that page can meet a half-ended session.
    unmountUser();
    setLock(true);
    setProgress(true);
    // Has to precede the disconnection below; otherwise deviceDisconnect() would offer to
    // reconnect after a deliberate logout.
    m_reconnectQuestionArmed = false;
    setBackButton(false);
    setPowerButton(true);
    setCloseButton(true);
    setMenuButton(false);
    showAuthorization();
    // A connected kit reaches deviceDisconnect() through its `disconnected` signal. Without a
    // connection it is called directly, or the lock set above would remain.
    if (m_device && m_device->isConnect())
        m_device->breakConnection();
    else
        deviceDisconnect();
    // QML loses its access to the kit, but the object itself lives on in m_device until the next
    // login destroys it.
    if (m_context) {
        if (!m_context->contextProperty(QStringLiteral("demodevice")).isNull())
            m_context->setContextProperty(QStringLiteral("demodevice"), QVariant::fromValue<QObject*>(nullptr));
        m_context->setContextProperty(QStringLiteral("device"), QVariant::fromValue<QObject*>(nullptr));
    }
}

// Demo users and restorers get the DemoCase, everyone else, including no user at all, a Talvomera.
// Signals are wired before connectDevice() runs, so an answer given at once is not missed.
void App::createDevice()
{
    const User::Group group = m_currentUser ? m_currentUser->group() : User::UNKNOWN;
    if (group == User::DEMOS || group == User::RESTORERS) {
        auto* demo = new DemoCase;
        connect(demo, &DemoCase::panelVisibleChanged, this, &App::setDemoDevicePanelVisible);
        if (m_context)
            m_context->setContextProperty(QStringLiteral("demodevice"), demo);
        m_device = demo;
    } else {
        m_device = new Talvomera(m_settings ? m_settings->deviceMac() : QString());
    }
    connect(m_device, &iCase::errorHappend, this, &App::setError);
    connect(m_device, &iCase::connected, this, &App::deviceConnect);
    connect(m_device, &iCase::disconnected, this, &App::deviceDisconnect);
    connect(m_device, &iCase::batteryStateChanged, this, &App::setDeviceBatteryStateChanged);
    connect(m_device, &iCase::valueChanged, this, &App::setDeviceValue);
    m_diagnostic->setDevice(m_device);
    if (m_context)
        m_context->setContextProperty(QStringLiteral("device"), m_device);
    m_reconnectQuestionArmed = true;
}

void App::destroyDevice()
{
    if (!m_device)
        return;
    if (auto* demo = qobject_cast<DemoCase*>(m_device)) {
        disconnect(demo, &DemoCase::panelVisibleChanged, this, &App::setDemoDevicePanelVisible);
        if (m_context)
            m_context->setContextProperty(QStringLiteral("demodevice"), QVariant::fromValue<QObject*>(nullptr));
    }
    // The null arguments are wildcards: every connection from the kit to App is cut. A signal sent
    // while the kit is being deleted then cannot start deviceDisconnect() and its question.
    disconnect(m_device, nullptr, this, nullptr);
    if (m_context)
        m_context->setContextProperty(QStringLiteral("device"), QVariant::fromValue<QObject*>(nullptr));
    delete m_device;
    m_device = nullptr;
}

void App::deviceConnect()
{
    m_deviceTimer.stop();
    setLock(false);
    setProgress(false);
    setDeviceBatteryVisible(true);
    setLog(tr("Device is connected."), Log::INFORMATION);
    m_device->setBatteryNotification(true);
    m_device->setValueNotification(true);
}

// Reached from the kit's signal, from a timeout, from logout() and from a failed connectDevice(),
// so it must not assume that m_device exists.
void App::deviceDisconnect()
{
    setLock(false);
    setProgress(false);
    setDeviceBatteryVisible(false);
    setLog(tr("Device is disconnected."), Log::WARNING);
    if (m_reconnectQuestionArmed)
        Question::show(tr("Device is disconnected. Reconnect?"), this, &App::reconnectAnswer);
}

void App::deviceUndetected()
{
    if (m_device)
        m_device->breakConnection();
    deviceDisconnect();
}

void App::reconnectAnswer(bool confirm)
{
    if (!confirm) {
        // Declining silences the question for later disconnections too, until createDevice() arms
        // it again.
        m_reconnectQuestionArmed = false;
        return;
    }
    setLock(true);
    setProgress(true);
    if (m_device)
        connectDevice();
    else
        m_deviceTimer.start();
}

// m_device must not be null: login() has just created it and reconnectAnswer() checks it.
void App::connectDevice()
{
    // Started before connect(), because a kit may report `connected` during that call, and
    // deviceConnect() then stops the timer. Started afterwards, it would run against a kit already
    // connected. A timer found stopped below means the answer has come.
    m_deviceTimer.start();
    m_device->connect();
    // Only a kit that is connecting or connected can still report `connected`; waiting out the
    // timer for any other would only keep the screen locked.
    if (m_deviceTimer.isActive() && !m_device->isConnect()) {
        m_deviceTimer.stop();
        deviceDisconnect();
    }
}
