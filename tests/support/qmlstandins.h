#pragma once

#include <QApplication>
#include <QObject>
#include <QTemporaryDir>
#include <QTest>
#include <QString>
#include <QStringList>
#include <QVariantList>

class QQmlApplicationEngine;
class QQmlEngine;
class QQuickItem;
class QQuickWindow;

/// Stand-in for the controller in interface tests: the signals the window and the components
/// listen to, and invokables that write down each call ("back", "menu", "setValue 1 5", ...).
class RecordingController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int sort READ sort WRITE setSort NOTIFY sortChanged)
    Q_PROPERTY(QString shownLanguage READ shownLanguage NOTIFY languageChanged)
    Q_PROPERTY(QVariant currentUser MEMBER currentUser CONSTANT)
    Q_PROPERTY(QVariantList userListModel MEMBER userListModel CONSTANT)
    Q_PROPERTY(QVariantList logListModel MEMBER logListModel CONSTANT)
    Q_PROPERTY(bool updating MEMBER updating NOTIFY updatingChanged)
    Q_PROPERTY(QString updateRefusal MEMBER updateRefusal NOTIFY updateRefusalChanged)
public:
    using QObject::QObject;

    Q_INVOKABLE bool isLock() const { return lock; }
    Q_INVOKABLE bool isLogTime(const QString& text) const;
    Q_INVOKABLE void back() { calls << QStringLiteral("back"); }
    Q_INVOKABLE void menu() { calls << QStringLiteral("menu"); }
    Q_INVOKABLE void poweroffLaptop() { calls << QStringLiteral("poweroffLaptop"); }
    Q_INVOKABLE void hideWindow() { calls << QStringLiteral("hideWindow"); }
    Q_INVOKABLE void updateApp() { calls << QStringLiteral("updateApp"); }
    // What the exchange and logs pages ask for.
    Q_INVOKABLE void runDownload(bool viaFile, const QString& file = QString());
    Q_INVOKABLE void runUpload(bool viaFile, const QString& folder = QString());
    Q_INVOKABLE void uploadDumpFile() { calls << QStringLiteral("uploadDumpFile"); }
    Q_INVOKABLE void saveDumpFile(const QString& path) { calls << QStringLiteral("saveDumpFile ") + path; }
    // What the settings page tells the header and the translator.
    Q_INVOKABLE void setTitle(const QString&) {}
    Q_INVOKABLE void setSubtitle(const QString&) {}
    Q_INVOKABLE void setComment(const QString&) {}
    Q_INVOKABLE void setLanguage(const QString& code) { calls << QStringLiteral("setLanguage ") + code; }
    QString shownLanguage() const { return language; }
    Q_INVOKABLE void setSettingsFormRefused(bool refused) { settingsFormRefused = refused; }
    Q_INVOKABLE void sortLogs(int type, const QString& user, const QString& from, const QString& to);
    Q_INVOKABLE void uploadLogs(int type, const QString& user, const QString& from, const QString& to,
                                const QString& folder);

    int sort() const { return m_sort; }
    void setSort(int sort);

    bool lock = false;
    QString language;
    bool settingsFormRefused = false;
    QStringList calls;
    QVariant currentUser;
    QVariantList userListModel;
    QVariantList logListModel;
    bool updating = false;
    QString updateRefusal;

signals:
    void languageChanged();
    void sortChanged();
    void lockChanged(bool state);
    void errorHappend(QString text);
    void progressChanged(bool visible);
    void pageChanged(QString page);
    void titleChanged(QString text);
    void subtitleChanged(QString text);
    void commentChanged(QString text);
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
    void availableUpdatesHintVisibleChanged(bool visible, QString version);
    void updatingChanged(bool updating);
    void updateRefusalChanged(QString refusal);
    void notified(QString text);
    void loadProgressChanged(double percent);
    void settingsConfigurated(bool showAll);
    void dumpFileRequested(QString title, QString proposedPath, QString nameFilter);

private:
    int m_sort = 0;
};

/// Stand-in for the simulated kit: writes down every sensor value it is given.
class RecordingDemoDevice : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    Q_INVOKABLE void setValue(uchar index, float value);
    QStringList calls;
};

/// Stand-in for the diagnostic run as the window sees it: whether it runs, the output sensors'
/// limit and the decimals of each sensor.
class RecordingDiagnostic : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    Q_INVOKABLE bool active() const { return running; }
    Q_INVOKABLE float outputSensorsLimit() const { return limit; }
    Q_INVOKABLE int sensorPrecision(int index) const { return index == 2 ? 3 : 1; }

    bool running = false;
    float limit = 6.0f;

signals:
    void started();
    void stoped();
};

/// Stand-in for the yes/no question: its texts, the answers given, and the signal that shows it.
class RecordingQuestion : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(QString confirmText MEMBER confirmText CONSTANT)
    Q_PROPERTY(QString cancelText MEMBER cancelText CONSTANT)
public:
    using QObject::QObject;
    Q_INVOKABLE void setAnswer(bool confirm) { answers << confirm; }

    QString text = QStringLiteral("Power off?");
    QString confirmText = QStringLiteral("Yes");
    QString cancelText = QStringLiteral("No");
    QList<bool> answers;

signals:
    void showed();
};

/// Stand-in for the laptop's battery reports.
class RecordingLaptop : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
signals:
    void batteryStateChanged(float level, bool charge);
};

namespace qmltest {

/// Registers the controller's own QML module ("App") as the controller does at its creation.
void registerTypes();

/// Builds `qml` (an item; imports resolve against the resources' root) into a shown offscreen
/// window; the item is the window's content. Null with the errors logged when it fails to load.
QQuickItem* show(QQmlEngine* engine, QQuickWindow* window, const QByteArray& qml);

/// The program's window in `engine`, with `controller` and stand-ins for the question, the laptop and
/// the run published as the program publishes them; null when it does not load.
QQuickWindow* loadWindow(QQmlApplicationEngine& engine, RecordingController* controller);

/// The item of `root`'s tree named `objectName`.
QQuickItem* child(QObject* root, const QString& objectName);

/// Before the application exists: a home folder of the test's own (`home`), whose settings keep the
/// file dialogs' layout, and the virtual keyboard's input method, as the program chooses it.
void prepareProgramEnvironment(const QString& home);
/// After: the organisation and application names those settings are kept under.
void nameApplication();

/// Runs the window test `Test` in the environment above.
template <class Test>
int execWithKeyboard(int argc, char* argv[])
{
    QTemporaryDir home;
    prepareProgramEnvironment(home.path());
    QApplication application(argc, argv);
    nameApplication();
    Test test;
    return QTest::qExec(&test, argc, argv);
}

/// The shown key of the on-screen keyboard whose `property` ("text", "key") equals `wanted`.
QQuickItem* keyboardKey(QQuickItem* keyboard, const QVariant& wanted, const char* property);

/// A tap in the middle of `item`.
void tap(QQuickItem* item);

}
