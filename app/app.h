#pragma once

#include "database/log.h"
#include "database/version.h"
#include "externaltools.h"
#include "kit/laptop.h"
#include "upgradeworker.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QThread>
#include <QTimer>
#include <QTranslator>
#include <QVariant>

class Category;
class Check;
class CommandParser;
class Diagnostic;
class Downloader;
class iCase;
class Log;
class Object;
class ObjectLine;
class Sample;
class Test;
class QQmlContext;
class Settings;
class Updater;
class Uploader;
class User;
class VerdictContext;
class Viewer;

/// The one controller that the QML interface talks to: owns the working components, turns their
/// reports into signals for the window (error band, activity log, status lines, busy lock, header,
/// page) and drives start-up and shutdown. Its implementation is split by concern over the
/// app_*.cpp files.
class QQuickWindow;

class App : public QObject
{
    Q_OBJECT
    /// Lists of record objects behind the list pages.
    Q_PROPERTY(QVariant userListModel READ userListModel NOTIFY userListModelChanged)
    Q_PROPERTY(QVariant categoryListModel READ categoryListModel NOTIFY categoryListModelChanged)
    Q_PROPERTY(QVariant objectListModel READ objectListModel NOTIFY objectListModelChanged)
    Q_PROPERTY(QVariant testListModel READ testListModel NOTIFY testListModelChanged)
    Q_PROPERTY(QVariant allTestListModel READ allTestListModel NOTIFY allTestListModelChanged)
    Q_PROPERTY(QVariant lineListModel READ lineListModel NOTIFY lineListModelChanged)
    Q_PROPERTY(QVariant sampleListModel READ sampleListModel NOTIFY sampleListModelChanged)
    Q_PROPERTY(QVariant logListModel READ logListModel NOTIFY logListModelChanged)
    /// The logged-in user, null before login; changes at login and logout.
    Q_PROPERTY(User* currentUser READ currentUser NOTIFY currentUserChanged)
    /// Name ordering of the category and object lists.
    Q_PROPERTY(Sort sort READ sort WRITE setSort NOTIFY sortChanged)
    /// The language the interface shows ("en", "ru", "by", "ua"); empty until one is applied.
    Q_PROPERTY(QString shownLanguage READ shownLanguage NOTIFY languageChanged)
    /// From the password entry of an upgrade until it has ended: the header's "Update" is off.
    Q_PROPERTY(bool updating READ updating NOTIFY updatingChanged)
    /// Why the newer version the hint shows cannot be installed from here; empty when it can.
    Q_PROPERTY(QString updateRefusal READ updateRefusal NOTIFY updateRefusalChanged)
public:
    enum Sort {
        SortNo = 0,
        SortAsc = 1,
        SortDesc = 2,
    };
    Q_ENUM(Sort)

    /// Only the by-value members; for the QML type registration and for bare worker objects.
    App();
    App(QQmlContext* context, const QString& version, CommandParser* parser);
    ~App() override;

    static App* m_app;
    static QList<Version> m_compatibleDbVersions;

    static void create(QQmlContext* rootContext, const QString& version, CommandParser* parser);
    static void destroy();
    /// Puts the run's Back questions to the yes/no dialog, with the run as their receiver.
    static void connectRunQuestions(Diagnostic* run);

    void initialize();
    bool prepareDatabase();
    bool compatibleDbVersion();
    /// Whether the last initialize() prepared the local database (also when it then stopped
    /// because the program runs as root or the schema version is not accepted).
    bool databasePrepared() const { return m_databasePrepared; }
    /// The exit code of a run that skips the event loop ("-prepare-db", "-reset-restorer-password"):
    /// 0 only when the last initialize() found the schema at a version this program accepts and a
    /// requested reset of the service account worked.
    int preparationExitCode() const;
    /// Waits until the exchange threads have ended and delivers the reports (activity-log rows,
    /// errors, status lines) they queued for this object: for a run whose event loop is over or
    /// never starts.
    void waitForExchanges();

    static QList<User*> m_staticUsers;
    /// The three built-in accounts (developer, verifier, demonstration), logins and digests from
    /// the configuration; built on first use.
    static const QList<User*>& staticUsers();
    /// Frees the built-in accounts; the next staticUsers() builds them anew.
    static void releaseStaticUsers();

    Settings* settings() const { return m_settings; }
    iCase* device() const { return m_device; }
    /// The one diagnostic run object, published to QML as `diagnostic`.
    Diagnostic* diagnostic() const { return m_diagnostic; }
    Laptop* laptop() { return &m_laptop; }
    Downloader* downloader() const { return m_downloader; }
    Uploader* uploader() const { return m_uploader; }
    Viewer* viewer() const { return m_viewer; }
    QString currentPage() const { return m_currentPage; }

    Q_INVOKABLE bool isLock() const { return m_lock; }
    Q_INVOKABLE QString language() const;
    Q_INVOKABLE User* currentUser() const { return m_currentUser; }
    Q_INVOKABLE void setLanguage(const QString& language);
    QString shownLanguage() const { return m_shownLanguage; }
    Q_INVOKABLE void setTitle(const QString& text);
    Q_INVOKABLE void setSubtitle(const QString& text);
    Q_INVOKABLE void setComment(const QString& text);
    Q_INVOKABLE void hideWindow();
    Q_INVOKABLE void poweroffLaptop();

    // Login, logout and the kit.
    Q_INVOKABLE void login(const QString& login, const QString& password);
    void logout();
    void unmountUser();
    void createDevice();
    /// Starts connecting the kit under the kit timer; an attempt that cannot even start (an address
    /// or access code the kit driver refuses, no Bluetooth adapter) ends at once as a disconnection.
    void connectDevice();
    void destroyDevice();

    // Pages and navigation.
    Q_INVOKABLE void showAuthorization();
    Q_INVOKABLE void showMenu();
    Q_INVOKABLE bool showSettings();
    Q_INVOKABLE bool showDeviceInfo();
    Q_INVOKABLE bool showDownload();
    Q_INVOKABLE void menu();
    Q_INVOKABLE void back();
    void leaveMenu();
    void leaveDeviceInfo();
    /// The settings page tells whether its form holds values the store refused; going back then
    /// asks before those values are dropped.
    Q_INVOKABLE void setSettingsFormRefused(bool refused) { m_settingsFormRefused = refused; }
    void leaveSettings(bool leave);
    void configureMenu(User* user);
    void configureSettings(User* user);

    // Lists and selections.
    Q_INVOKABLE void selectCategory(uint categoryId);
    Q_INVOKABLE void selectObject(uint objectId);
    Q_INVOKABLE void selectLine(uint lineId);
    Q_INVOKABLE void selectTest(uint testId);
    Q_INVOKABLE void selectCheck(uint checkId);
    Q_INVOKABLE bool showCategories();
    Q_INVOKABLE bool showObjects();
    Q_INVOKABLE bool showTests();
    Q_INVOKABLE bool showAllTests();
    Q_INVOKABLE bool showChecks();
    Q_INVOKABLE bool showLines();
    // Diagnostic runs, assistants and test removal.
    Q_INVOKABLE void runDiagnostic();
    Q_INVOKABLE bool showAssistant();
    Q_INVOKABLE void addAssistant(const QString& login, const QString& pass);
    Q_INVOKABLE bool showDiagnostic();
    Q_INVOKABLE bool showCheckData();
    Q_INVOKABLE void removeTest(uint testId);

    bool selectCategories();
    bool selectObjects();
    void freeTest(Test* test);
    void freeCheck(Check* check);
    void setUserListModel(QList<User*>& list);
    void setCategoryListModel(QList<Category*>& list);
    void setObjectListModel(QList<Object*>& list);
    void setTestListModel(QList<Test*>& list);
    void setAllTestListModel(QList<Test*>& list);
    void setLineListModel(QList<ObjectLine*>& list);
    void setSampleListModel(QList<Sample*>& list);
    void setLogListModel(QList<Log*>& list);

    Category* selectedCategory() const { return m_category; }
    Object* selectedObject() const { return m_object; }
    ObjectLine* selectedLine() const { return m_line; }
    Test* selectedTest() const { return m_allTestsMode ? m_allTestsTest : m_test; }
    Check* selectedCheck() const { return m_allTestsMode ? m_allTestsCheck : m_check; }

    /// Starts a configuration download in the download thread: from the file at the URL
    /// `fileName` when `useFile`, else from the base station.
    Q_INVOKABLE void runDownload(bool useFile, const QString& fileName);
    Q_INVOKABLE void runDownload(bool useFile);
    Q_INVOKABLE bool showUpload();
    /// Starts a result upload in the upload thread: into a new data file in the folder at the URL
    /// `fileName` when `useFile`, else into the base station's database.
    Q_INVOKABLE void runUpload(bool useFile, const QString& fileName);
    Q_INVOKABLE void runUpload(bool useFile);

    void setBackButton(bool visible);
    void setMenuButton(bool visible);
    void setPowerButton(bool visible);
    void setCloseButton(bool visible);
    void setPage(const QString& page);

    QVariant userListModel() const;
    QVariant categoryListModel() const;
    QVariant objectListModel() const;
    QVariant testListModel() const;
    QVariant allTestListModel() const;
    QVariant lineListModel() const;
    QVariant sampleListModel() const;
    QVariant logListModel() const;

    Sort sort() const { return m_sort; }
    void setSort(Sort sort);

public slots:
    void setLock(bool state);
    void setProgress(bool state);
    void setError(const QString& text);
    void notify(const QString& text);
    void setLog(const QString& message, Log::Types type);
    void setLog(const QString& message);
    void setDeviceBatteryVisible(bool visible);
    void setLaptopBattreryVisible(bool visible);
    void setDemoDevicePanelVisible(bool visible);
    void setDeviceBatteryStateChanged(float level, float voltage, float current, float temperature, bool charge);
    void setDeviceValue(uchar index, float value, uint time, bool reliable);
    void poweroffConfirm(bool confirm);
    void finishWifi(bool state);
    void reconnectAnswer(bool confirm);
    void stopDiagnostic();
    void stopDiagnostics(bool allowed);
    void confirmTestRemoving(bool allowed);
    void deviceConnect();
    void deviceDisconnect();
    void deviceUndetected();

signals:
    void languageChanged();
    void errorHappend(QString text);
    void lockChanged(bool state);
    void titleChanged(QString text);
    void subtitleChanged(QString text);
    void commentChanged(QString text);
    void pageChanged(QString page);
    void progressChanged(bool visible);
    void notified(QString text);
    void loadProgressChanged(double percent);
    void windowHid();
    void backButtonVisibleChanged(bool visible);
    void sortButtonVisibleChanged(bool visible);
    void menuButtonVisibleChanged(bool visible);
    void powerButtonVisibleChanged(bool visible);
    void closeButtonVisibleChanged(bool visible);
    void laptopBatteryVisibleChanged(bool visible);
    void deviceBatteryVisibleChanged(bool visible);
    void demoDevicePanelVisibleChanged(bool visible);
    void deviceBatteryStateChanged(float level, float voltage, float current, float temperature, bool charge);
    void deviceValueChanged(uchar index, float value, uint time, bool reliable);
    void userListModelChanged();
    void categoryListModelChanged();
    void objectListModelChanged();
    void testListModelChanged();
    void allTestListModelChanged();
    void lineListModelChanged();
    void sampleListModelChanged();
    void logListModelChanged();
    void sortChanged();
    void currentUserChanged();
    void menuConfigurated(bool showWifi, bool showAllTests, bool showUpload, bool showDownload, bool showSettings,
                          bool showDeviceInfo, bool showLogs, bool showPowerOff, bool showCloseSoftware,
                          bool showHideSoftware);
    void settingsConfigurated(bool showAll);

private:
    void registerTypes();
    void wireDownloader();
    void wireUploader();
    /// Lets each exchange thread end its run, then deletes its worker.
    void stopExchanges();
    /// After a download, the authorization page (when shown) gets its status lines anew.
    void refreshAuthorizationStatus();
    /// The status lines of the authorization page for an open local database, read afresh.
    void notifyAuthorizationStatus();
    void publishContext();
    /// Every user of the local table except those of the given groups, children of the controller.
    QList<User*> loadUsersExcept(const QList<quint32>& groups);
    /// The users the authorization page lists: everyone but assistants, restorers and approvers.
    void loadAuthorizationUsers();
    /// Hands the end time of the test in the test slot to the run's writer, after the run's rows;
    /// a failure reaches the error band. False without a test.
    bool writeTestEndTime();
    /// Removes the record with `id` from one of the test lists; whether it held one.
    bool dropTestFromList(QList<QObject*>& list, quint32 id);
    void setCurrentUser(User* user);
    /// The category's and the object's names joined by " > ".
    QString objectTitle() const;
    /// The test's line name, " - " and its start time.
    static QString runLine(Test* test);
    template <class Record>
    void replaceList(QList<QObject*>& held, QList<Record*>& list);

    CommandParser* m_parser = nullptr;
    QString m_version;
    bool m_lock = false;
    QString m_currentPage;
    QString m_menuFromPage;
    QQmlContext* m_context = nullptr;
    QTranslator m_translator;
    QString m_shownLanguage;
    Settings* m_settings = nullptr;
    /// The samples' verdicts read the settings and report missing equipment through it.
    VerdictContext* m_verdictContext = nullptr;
    Viewer* m_viewer = nullptr;
    Laptop m_laptop;
    iCase* m_device = nullptr;
    Diagnostic* m_diagnostic = nullptr;
    Downloader* m_downloader = nullptr;
    QThread m_downloadThread;
    Uploader* m_uploader = nullptr;
    QThread m_uploadThread;
    User* m_currentUser = nullptr;
    Category* m_category = nullptr;
    Object* m_object = nullptr;
    ObjectLine* m_line = nullptr;
    Check* m_check = nullptr;
    Test* m_test = nullptr;
    Test* m_allTestsTest = nullptr;
    Check* m_allTestsCheck = nullptr;
    quint32 m_assistantsLoggedIn = 0;
    quint32 m_testWaitingRemoval = 0;
    bool m_reconnectQuestionArmed = false;
    QTimer m_deviceTimer;
    // Record lists behind the list properties; the records are children of the controller.
    QList<QObject*> m_users;
    QList<QObject*> m_categories;
    QList<QObject*> m_objects;
    QList<QObject*> m_tests;
    QList<QObject*> m_allTests;
    QList<QObject*> m_lines;
    QList<QObject*> m_samples;
    QList<QObject*> m_logs;
    bool m_allTestsMode = false;
    bool m_settingsFormRefused = false;
    Sort m_sort = SortNo;

    bool m_databasePrepared = false;
    bool m_databaseVersionAccepted = false;
    bool m_restorerResetFailed = false;

    // ---- Log view and export (app_logs.cpp) ----
public:
    /// Fills the user filter with "(all)" and every user, then shows the Logs page.
    Q_INVOKABLE bool showLogs();
    /// The log rows of `user` (a login; "(all)" or an unknown login: everyone) and `type` (above 2:
    /// every type) stamped from `fromDate` to `toDate` ("dd.MM.yyyy hh:mm", both included).
    Q_INVOKABLE void sortLogs(uchar type, const QString& user, const QString& fromDate, const QString& toDate);
    /// Whether `text` is a time the log filter reads ("dd.MM.yyyy hh:mm", a real date and time).
    Q_INVOKABLE bool isLogTime(const QString& text) const { return validLogTime(text); }
    static bool validLogTime(const QString& text);
    /// Writes the rows sortLogs would list to "Logs_<serial>_<time>.xlsx" in the folder `fileName` (a URL).
    Q_INVOKABLE void uploadLogs(uchar type, const QString& user, const QString& fromDate, const QString& toDate,
                                const QString& fileName);

private:
    QList<Log*> selectLogs(uchar type, const QString& user, const QString& fromDate, const QString& toDate,
                           QObject* parent);

    // ---- Database dump, update check and self-upgrade (app_dump.cpp, app_update.cpp) ----
public:
    /// The programs, dialogs and trust of the dump and the upgrade; tests replace them.
    ExternalTools& externalTools() { return m_externalTools; }
    /// Asks the upload page for the dump's file through dumpFileRequested(); its answer comes back
    /// through saveDumpFile().
    Q_INVOKABLE void uploadDumpFile();
    /// Dumps the local database with mysqldump, in a thread of its own, into the file chosen in the
    /// page's save dialog (a path or a "file:" address; empty when the dialog was cancelled).
    Q_INVOKABLE void saveDumpFile(const QString& filePath);
    /// Starts looking for a newer version in the update server's package index; the hint is shown
    /// or hidden when the index answers or is given up on, and an earlier check still waiting is dropped.
    void checkAvailableUpdated();
    /// Holds update checks back until the window has drawn its first frame: the page is what the
    /// user waits for, and the network and TLS libraries the check loads would delay it.
    void deferUpdateCheckUntilShown(QQuickWindow* window);
    /// Holds update checks back until deferUpdateCheckUntilShown() names the window, for a first
    /// page shown before the window is made.
    void holdUpdateCheck() { m_updateCheckDeferred = true; }
    /// Asks for the sudo password and upgrades the package in a terminal; restarts the program when
    /// the offered version got installed, else says in the error band why not. Does nothing while
    /// an upgrade runs.
    Q_INVOKABLE void updateApp();
    bool updating() const { return m_updating; }
    QString updateRefusal() const { return m_updateRefusal; }

public slots:
    void handleUploadDumpStarted(const QString& filePath);
    void handleUploadingDumpFinished();
    void handleErrorOcurred(int exitCode, const QString& errorString);
    /// The dump ended without an exit code of mysqldump's: it did not start, crashed or was lost.
    void handleUploadDumpFailed(const QString& reason);
    void handleUpdatingStarted();
    /// Restarts the program after an upgrade that installed the offered version; otherwise says why not.
    void handleUpdatingFinished(const UpgradeResult& result);

signals:
    void dumpUploadingStateChanged(bool uploading);
    /// The dump's save dialog is to open with this title, proposed file and name filter.
    void dumpFileRequested(QString title, QString proposedPath, QString nameFilter);
    void availableUpdatesHintVisibleChanged(bool visible, QString version);
    void updatingChanged(bool updating);
    void updateRefusalChanged(QString refusal);

private:
    void showUpdateHint(bool available, const QString& version);
    void setUpdating(bool updating);
    /// Starts the installed program anew and quits.
    void restart();

    ExternalTools m_externalTools;
    /// The update check waiting for its answer, if any.
    QPointer<Updater> m_updater;
    /// While a window is still to draw its first frame: whether a check waits for it.
    bool m_updateCheckDeferred = false;
    bool m_updateCheckWaiting = false;
    /// The version the hint offers; empty while it offers none.
    QString m_offeredVersion;
    QString m_updateRefusal;
    bool m_updating = false;
};
