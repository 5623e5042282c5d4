// The pages with the real controller, settings store and local database behind them.
#include "support/pagestandins.h"
#include "support/testdatabase.h"

#include "app/app.h"
#include "database/settings.h"
#include "qml/sortfilterproxymodel.h"

#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QSignalSpy>
#include <QtTest>

// Loads QML pages against the real App controller and checks that they open without QML warnings,
// save settings and follow a language change. initTestCase prepares the database before it creates
// the engine, and then the controller on the engine's root context; load() creates pages in that
// same context. The window, the controller and its settings are shared by the tests, so what one
// saves is still there for the next. load() deletes the previous page, so item pointers taken from
// it must not be used after another load.
class PagesAppTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyPageLoadsWithTheController();
    void settingsPageSavesIntoTheStore();
    void languageChoiceTranslatesThePageAtOnce();

private:
    QQuickItem* load(const QString& name);

    QQmlApplicationEngine* m_engine = nullptr;
    QQuickWindow m_window;
    QQuickItem* m_page = nullptr;
};

void PagesAppTest::initTestCase()
{
    QVERIFY(testdb::freshInstalledDatabase());
    // As the program names itself at start: the file dialog keeps its layout in these settings.
    QCoreApplication::setOrganizationName(QStringLiteral("Strelvanix"));
    QCoreApplication::setApplicationName(QStringLiteral("TALVO-mera Laptop"));
    pages::registerChartStandIn();
    SortFilterProxyModel::registerTypes();
    m_engine = new QQmlApplicationEngine;
    App::create(m_engine->rootContext(), QStringLiteral("v1.1.1"), nullptr);
    QVERIFY(App::m_app);
    m_window.resize(1920, 980);
    m_window.show();
}

void PagesAppTest::cleanupTestCase()
{
    // Page first, then controller, then engine: the page's bindings may still refer to the
    // controller, and both use the engine's context.
    delete m_page;
    App::destroy();
    delete m_engine;
}

QQuickItem* PagesAppTest::load(const QString& name)
{
    delete m_page;
    // Cleared at once, so a failed load leaves null here and not a pointer that the next load or
    // cleanupTestCase would delete again.
    m_page = nullptr;
    QQmlComponent component(m_engine, QUrl(QStringLiteral("qrc:/pages/%1.qml").arg(name)));
    // Creation is split in two so that the page already has its parent and size when
    // completeCreate() runs the Component.onCompleted handlers.
    QObject* object = component.beginCreate(m_engine->rootContext());
    if (!object) {
        qWarning().noquote() << component.errorString();
        return nullptr;
    }
    m_page = qobject_cast<QQuickItem*>(object);
    m_page->setParentItem(m_window.contentItem());
    m_page->setSize(m_window.size());
    component.completeCreate();
    return m_page;
}

void PagesAppTest::everyPageLoadsWithTheController()
{
    // The run and the replay are not published yet; their pages stay usable. The logs page asks
    // the controller for its rows as it opens, so it waits for that operation.
    bool canSortLogs = false;
    for (int index = 0; index < App::staticMetaObject.methodCount(); ++index)
        canSortLogs = canSortLogs || App::staticMetaObject.method(index).name() == "sortLogs";
    for (const char* name : {"Authorization", "Assistant", "Menu", "Categories", "Objects", "Lines", "Tests", "AllTests",
                             "Checks", "Diagnostic", "Viewer", "DeviceInfo", "Settings", "Logs", "Download", "Upload"}) {
        if (!canSortLogs && QByteArray(name) == "Logs")
            continue;
        QStringList warnings;
        // The handler must be a plain function pointer, so its lambda can capture nothing and
        // reaches the local list through this static pointer.
        static QStringList* sink = nullptr;
        sink = &warnings;
        // Only messages above info level that mention a qrc:/ path count, so unrelated platform
        // warnings do not fail a page.
        const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
            if (type != QtDebugMsg && type != QtInfoMsg && sink && message.contains(QLatin1String("qrc:/")))
                sink->append(message);
        });
        QQuickItem* page = load(name);
        // Switching there and back makes translated bindings evaluate again while warnings are
        // still collected.
        App::m_app->setLanguage(QStringLiteral("ru"));
        App::m_app->setLanguage(QStringLiteral("en"));
        // Restored before the checks below, because a failing QVERIFY2 returns at once and would
        // leave the handler writing to a destroyed list.
        qInstallMessageHandler(previous);
        sink = nullptr;
        QVERIFY2(page, name);
        QVERIFY2(warnings.isEmpty(), qPrintable(QString::fromLatin1(name) + ": " + warnings.join('\n')));
    }
}

void PagesAppTest::settingsPageSavesIntoTheStore()
{
    Settings* settings = App::m_app->settings();
    QVERIFY(settings);
    settings->saveInputVolume(0.5f);
    QQuickItem* page = load("Settings");
    QVERIFY(page);
    emit App::m_app->settingsConfigurated(true);
    QQuickItem* volume = pages::findItem(page, "entry4")->property("item").value<QQuickItem*>();
    QCOMPARE(volume->property("text").toString(), QLocale().toString(0.5, 'f', 3));
    volume->setProperty("text", QLocale().toString(0.75, 'f', 3));
    // A fresh laptop's placeholder kit address, left as shown, does not hold the form back.
    QQuickItem* mac = pages::findItem(page, "entry2")->property("item").value<QQuickItem*>();
    QCOMPARE(mac->property("text").toString(), QStringLiteral("XX:XX:XX:XX:XX:XX"));
    // The spy is not cleared between saves, so the counts below, 0 and then 1, are running totals.
    QSignalSpy errors(App::m_app, &App::errorHappend);
    QVERIFY(pages::tap(pages::findItem(page, "save")));
    QCOMPARE(errors.count(), 0);
    QCOMPARE(settings->inputVolume(), 0.75f);
    QCOMPARE(settings->deviceMac(), QStringLiteral("XX:XX:XX:XX:XX:XX"));

    // An address that names no kit is refused with the whole form, and the band says why.
    volume->setProperty("text", QLocale().toString(0.5, 'f', 3));
    mac->setProperty("text", QStringLiteral("00:00:00:00:00:00"));
    QVERIFY(pages::tap(pages::findItem(page, "save")));
    // The volume field now says 0.5, but the store keeps 0.75: one bad entry stops the whole save.
    QCOMPARE(settings->inputVolume(), 0.75f);
    QVERIFY(mac->property("invalid").toBool());
    QVERIFY(!volume->property("invalid").toBool());
    QCOMPARE(errors.count(), 1);
    QVERIFY2(errors.at(0).at(0).toString().contains("\"00:00:00:00:00:00\""), qPrintable(errors.at(0).at(0).toString()));

    mac->setProperty("text", QStringLiteral("74:76:6D:11:22:33"));
    QVERIFY(pages::tap(pages::findItem(page, "save")));
    // The 0.5 typed before the refusal was still in its field and is saved now.
    QCOMPARE(settings->inputVolume(), 0.5f);
    QCOMPARE(settings->deviceMac(), QStringLiteral("74:76:6D:11:22:33"));
    QVERIFY(!mac->property("invalid").toBool());
}

void PagesAppTest::languageChoiceTranslatesThePageAtOnce()
{
    App::m_app->settings()->saveLanguage(QStringLiteral("en"));
    App::m_app->setLanguage(QStringLiteral("en"));
    QQuickItem* page = load("Settings");
    QVERIFY(page);
    emit App::m_app->settingsConfigurated(false);
    QSignalSpy titles(App::m_app, &App::titleChanged);
    QQuickItem* languages = pages::findItem(page, "entry1")->property("item").value<QQuickItem*>();
    QCOMPARE(languages->property("currentText").toString(), QStringLiteral("English"));
    languages->setProperty("currentIndex", 1);
    // Changing currentIndex from code does not raise a ComboBox's activated signal, so the user's
    // choice is completed by hand.
    QVERIFY(QMetaObject::invokeMethod(languages, "activated", Q_ARG(int, 1)));
    QCOMPARE(pages::findItem(page, "label0")->property("item").value<QObject*>()->property("text").toString(),
             QStringLiteral("IP базовой станции"));
    QVERIFY(!titles.isEmpty());
    QCOMPARE(titles.last().at(0).toString(), QStringLiteral("Настройки"));
    // Not saved: the store still holds the language chosen before.
    QCOMPARE(App::m_app->settings()->language(), QStringLiteral("en"));
    // Puts the shared controller back to English and checks that the label follows this way too.
    App::m_app->setLanguage(QStringLiteral("en"));
    QCOMPARE(pages::findItem(page, "label0")->property("item").value<QObject*>()->property("text").toString(),
             QStringLiteral("Base station IP"));
}

QTEST_MAIN(PagesAppTest)
#include "tst_pages_app.moc"
