// The controller around a diagnostic run: preconditions, assistants, the end time on stop and on
// abort, the replay page, and removing a test — on an installed database with the simulated kit.
#include "app/app.h"
#include "app/question.h"
#include "database/settings.h"
#include "diagnostic/diagnostic.h"
#include "kit/icase.h"
#include "records/results/test.h"
#include "support/testdatabase.h"

#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Takes the first argument of each recorded emission in order, so comparing the result with a list
// checks the wording, the order and the number of messages at once.
QStringList texts(const QSignalSpy& spy)
{
    QStringList list;
    for (const QList<QVariant>& arguments : spy)
        list << arguments.at(0).toString();
    return list;
}

// Asks the database through the test support's connection instead of the controller, so the checks
// see stored rows and not what the controller's models claim.
int count(const QString& text)
{
    return testdb::adminValue(text).toInt();
}

} // namespace

// Qt Test runs these slots in the order they are declared, and they share one database.
// preconditions() has to come before any run is stored, and removeTest() works on the runs its
// predecessors leave behind.
class AppRunsTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void preconditions();
    void assistantsThenRun();
    void abortAsksFirst();
    void runStartedDuringARunEndsThePreviousOne();
    void recordedCheckNeedsSelection();
    void removeTest();

private:
    App* app() const { return App::m_app; }
    void loginAndSelectLine();
    QQmlApplicationEngine* m_engine = nullptr;
};

void AppRunsTest::initTestCase()
{
    // The database has to exist before the rows below are inserted and before App::create starts
    // the controller.
    QVERIFY(testdb::freshInstalledDatabase());
    // One line whose template waits on a confirm step, so a run stays open until stopped.
    QVERIFY(testdb::adminExec("INSERT INTO talvomera_laptop.categories (id, owner, name) VALUES (10, 0, 'North')"));
    QVERIFY(testdb::adminExec("INSERT INTO talvomera_laptop.objects (id, category, name, latitude, longitude, "
                              "address, description) VALUES (20, 10, 'Station', 0, 0, '', '')"));
    QVERIFY(testdb::adminExec("INSERT INTO talvomera_laptop.objectlines (id, object, template, name, "
                              "input_pressure, input_deviation, output_pressure, output_deviation) VALUES "
                              "(30, 20, 5, 'Line 1', 300, 10, 2, 5)"));
    QVERIFY(testdb::adminExec("INSERT INTO talvomera_laptop.templates (id, name, description) VALUES (5, 'T', '')"));
    QVERIFY(testdb::adminExec("INSERT INTO talvomera_laptop.steps (template, checkup, order_index, timeout, "
                              "confirm, message) VALUES (5, 0, 1, 3600, 1, 'Open the valve')"));
    // The engine only supplies a root context. No page is loaded into it here, so the tests follow
    // navigation by comparing currentPage() strings.
    m_engine = new QQmlApplicationEngine;
    App::create(m_engine->rootContext(), QStringLiteral("v1.1.1"), nullptr);
}

// Runs after every test function, including a failed one, so the next starts logged out.
void AppRunsTest::cleanup()
{
    if (app()->currentUser())
        app()->logout();
    // assistantsThenRun() sets this to 2. Left that way, later runs would stop at the assistant
    // page, while abortAsksFirst() expects the diagnostic page at once.
    app()->settings()->saveAssistantNumber(0);
}

void AppRunsTest::cleanupTestCase()
{
    // The controller was given the engine's root context, so it goes first and the engine after
    // it.
    App::destroy();
    delete m_engine;
}

// Brings the controller to the point where runDiagnostic() passes its checks: a user, a connected
// kit, and a selected object and line.
void AppRunsTest::loginAndSelectLine()
{
    app()->login("demo", "demo-pass");
    QVERIFY(app()->device() && app()->device()->isConnect());
    app()->selectCategory(10);
    app()->selectObject(20);
    app()->selectLine(30);
}

// Each attempt gets one condition further than the last: no kit, then a kit but no object, then an
// object but no line. The order of the three messages shows the order of the checks.
void AppRunsTest::preconditions()
{
    QSignalSpy errors(app(), &App::errorHappend);
    app()->runDiagnostic(); // nobody logged in: no kit either
    app()->login("demo", "demo-pass");
    app()->selectObject(0);
    app()->runDiagnostic();
    app()->selectObject(20);
    app()->selectLine(0);
    app()->runDiagnostic();
    // The whole list is compared, so the login and the selections in between must not report an
    // error of their own.
    QCOMPARE(texts(errors), (QStringList{"Sorry, this is impossible. Device isn't connected.",
                                         "Object is not descripted.", "Line is not descripted."}));
    // A refused run must not leave a row behind. The total can be 0 only because no earlier
    // function has started a run.
    QCOMPARE(count("SELECT COUNT(*) FROM talvomera_laptop.tests"), 0);
}

void AppRunsTest::assistantsThenRun()
{
    // Must be set before runDiagnostic(): with 2 here the run waits for two accepted assistants,
    // and the title counts them.
    app()->settings()->saveAssistantNumber(2);
    loginAndSelectLine();
    QSignalSpy titles(app(), &App::titleChanged);
    QSignalSpy errors(app(), &App::errorHappend);
    app()->runDiagnostic();
    QCOMPARE(app()->currentPage(), QStringLiteral("qrc:/pages/Assistant.qml"));
    QCOMPARE(titles.last().at(0).toString(), QStringLiteral("Assistant #1"));
    // The service account is neither listed nor accepted.
    for (QObject* user : app()->userListModel().value<QList<QObject*>>())
        QVERIFY(user->property("login").toString() != QStringLiteral("restorer"));
    app()->addAssistant("restorer", "seed-four");
    app()->addAssistant("supervisor", "wrong");
    // The service account and a wrong password get the same message, and neither moves the title
    // past the first assistant.
    QCOMPARE(texts(errors), (QStringList{"Assistant login or password is incorrect.",
                                         "Assistant login or password is incorrect."}));
    QCOMPARE(titles.last().at(0).toString(), QStringLiteral("Assistant #1"));
    // The login is accepted in capitals, and this first accepted assistant moves the title to the
    // second.
    app()->addAssistant("SUPERVISOR", "seed-one");
    QCOMPARE(titles.last().at(0).toString(), QStringLiteral("Assistant #2"));
    // The second accepted assistant completes the required number, so the run starts without
    // another call.
    app()->addAssistant("tester", "seed-three");
    QCOMPARE(app()->currentPage(), QStringLiteral("qrc:/pages/Diagnostic.qml"));
    const uint test = app()->selectedTest()->id();
    // Exactly the two accepted assistants are stored with the test; the two refused attempts leave
    // no row.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM talvomera_laptop.assistants WHERE test=%1").arg(test)), 2);

    // The run's own stop writes the end time and shows the tests.
    QVERIFY(app()->diagnostic());
    app()->stopDiagnostics(true);
    // The stop finishes later, through the event loop, so the page is polled for up to 20 seconds.
    // The end time is read only after the page has changed.
    QTRY_COMPARE_WITH_TIMEOUT(app()->currentPage(), QStringLiteral("qrc:/pages/Tests.qml"), 20000);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM talvomera_laptop.tests WHERE id=%1 AND hdate IS NOT NULL")
                       .arg(test)),
             1);
}

// Leaving the diagnostic page raises a question, and setAnswer() stands in for the user's reply.
// No must leave page and test untouched; yes must end the run with an end time, as a stop does.
void AppRunsTest::abortAsksFirst()
{
    loginAndSelectLine();
    app()->runDiagnostic();
    QCOMPARE(app()->currentPage(), QStringLiteral("qrc:/pages/Diagnostic.qml"));
    const uint test = app()->selectedTest()->id();
    QSignalSpy asked(Question::_message_viewer, &Question::showed);
    app()->back();
    QCOMPARE(asked.count(), 1);
    QCOMPARE(Question::_message_viewer->text(), QStringLiteral("Are you sure you want to abort the diagnostic process?"));
    Question::_message_viewer->setAnswer(false);
    QCOMPARE(app()->currentPage(), QStringLiteral("qrc:/pages/Diagnostic.qml"));
    // The refused abort leaves the run open: its row exists and still has no end time.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM talvomera_laptop.tests WHERE id=%1 AND hdate IS NULL")
                       .arg(test)),
             1);
    // The first question is used up by its answer, so back() is called again before answering yes.
    app()->back();
    Question::_message_viewer->setAnswer(true);
    QTRY_COMPARE_WITH_TIMEOUT(app()->currentPage(), QStringLiteral("qrc:/pages/Tests.qml"), 20000);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM talvomera_laptop.tests WHERE id=%1 AND hdate IS NOT NULL")
                       .arg(test)),
             1);
}

void AppRunsTest::runStartedDuringARunEndsThePreviousOne()
{
    const auto ended = [](uint id) {
        return count(QStringLiteral("SELECT COUNT(*) FROM talvomera_laptop.tests WHERE id=%1 AND hdate IS NOT NULL")
                         .arg(id)) == 1;
    };
    loginAndSelectLine();
    app()->runDiagnostic();
    QVERIFY(app()->diagnostic()->active());
    // A QPointer becomes null when its object is deleted, which is how the check below sees that
    // the second run released the first Test. The id is copied because it is needed after that.
    QPointer<Test> first = app()->selectedTest();
    QVERIFY(first);
    const uint firstId = first->id();
    // One spy covers both runs: it counts 1 after the second start and 2 after the final stop, so
    // the same Diagnostic object carries both.
    QSignalSpy stopped(app()->diagnostic(), &Diagnostic::stoped);

    app()->runDiagnostic();
    // The running run ended while its test was still the controller's: the end time is on it.
    QCOMPARE(stopped.count(), 1);
    QVERIFY(first.isNull());
    QVERIFY(app()->diagnostic()->active());
    const uint secondId = app()->selectedTest()->id();
    QVERIFY(secondId != firstId);
    QCOMPARE(app()->currentPage(), QStringLiteral("qrc:/pages/Diagnostic.qml"));
    // The first end time may reach the database after runDiagnostic() has returned, hence the
    // polling. The second run must still be open at that point.
    QTRY_VERIFY_WITH_TIMEOUT(ended(firstId), 20000);
    QVERIFY(!ended(secondId));
    // The stored end of the first run does not take the new run's page away.
    QCOMPARE(app()->currentPage(), QStringLiteral("qrc:/pages/Diagnostic.qml"));
    app()->stopDiagnostics(true);
    QCOMPARE(stopped.count(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(ended(secondId), 20000);
}

void AppRunsTest::recordedCheckNeedsSelection()
{
    loginAndSelectLine();
    QSignalSpy errors(app(), &App::errorHappend);
    // Id 0 leaves no test selected, so showCheckData() has to return false and report exactly one
    // error.
    app()->selectTest(0);
    QVERIFY(!app()->showCheckData());
    QCOMPARE(texts(errors), QStringList{"Test is not descripted."});
}

void AppRunsTest::removeTest()
{
    loginAndSelectLine();
    QVERIFY(app()->showTests());
    QList<QObject*> tests = app()->testListModel().value<QList<QObject*>>();
    // Relies on the runs stored by the earlier functions: one with assistants, one aborted and two
    // overlapping. Run alone, this function would find none.
    QVERIFY(tests.size() >= 2);
    const uint id = qobject_cast<Test*>(tests.first())->id();
    // Gives the test a dependent answer, so the zero count in responses further down proves a
    // deletion and not merely an empty table.
    QVERIFY(testdb::adminExec(QStringLiteral("INSERT INTO talvomera_laptop.responses (test, checkup, answer) "
                                             "VALUES (%1, 1, 1)")
                                  .arg(id)));
    QSignalSpy listChanged(app(), &App::testListModelChanged);
    QSignalSpy allChanged(app(), &App::allTestListModelChanged);
    app()->removeTest(id);
    QCOMPARE(Question::_message_viewer->text(), QStringLiteral("Are you sure You want to delete the test?"));
    // After a no the row must still be there, so the removal is asked for a second time.
    Question::_message_viewer->setAnswer(false);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM talvomera_laptop.tests WHERE id=%1").arg(id)), 1);
    app()->removeTest(id);
    Question::_message_viewer->setAnswer(true);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM talvomera_laptop.tests WHERE id=%1").arg(id)), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM talvomera_laptop.assistants WHERE test=%1").arg(id)), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM talvomera_laptop.responses WHERE test=%1").arg(id)), 0);
    // The spies cover both attempts, so a single signal also shows that the refused one changed
    // nothing.
    QCOMPARE(listChanged.count(), 1);
    QCOMPARE(allChanged.count(), 0); // only the list that held it
    QCOMPARE(app()->testListModel().value<QList<QObject*>>().size(), tests.size() - 1);
    QCOMPARE(count("SELECT COUNT(*) FROM talvomera_laptop.logs WHERE text LIKE 'Test removed: Line 1 - %'"), 1);
}

QTEST_MAIN(AppRunsTest)
#include "tst_app_runs.moc"
