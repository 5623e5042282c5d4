// The technician's first run with the package's sample configuration, through the real main.qml on
// the real controller: demo login, category, object, tests, new test, line, assistant, every step
// of the sample template on the simulated kit, the verdicts, the replay and the upload into a data
// file. Taps are the delegates' and buttons' own `clicked` signals.
#include "app/app.h"
#include "app/mainwindow.h"
#include "diagnostic/customplotitem.h"
#include "qml/sortfilterproxymodel.h"
#include "support/pagestandins.h"
#include "support/testdatabase.h"

#include <QApplication>
#include <QDir>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString pageBase = QStringLiteral("qrc:/pages/%1.qml");

int count(const QString& text)
{
    return testdb::adminValue(text).toInt();
}

} // namespace

class FirstRunTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void demoDiagnosisFromLoginToDataFile();

private:
    App* app() const { return App::m_app; }
    QQuickItem* page() const;
    bool onPage(const QString& name) const { return app()->currentPage() == pageBase.arg(name); }
    bool tapEntry(const QString& name, int index = 0);
    void logIn(const QString& login, const QString& password);
    void runEveryStep(QStringList* shownInstructions);

    QQmlApplicationEngine* m_engine = nullptr;
    QQuickWindow* m_window = nullptr;
    QTemporaryDir m_folder; // the data file's folder, kept until the controller has gone
};

void FirstRunTest::initTestCase()
{
    QVERIFY(testdb::freshInstalledDatabase());
    // As main() prepares the engine and the controller.
    qmlRegisterType<CustomPlotItem>("CustomPlot", 1, 0, "CustomPlotItem");
    SortFilterProxyModel::registerTypes();
    m_engine = new QQmlApplicationEngine;
    App::create(m_engine->rootContext(), QStringLiteral("v1.1.1"), nullptr);
    // As the program starts: the content, the controller's first page in it, then the window.
    QQuickItem* content = mainwindow::createContent(*m_engine);
    QVERIFY(content);
    app()->initialize();
    m_window = mainwindow::createWindow(*m_engine, content);
    QVERIFY(m_window);
    QCOMPARE(m_engine->rootObjects(), QList<QObject*>{m_window});
    QVERIFY(onPage(QStringLiteral("Authorization")));
    QVERIFY(m_window->findChild<QObject*>(QStringLiteral("pageLoader"))->property("item").value<QQuickItem*>());

    // The first start of tools/run.sh: the sample configuration given as the ".tvc" argument.
    QSignalSpy notified(app(), &App::notified);
    app()->runDownload(true, QStringLiteral("file://") + QStringLiteral(TALVOMERA_SAMPLE_CONFIGURATION));
    QTRY_VERIFY_WITH_TIMEOUT(notified.contains({QStringLiteral("clearLog")}), 30000);
    QCOMPARE(count("SELECT COUNT(*) FROM talvomera_laptop.steps WHERE template=501"), 20);
}

void FirstRunTest::cleanupTestCase()
{
    App::destroy();
    delete m_engine;
}

QQuickItem* FirstRunTest::page() const
{
    QObject* loader = m_window->findChild<QObject*>(QStringLiteral("pageLoader"));
    return loader ? loader->property("item").value<QQuickItem*>() : nullptr;
}

bool FirstRunTest::tapEntry(const QString& name, int index)
{
    pages::layoutLists(page());
    QQuickItem* entry = pages::findItem(page(), name + QString::number(index));
    return entry && pages::tap(entry);
}

void FirstRunTest::logIn(const QString& login, const QString& password)
{
    QQuickItem* panel = pages::findItem(page(), QStringLiteral("panel"));
    QVERIFY(panel);
    panel->property("loginField").value<QObject*>()->setProperty("text", login);
    panel->property("passwordField").value<QObject*>()->setProperty("text", password);
    QVERIFY(QMetaObject::invokeMethod(panel, "confirmClicked"));
}

void FirstRunTest::runEveryStep(QStringList* shownInstructions)
{
    // Steady pressures on the demonstration panel's dials: 300 kPa in, 2.5 kPa out.
    QObject* kit = m_engine->rootContext()->contextProperty(QStringLiteral("demodevice")).value<QObject*>();
    QVERIFY(kit);
    QObject* run = m_engine->rootContext()->contextProperty(QStringLiteral("diagnostic")).value<QObject*>();
    QVERIFY(run);
    int lastStep = -1;
    while (onPage(QStringLiteral("Diagnostic"))) {
        for (int sensor = 0; sensor < 3; ++sensor)
            QMetaObject::invokeMethod(kit, "setValue", Q_ARG(uchar, uchar(sensor)), Q_ARG(float, sensor == 0 ? 300.0f : 2.5f));
        const int step = run->property("stepIndex").toInt();
        // Past the last step the run is over; the page stays until its last rows are stored.
        if (step >= run->property("stepCount").toInt()) {
            QTest::qWait(50);
            continue;
        }
        if (step != lastStep) {
            lastStep = step;
            shownInstructions->append(pages::findItem(page(), QStringLiteral("instruction"))->property("text").toString());
        }
        QQuickItem* answers = pages::findItem(page(), QStringLiteral("answers"));
        QQuickItem* next = pages::findItem(page(), QStringLiteral("next"));
        if (answers && answers->isVisible() && tapEntry(QStringLiteral("entry"))) {
            QTRY_VERIFY_WITH_TIMEOUT(!onPage(QStringLiteral("Diagnostic")) || run->property("stepIndex").toInt() != step, 10000);
        } else if (next && next->isVisible()) {
            QVERIFY(pages::tap(next));
            QTRY_VERIFY_WITH_TIMEOUT(!onPage(QStringLiteral("Diagnostic")) || run->property("stepIndex").toInt() != step, 10000);
        } else {
            QTest::qWait(50);
        }
    }
}

void FirstRunTest::demoDiagnosisFromLoginToDataFile()
{
    QSignalSpy errors(app(), &App::errorHappend);

    logIn(QStringLiteral("demo"), QStringLiteral("demo-pass"));
    QVERIFY(onPage(QStringLiteral("Categories")));
    QTRY_VERIFY(!app()->isLock()); // the simulated kit connects

    QVERIFY(tapEntry(QStringLiteral("entry")));
    QVERIFY(onPage(QStringLiteral("Objects")));
    QVERIFY(tapEntry(QStringLiteral("entry")));
    QVERIFY(onPage(QStringLiteral("Tests")));

    // The plus button opens the lines; a line starts the run, which first asks for the assistant.
    QQuickItem* plus = nullptr;
    for (QQuickItem* item : page()->findChildren<QQuickItem*>())
        if (item->property("icon").toString() == QStringLiteral("qrc:/images/plus.png"))
            plus = item;
    QVERIFY(plus && pages::tap(plus));
    QVERIFY(onPage(QStringLiteral("Lines")));
    QVERIFY(tapEntry(QStringLiteral("entry")));
    QVERIFY(onPage(QStringLiteral("Assistant")));
    logIn(QStringLiteral("assistant1"), QStringLiteral("1111"));
    QVERIFY2(onPage(QStringLiteral("Diagnostic")), qPrintable(app()->currentPage()));
    const uint test = count("SELECT MAX(id) FROM talvomera_laptop.tests");
    const uint line = count(QStringLiteral("SELECT line FROM talvomera_laptop.tests WHERE id=%1").arg(test));
    QCOMPARE(count(QStringLiteral("SELECT user FROM talvomera_laptop.assistants WHERE test=%1").arg(test)), 21);

    QStringList instructions;
    runEveryStep(&instructions);
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(instructions.size(), 20);
    for (const QString& instruction : instructions)
        QVERIFY2(!instruction.contains(QLatin1Char('{')), qPrintable(instruction)); // every keyword replaced

    // The stored test: finished, a sample for each of the 18 checks, points for the measured ones
    // and the answers of the two questions.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM talvomera_laptop.tests WHERE id=%1 AND hdate IS NOT NULL").arg(test)), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM talvomera_laptop.samples WHERE test=%1").arg(test)), 18);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(DISTINCT checkup) FROM talvomera_laptop.data WHERE test=%1").arg(test)), 16);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM talvomera_laptop.responses WHERE test=%1").arg(test)), 2);

    // The verdicts on the test's checks page.
    app()->selectTest(test);
    QVERIFY(app()->showChecks());
    QVERIFY(onPage(QStringLiteral("Checks")));
    const QList<QObject*> samples = app()->sampleListModel().value<QList<QObject*>>();
    QCOMPARE(samples.size(), 18);
    QMap<uint, bool> verdicts;
    QQuickItem* list = nullptr;
    for (QQuickItem* item : page()->findChildren<QQuickItem*>())
        if (item->inherits("QQuickListView"))
            list = item;
    QVERIFY(list);
    for (int index = 0; index < samples.size(); ++index) {
        const bool ok = samples.at(index)->property("ok").toBool();
        verdicts.insert(samples.at(index)->property("checkId").toUInt(), ok);
        // Each entry marks a fault exactly when its sample failed.
        QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, index), Q_ARG(int, 1));
        QQuickItem* entry = pages::findItem(page(), QStringLiteral("entry%1").arg(index));
        QVERIFY(entry);
        QCOMPARE(pages::findItem(entry, QStringLiteral("fault"))->isVisible(), !ok);
    }
    QCOMPARE(verdicts.value(717), true); // the question answered
    QCOMPARE(verdicts.value(703), true); // the line's input pressure 300 kPa ± 10 %
    QCOMPARE(verdicts.value(704), true); // its output pressure 2.5 kPa ± 10 %
    // At a steady 2.5 kPa the shut-off valve's response pressures (1.0 and 3.25 kPa) are never reached.
    QCOMPARE(verdicts.value(708), false);
    QCOMPARE(verdicts.value(709), false);

    // The replay of the first check.
    QVERIFY(tapEntry(QStringLiteral("entry")));
    QVERIFY2(onPage(QStringLiteral("Viewer")), qPrintable(app()->currentPage()));
    app()->back();

    // The upload into a data file, into the folder the dialog would return.
    QVERIFY(m_folder.isValid());
    app()->showUpload();
    QVERIFY(onPage(QStringLiteral("Upload")));
    // The upload locks the interface while it runs and releases it when it has finished.
    QSignalSpy locks(app(), &App::lockChanged);
    app()->runUpload(true, QUrl::fromLocalFile(m_folder.path()).toString());
    QTRY_VERIFY_WITH_TIMEOUT(locks.contains({true}) && locks.last() == QList<QVariant>{false}, 30000);
    const QStringList files = QDir(m_folder.path()).entryList({QStringLiteral("*.tvd")}, QDir::Files);
    QCOMPARE(files.size(), 1);
    {
        QSqlDatabase file = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("data-file"));
        file.setDatabaseName(m_folder.filePath(files.first()));
        QVERIFY(file.open());
        auto value = [&file](const QString& text) {
            QSqlQuery query(file);
            return query.exec(text) && query.next() ? query.value(0) : QVariant();
        };
        QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM tests WHERE source_id=%1 AND line=%2").arg(test).arg(line)).toInt(), 1);
        const int fileTest = value(QStringLiteral("SELECT id FROM tests WHERE source_id=%1").arg(test)).toInt();
        QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM samples WHERE test=%1").arg(fileTest)).toInt(), 18);
        QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM responses WHERE test=%1").arg(fileTest)).toInt(), 2);
        QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM assistants WHERE test=%1").arg(fileTest)).toInt(), 1);
        QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM data WHERE test=%1").arg(fileTest)).toInt(),
                 count(QStringLiteral("SELECT COUNT(*) FROM talvomera_laptop.data WHERE test=%1").arg(test)));
        file.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("data-file"));
    QVERIFY2(errors.isEmpty(), qPrintable(errors.isEmpty() ? QString() : errors.first().at(0).toString()));
}

int main(int argc, char* argv[])
{
    // The window's keyboard needs the virtual keyboard's input method, as the program chooses it.
    qputenv("QT_IM_MODULE", QByteArray("qtvirtualkeyboard"));
    QApplication application(argc, argv);
    FirstRunTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_first_run.moc"
