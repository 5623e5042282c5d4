// Construction, wiring and destruction of the controller, and the list properties.
#include "app.h"

#include "commandparser.h"
#include "database/safesqldatabase.h"
#include "database/settings.h"
#include "database/user.h"
#include "diagnostic/diagnostic.h"
#include "diagnostic/viewer.h"
#include "exchange/downloader.h"
#include "kit/icase.h"
#include "qml/filedialogstate.h"
#include "question.h"
#include "records/algorithm/check.h"
#include "records/network/object.h"
#include "records/network/objectline.h"
#include "records/results/verdictcontext.h"

#include <QQmlContext>
#include <QQmlEngine>

// Builds the controller that QML talks to, ties its components to it and takes them down again.
// The full constructor creates the settings first, since the other components are built with them,
// routes component signals into the controller's slots, and publishes the objects to QML last. The
// destructor runs the other way round from the kit: timer and device go first, then the exchange
// workers, and only then the settings they were built with. The list getters at the end wrap the
// record lists for the QML pages.
App* App::m_app = nullptr;
QList<Version> App::m_compatibleDbVersions{Version(QStringLiteral("1.6"))};

App::App()
{
    // Each start allows 25 s (25000 ms) and fires at most once. Only the full constructor connects
    // the timeout, so an App built with no arguments has a timer that reaches no slot.
    m_deviceTimer.setInterval(25000);
    m_deviceTimer.setSingleShot(true);
}

App::App(QQmlContext* context, const QString& version, CommandParser* parser)
    : App()
{
    // Comes before the connections because a queued signal can only be delivered once its argument
    // types are registered; the exchange workers send Log::Types across threads.
    registerTypes();
    m_context = context;
    m_version = version;
    m_parser = parser;

    connect(SafeSqlDatabase::_main_db, &SafeSqlDatabase::errorHappend, this, &App::setError);

    m_settings = new Settings(this);
    connect(m_settings, &Settings::errorHappend, this, &App::setError);
    // setLog has two overloads, so the address alone would be ambiguous; qOverload picks the one
    // taking a type.
    connect(m_settings, &Settings::logged, this, qOverload<const QString&, Log::Types>(&App::setLog));
    m_verdictContext = new VerdictContext(m_settings, this);
    connect(m_verdictContext, &VerdictContext::equipmentMissing, this, &App::setError);

    connect(&m_laptop, &Laptop::wifiStateChanged, this, &App::finishWifi);
    connect(&m_laptop, &Laptop::lockChanged, this, &App::setLock);
    connect(&m_laptop, &Laptop::errorHappend, this, &App::setError);

    m_diagnostic = new Diagnostic(m_settings, this);
    connect(m_diagnostic, &Diagnostic::errorHappend, this, &App::setError);
    connect(m_diagnostic, &Diagnostic::equipmentMissing, this, &App::setError);
    connect(m_diagnostic, &Diagnostic::logged, this, qOverload<const QString&, Log::Types>(&App::setLog));
    connect(m_diagnostic, &Diagnostic::stoped, this, &App::stopDiagnostic);
    // One busy signal drives both the lock and the progress display, so the two change together
    // for a run.
    connect(m_diagnostic, &Diagnostic::busyChanged, this, &App::setLock);
    connect(m_diagnostic, &Diagnostic::busyChanged, this, &App::setProgress);
    connectRunQuestions(m_diagnostic);

    m_viewer = new Viewer(m_settings, this);
    connect(m_viewer, &Viewer::errorHappend, this, &App::setError);
    connect(m_viewer, &Viewer::equipmentMissing, this, &App::setError);
    connect(m_viewer, &Viewer::logged, this, qOverload<const QString&, Log::Types>(&App::setLog));

    // The worker gets m_settings here, so the settings must already exist. Its thread starts only
    // when a download is requested.
    wireDownloader();
    wireUploader();

    connect(&m_deviceTimer, &QTimer::timeout, this, &App::deviceUndetected);

    qmlRegisterType<App>("App", 1, 0, "App");
    // Context properties take the pointer values as they are now; called earlier, this would
    // publish null for components not yet created.
    publishContext();
}

App::~App()
{
    // Silenced before the device goes, so a late timeout cannot call deviceUndetected during
    // teardown.
    m_deviceTimer.stop();
    disconnect(&m_deviceTimer, nullptr, this, nullptr);
    if (m_device) {
        m_reconnectQuestionArmed = false; // nobody is left to answer it
        if (m_device->isConnect())
            m_device->breakConnection();
        destroyDevice();
    }
    disconnect(&m_laptop, nullptr, this, nullptr);

    // A download still running when the window closed writes its activity-log rows first.
    waitForExchanges();
    // Must precede deleting the settings, because both workers hold that pointer.
    stopExchanges();
    if (m_settings) {
        // Disconnecting first keeps signals emitted during deletion out of a half-dismantled
        // controller. Deleting a child also removes it from its parent, so QObject's destructor
        // does not delete it again.
        disconnect(m_settings, nullptr, this, nullptr);
        delete m_settings;
        m_settings = nullptr;
    }
    if (m_diagnostic) {
        disconnect(m_diagnostic, nullptr, this, nullptr);
        delete m_diagnostic;
        m_diagnostic = nullptr;
    }
    if (m_viewer) {
        disconnect(m_viewer, nullptr, this, nullptr);
        delete m_viewer;
        m_viewer = nullptr;
    }
    disconnect(SafeSqlDatabase::_main_db, nullptr, this, nullptr);
}

// The run is both sender and context object, so these connections end with it and the captured
// pointer cannot outlive it.
void App::connectRunQuestions(Diagnostic* run)
{
    connect(run, &Diagnostic::clearDataAsked, run,
            [run](const QString& question) { Question::show(question, run, &Diagnostic::confirmClearData); });
    connect(run, &Diagnostic::clearPrevDataAsked, run,
            [run](const QString& question) { Question::show(question, run, &Diagnostic::confirmClearPrevData); });
}

void App::registerTypes()
{
    qRegisterMetaType<Log::Types>("Log::Types");
    qRegisterMetaType<User::Group>("User::Group");
    qRegisterMetaType<uint32_t>("uint32_t");
    qRegisterMetaType<Object*>("Object*");
    qRegisterMetaType<ObjectLine*>("ObjectLine*");
    qRegisterMetaType<Check*>("Check*");
    qRegisterMetaType<User*>("User*");
    const QString reason = QStringLiteral("Not creatable as it is an enum type");
    qmlRegisterUncreatableType<User>("UserClass", 1, 0, "UserClass", reason);
    qmlRegisterUncreatableType<Log>("LogClass", 1, 0, "LogClass", reason);
    FileDialogState::registerTypes();
}

void App::publishContext()
{
    // Without a QML context there is nothing to publish to, and the rest of the construction still
    // stands.
    if (!m_context)
        return;
    m_context->setContextProperty(QStringLiteral("APP_VERSION"), m_version);
    m_context->setContextProperty(QStringLiteral("app"), this);
    m_context->setContextProperty(QStringLiteral("laptop"), &m_laptop);
    m_context->setContextProperty(QStringLiteral("settings"), m_settings);
    m_context->setContextProperty(QStringLiteral("diagnostic"), m_diagnostic);
    m_context->setContextProperty(QStringLiteral("dataViewer"), m_viewer);
    m_context->setContextProperty(QStringLiteral("downloader"), m_downloader);
    m_context->setContextProperty(QStringLiteral("debug"), false);
    m_context->setContextProperty(QStringLiteral("question"), Question::_message_viewer);
}

// The variant holds a copy of the list but the same record pointers. A page therefore sees added
// or removed records only after the property's change signal makes it read again; the other list
// getters work alike.
QVariant App::userListModel() const
{
    return QVariant::fromValue(m_users);
}

QVariant App::categoryListModel() const
{
    return QVariant::fromValue(m_categories);
}

QVariant App::objectListModel() const
{
    return QVariant::fromValue(m_objects);
}

QVariant App::testListModel() const
{
    return QVariant::fromValue(m_tests);
}

QVariant App::allTestListModel() const
{
    return QVariant::fromValue(m_allTests);
}

QVariant App::lineListModel() const
{
    return QVariant::fromValue(m_lines);
}

QVariant App::sampleListModel() const
{
    return QVariant::fromValue(m_samples);
}

QVariant App::logListModel() const
{
    return QVariant::fromValue(m_logs);
}
