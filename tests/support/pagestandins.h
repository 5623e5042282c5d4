#pragma once

#include "app/app.h"
#include "database/settings.h"
#include "database/settingsform.h"

#include <QList>
#include <QLocale>
#include <QObject>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <memory>

/// Recording stand-ins for the context objects the QML pages talk to, and a harness that loads
/// one page into a window. Every invokable a page calls is written to `calls` as
/// "name(arg, arg)" so a test can compare what the page asked for.
namespace pages {

/// Calls seen by all stand-ins of one test, in order.
class CallLog
{
public:
    void record(const QString& name, const QVariantList& arguments = {});
    QStringList calls;
};

/// The controller `app` as the pages see it.
class AppStandIn : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariant userListModel MEMBER userList NOTIFY userListModelChanged)
    Q_PROPERTY(QVariant categoryListModel MEMBER categoryList NOTIFY categoryListModelChanged)
    Q_PROPERTY(QVariant objectListModel MEMBER objectList NOTIFY objectListModelChanged)
    Q_PROPERTY(QVariant testListModel MEMBER testList NOTIFY testListModelChanged)
    Q_PROPERTY(QVariant allTestListModel MEMBER allTestList NOTIFY allTestListModelChanged)
    Q_PROPERTY(QVariant lineListModel MEMBER lineList NOTIFY lineListModelChanged)
    Q_PROPERTY(QVariant sampleListModel MEMBER sampleList NOTIFY sampleListModelChanged)
    Q_PROPERTY(QVariant logListModel MEMBER logList NOTIFY logListModelChanged)
    Q_PROPERTY(QVariant currentUser MEMBER currentUser NOTIFY currentUserChanged)
public:
    explicit AppStandIn(CallLog* log) : m_log(log) {}

    QVariant userList, categoryList, objectList, testList, allTestList, lineList, sampleList, logList;
    QVariant currentUser;
    bool lock = false;
    bool settingsFormRefused = false;

    Q_INVOKABLE bool isLock() const { return lock; }
    Q_INVOKABLE bool isLogTime(const QString& text) const { return App::validLogTime(text); }
    Q_INVOKABLE void login(const QVariant& a, const QVariant& b) { record("login", {a, b}); }
    Q_INVOKABLE void addAssistant(const QVariant& a, const QVariant& b) { record("addAssistant", {a, b}); }
    Q_INVOKABLE void showAllTests() { record("showAllTests"); }
    Q_INVOKABLE void showUpload() { record("showUpload"); }
    Q_INVOKABLE void showDownload() { record("showDownload"); }
    Q_INVOKABLE void showSettings() { record("showSettings"); }
    Q_INVOKABLE void showDeviceInfo() { record("showDeviceInfo"); }
    Q_INVOKABLE void showLogs() { record("showLogs"); }
    Q_INVOKABLE void poweroffLaptop() { record("poweroffLaptop"); }
    Q_INVOKABLE void hideWindow() { record("hideWindow"); }
    Q_INVOKABLE void selectCategory(const QVariant& id) { record("selectCategory", {id}); }
    Q_INVOKABLE void selectObject(const QVariant& id) { record("selectObject", {id}); }
    Q_INVOKABLE void selectLine(const QVariant& id) { record("selectLine", {id}); }
    Q_INVOKABLE void selectTest(const QVariant& id) { record("selectTest", {id}); }
    Q_INVOKABLE void selectCheck(const QVariant& id) { record("selectCheck", {id}); }
    Q_INVOKABLE void showObjects() { record("showObjects"); }
    Q_INVOKABLE void showTests() { record("showTests"); }
    Q_INVOKABLE void showLines() { record("showLines"); }
    Q_INVOKABLE void showChecks() { record("showChecks"); }
    Q_INVOKABLE void showCheckData() { record("showCheckData"); }
    Q_INVOKABLE void runDiagnostic() { record("runDiagnostic"); }
    Q_INVOKABLE void removeTest(const QVariant& id) { record("removeTest", {id}); }
    Q_INVOKABLE void setLanguage(const QVariant& code) { record("setLanguage", {code}); }
    Q_INVOKABLE void setTitle(const QVariant& text) { record("setTitle", {text}); }
    Q_INVOKABLE void setSubtitle(const QVariant& text) { record("setSubtitle", {text}); }
    Q_INVOKABLE void setComment(const QVariant& text) { record("setComment", {text}); }
    /// Kept, not logged: the settings page reports it with every save.
    Q_INVOKABLE void setSettingsFormRefused(bool refused) { settingsFormRefused = refused; }
    Q_INVOKABLE void sortLogs(const QVariant& type, const QVariant& user, const QVariant& from, const QVariant& to)
    {
        record("sortLogs", {type, user, from, to});
    }
    Q_INVOKABLE void uploadLogs(const QVariant& type, const QVariant& user, const QVariant& from, const QVariant& to,
                                const QVariant& folder)
    {
        record("uploadLogs", {type, user, from, to, folder});
    }
    Q_INVOKABLE void runDownload(const QVariant& viaFile, const QVariant& file = QVariant())
    {
        record("runDownload", file.isValid() ? QVariantList{viaFile, file} : QVariantList{viaFile});
    }
    Q_INVOKABLE void runUpload(const QVariant& viaFile, const QVariant& folder = QVariant())
    {
        record("runUpload", folder.isValid() ? QVariantList{viaFile, folder} : QVariantList{viaFile});
    }
    Q_INVOKABLE void uploadDumpFile() { record("uploadDumpFile"); }
    Q_INVOKABLE void saveDumpFile(const QVariant& path) { record("saveDumpFile", {path}); }

signals:
    void notified(QString text);
    void languageChanged();
    void loadProgressChanged(double percent);
    void menuConfigurated(bool showWifi, bool showAllTests, bool showUpload, bool showDownload, bool showSettings,
                          bool showDeviceInfo, bool showLogs, bool showPowerOff, bool showCloseSoftware,
                          bool showHideSoftware);
    void settingsConfigurated(bool showAll);
    void demoDevicePanelVisibleChanged(bool visible);
    void dumpFileRequested(QString title, QString proposedPath, QString nameFilter);
    void userListModelChanged();
    void categoryListModelChanged();
    void objectListModelChanged();
    void testListModelChanged();
    void allTestListModelChanged();
    void lineListModelChanged();
    void sampleListModelChanged();
    void logListModelChanged();
    void currentUserChanged();

private:
    void record(const QString& name, const QVariantList& arguments = {}) { m_log->record(name, arguments); }
    CallLog* m_log;
};

/// The settings store `settings`: answers from `values`, records every row a saved form writes.
class SettingsStandIn : public QObject
{
    Q_OBJECT
public:
    explicit SettingsStandIn(CallLog* log) : m_log(log) {}

    QVariantMap values;

    Q_INVOKABLE QVariant basestationIp() { return values.value("ip"); }
    Q_INVOKABLE QVariant language() { return values.value("language"); }
    Q_INVOKABLE QVariant deviceMac() { return values.value("mac"); }
    Q_INVOKABLE QVariant serial() { return values.value("serial"); }
    Q_INVOKABLE QVariant inputVolume() { return values.value("inputVolume"); }
    Q_INVOKABLE QVariant outputVolume() { return values.value("outputVolume"); }
    Q_INVOKABLE QVariant outputSensorsLimit() { return values.value("limit"); }
    Q_INVOKABLE QVariant sensorAccuracy(int index) { return values.value(QStringLiteral("accuracy%1").arg(index)); }
    Q_INVOKABLE QVariant sensorPrecision(int index) { return values.value(QStringLiteral("precision%1").arg(index)); }
    /// The store's own check of the form; a form it takes is recorded as one write per row.
    Q_INVOKABLE QVariantMap saveForm(const QVariantMap& texts)
    {
        const SettingsForm form(texts, QLocale());
        if (!form.isValid())
            return SettingsForm::result(false, form.invalidFields());
        for (const SettingsForm::Row& row : form.rows())
            m_log->record("write", {row.key, row.value});
        return SettingsForm::result(true);
    }

private:
    CallLog* m_log;
};

/// The current kit `device`, as far as the device page listens to it.
class KitStandIn : public QObject
{
    Q_OBJECT
signals:
    void infoChanged(QString boot_version, QString frmware_version, QString crc);
    void batteryStateChanged(float level, float voltage, float current, float temperature, bool charge);
    void valueChanged(uchar index, float value, uint time, bool reliable);
};

/// The diagnostic run `diagnostic`, as far as its page uses it.
class RunStandIn : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int stepIndex MEMBER stepIndex NOTIFY stepChanged)
    Q_PROPERTY(int stepCount MEMBER stepCount NOTIFY stepChanged)
    Q_PROPERTY(bool stepIsCheck MEMBER stepIsCheck NOTIFY stepChanged)
public:
    explicit RunStandIn(CallLog* log) : m_log(log) {}

    int stepIndex = 0;
    int stepCount = 1;
    bool stepIsCheck = false;

    Q_INVOKABLE void nextStep() { m_log->record("nextStep"); }
    Q_INVOKABLE void prevStep() { m_log->record("prevStep"); }
    Q_INVOKABLE void setResponse(const QVariant& id) { m_log->record("setResponse", {id}); }
    Q_INVOKABLE void setTracking(const QVariant& on) { m_log->record("setTracking", {on}); }

signals:
    void stepChanged();
    void instructionChanged(QString instruction);
    void nextVisibleChanged(bool visible);
    void answersVisibleChanged(bool visible);
    void answerAdded(quint32 id, QString answer);
    void diagramVisibleChanged(bool visible);
    void diagramDataAdded(float time, float value);
    void diagramScaleChanged(float minTime, float maxTime, float minValue, float maxValue);
    void diagramRefreshed();
    void diagramCleared();
    void limitsChanged(float lo, float hi);
    void minimumCheckChanged(QString loLimit, QString hiLimit, QString targetValue);
    void maximumCheckChanged(QString loLimit, QString hiLimit, QString targetValue);
    void valueCheckChanged(QString loLimit, QString hiLimit, QString targetValue);
    void tightnessCheckChanged();
    void minimumCheckUpdated(QString minValue);
    void maximumCheckUpdated(QString maxValue);
    void tightnessCheckUpdated(QString delta, QString expense);
    void valueCheckDataUpdated(QString minValue, QString maxValue);

private:
    CallLog* m_log;
};

/// The check replay `dataViewer`, as far as its page uses it.
class ReplayStandIn : public QObject
{
    Q_OBJECT
public:
    explicit ReplayStandIn(CallLog* log) : m_log(log) {}

    Q_INVOKABLE void setSourceScale() { m_log->record("setSourceScale"); }

signals:
    void answersVisibleChanged(bool visible);
    void answerAdded(QString answer);
    void diagramVisibleChanged(bool visible);
    void diagramDataAdded(float time, float value);
    void diagramScaleChanged(float minTime, float maxTime, float minValue, float maxValue);
    void diagramRefreshed();
    void diagramCleared();
    void limitsChanged(float lo, float hi);
    void minimumCheckChanged(QString loLimit, QString hiLimit, QString targetValue, QString minValue);
    void maximumCheckChanged(QString loLimit, QString hiLimit, QString targetValue, QString maxValue);
    void tightnessCheckChanged(QString delta, QString expense);
    void valueCheckChanged(QString loLimit, QString hiLimit, QString targetValue, QString minValue, QString maxValue);

private:
    CallLog* m_log;
};

/// The chart item, registered as CustomPlotItem of the module "CustomPlot" 1.0: records every call
/// into `chartLog()`.
class ChartStandIn : public QQuickItem
{
    Q_OBJECT
public:
    static CallLog*& chartLog();

    Q_INVOKABLE void initCustomPlot() { record("initCustomPlot"); }
    Q_INVOKABLE void addDataTrack() { record("addDataTrack"); }
    Q_INVOKABLE void addLoLimitTrack() { record("addLoLimitTrack"); }
    Q_INVOKABLE void addHiLimitTrack() { record("addHiLimitTrack"); }
    Q_INVOKABLE void addDataPoint(float x, float y) { record("addDataPoint", {x, y}); }
    Q_INVOKABLE void addLoLimitPoint(float x, float y) { record("addLoLimitPoint", {x, y}); }
    Q_INVOKABLE void addHiLimitPoint(float x, float y) { record("addHiLimitPoint", {x, y}); }
    Q_INVOKABLE void removeDataPoints() { record("removeDataPoints"); }
    Q_INVOKABLE void removeLoLimitPoints() { record("removeLoLimitPoints"); }
    Q_INVOKABLE void removeHiLimitPoints() { record("removeHiLimitPoints"); }
    Q_INVOKABLE void setRangeX(float min, float max) { record("setRangeX", {min, max}); }
    Q_INVOKABLE void setRangeY(float min, float max) { record("setRangeY", {min, max}); }
    Q_INVOKABLE void zoom(float scale) { record("zoom", {scale}); }
    Q_INVOKABLE void replot() { record("replot"); }
    Q_INVOKABLE void selectXAxes() { record("selectXAxes"); }
    Q_INVOKABLE void selectYAxes() { record("selectYAxes"); }
    Q_INVOKABLE void unselectAxes() { record("unselectAxes"); }

signals:
    void sceneManipulated();
    void selectionChanged(bool hide);

private:
    void record(const QString& name, const QVariantList& arguments = {});
};

/// Registers the enumerations of users and log rows ("UserClass", "LogClass") once per process,
/// as the controller does.
void registerRecordTypes();
/// Registers the chart stand-in once per process.
void registerChartStandIn();

/// Loads pages from the resources into one window and collects every QML warning on the way.
class PageHarness
{
public:
    PageHarness();
    ~PageHarness();

    QQmlEngine& engine() { return m_engine; }
    /// Sets a context property of the pages' context.
    void publish(const QString& name, QObject* object);
    void publish(const QString& name, const QVariant& value);
    /// Creates "qrc:/pages/<name>.qml" in the window, destroying the page shown before; null (with
    /// the component's errors in `warnings`) when it does not load.
    QQuickItem* load(const QString& name);
    QQuickItem* page() const { return m_page; }
    /// QML warnings since the last load.
    QStringList warnings() const;

private:
    QQmlEngine m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    QQuickItem* m_page = nullptr;
};

/// Every stand-in published into one harness: `app`, `settings`, `device`, `diagnostic`,
/// `dataViewer`, and the chart's calls in the same log.
struct StandIns
{
    StandIns();
    ~StandIns();

    CallLog log;
    AppStandIn app{&log};
    SettingsStandIn settings{&log};
    KitStandIn kit;
    RunStandIn run{&log};
    ReplayStandIn replay{&log};
    PageHarness harness;
};

/// The item named `name` anywhere in the visual tree below `root`, delegates included.
QQuickItem* findItem(QQuickItem* root, const QString& name);
/// Every item below `root` whose objectName starts with `prefix`, in tree order.
QList<QQuickItem*> findItems(QQuickItem* root, const QString& prefix);
/// Lays out every list view below `root` now, so their delegates exist.
void layoutLists(QQuickItem* root);
/// Emits the item's `clicked` signal, as a tap does.
bool tap(QObject* item);

} // namespace pages
