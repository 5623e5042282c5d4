// Login, logout, the kit's connection events, the pages and the list selections of the
// controller, on an installed local database with the simulated kit.
#include "app/app.h"
#include "app/question.h"
#include "database/safesqldatabase.h"
#include "database/settings.h"
#include "database/user.h"
#include "kit/democase.h"
#include "kit/talvomera.h"
#include "records/algorithm/check.h"
#include "records/network/category.h"
#include "records/results/test.h"
#include "support/testdatabase.h"

#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QSignalSpy>
#include <QTcpServer>
#include <QtTest>

namespace {

// Common start of the page addresses; a test adds the file name, as in pages + "Menu.qml".
const QString pages = QStringLiteral("qrc:/pages/");

// Collects the first argument of each recorded signal in order of emission. The signal must have
// at least one argument, and that argument must convert to text.
QStringList texts(const QSignalSpy& spy)
{
    QStringList list;
    for (const QList<QVariant>& arguments : spy)
        list << arguments.at(0).toString();
    return list;
}

// Counts rows with exactly this text in the whole log. The text is put between single quotes as it
// is, so it must not contain an apostrophe. No slot empties the log, so callers check for at least
// one row, compare with an earlier count, or use a text that no other slot produces.
int logRows(const QString& text)
{
    return testdb::adminValue(QStringLiteral("SELECT COUNT(*) FROM talvomera_laptop.logs WHERE text='%1'").arg(text))
        .toInt();
}

} // namespace

// The slots share one controller and one database. init and cleanup run around each slot and each
// data row, so a test starts logged out, but log rows, inserted records and the language carry
// over from one to the next.
class AppNavigationTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void logins_data();
    void logins();
    void deniedGroupStillConnects();
    void unusableKitAddressReleasesLockAtOnce();
    void authorizationListsUsers();
    void navigationThroughLists();
    void testerMenu();
    void leavingRefusedSettingsAsks();
    void reconnectQuestion();
    void loginDuringUpdateCheckAfterLogout();
    void logoutStopsDemoReadings();
    void sortReloadsOnlyListPages();
    void firstCheckPickIsNotLogged();

private:
    // Reads the static pointer on each call, so nothing here keeps a copy of it.
    App* app() const { return App::m_app; }
    // Owned by the test and deleted after the controller, which uses its root context.
    QQmlApplicationEngine* m_engine = nullptr;
};

void AppNavigationTest::initTestCase()
{
    // The ids are written out because the tests select by them: category 10, object 20 and test 40
    // form one path through the lists. "North" goes in before "East", so sorting by name visibly
    // changes the order. "Sub" belongs to category 10, so the top level counts two categories, not
    // three.
    QVERIFY(testdb::freshInstalledDatabase());
    // Two categories, an object with a line, and users of the groups the pages leave out.
    QVERIFY(testdb::adminExec("INSERT INTO talvomera_laptop.categories (id, owner, name) VALUES (10, 0, 'North'), "
                              "(11, 0, 'East'), (12, 10, 'Sub')"));
    QVERIFY(testdb::adminExec("INSERT INTO talvomera_laptop.objects (id, category, name, latitude, longitude, "
                              "address, description) VALUES (20, 10, 'Station B', 0, 0, '', ''), "
                              "(21, 10, 'Station A', 0, 0, '', '')"));
    // Only "Station B" gets a line, and the test record inserted next hangs on that line.
    QVERIFY(testdb::adminExec("INSERT INTO talvomera_laptop.objectlines (id, object, template, name, "
                              "input_pressure, input_deviation, output_pressure, output_deviation) VALUES "
                              "(30, 20, 1, 'Line 1', 300, 10, 2, 5)"));
    QVERIFY(testdb::adminExec("INSERT INTO talvomera_laptop.tests (id, line, user, date) VALUES "
                              "(40, 30, 1, '2026-12-01 10:00:00')"));
    // "approver" has a valid password but a group that may not log in. "Dev" shares its login,
    // apart from case, with a built-in account and has another password, which lets the logins
    // test see which of the two is consulted.
    QVERIFY(testdb::adminExec("INSERT INTO talvomera_laptop.users (id, type, login, pass, name, description) VALUES "
                              "(7, 5, 'approver', MD5('approve'), '', ''), (8, 0, 'helper', MD5('help'), '', ''),"
                              "(9, 1, 'Dev', MD5('table-dev'), '', '')"));
    m_engine = new QQmlApplicationEngine;
    App::create(m_engine->rootContext(), QStringLiteral("v1.1.1"), nullptr);
}

// A user left over from the previous test would be reported here, not as a puzzling failure
// further on.
void AppNavigationTest::init()
{
    QVERIFY(!app()->currentUser());
}

// Runs after a failed test too, so a check that returns early does not leave its user logged in
// for the next one.
void AppNavigationTest::cleanup()
{
    if (app()->currentUser())
        app()->logout();
}

void AppNavigationTest::cleanupTestCase()
{
    // The controller is destroyed before the engine that owns its context.
    App::destroy();
    delete m_engine;
}

// An empty error means the login must succeed. page is the bare name, to which the test adds the
// path and ".qml"; stored is the login as the account spells it, which may differ in case from
// what was typed.
void AppNavigationTest::logins_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("stored");
    QTest::newRow("unknown") << "nobody" << "x" << "Login or password is incorrect." << QString() << QString();
    QTest::newRow("wrong password") << "supervisor" << "seed-two" << "Login or password is incorrect." << QString()
                                    << QString();
    QTest::newRow("table user, other case") << "SuperVisor" << "seed-one" << QString() << "Categories"
                                            << "supervisor";
    QTest::newRow("built-in demo") << "DEMO" << "demo-pass" << QString() << "Categories" << "demo";
    // The password fits the table row "Dev", yet the login is refused: once a built-in account
    // matches the name, the table user is not tried.
    QTest::newRow("built-in wins over a table user") << "dev" << "table-dev" << "Login or password is incorrect."
                                                     << QString() << QString();
    QTest::newRow("built-in developer") << "dev" << "dev-pass" << QString() << "Categories" << "Dev";
    QTest::newRow("restorer") << "restorer" << "seed-four" << QString() << "Download" << "restorer";
}

void AppNavigationTest::logins()
{
    QFETCH(QString, login);
    QFETCH(QString, password);
    QFETCH(QString, error);
    QFETCH(QString, page);
    QFETCH(QString, stored);
    QSignalSpy errors(app(), &App::errorHappend);
    QSignalSpy pagesShown(app(), &App::pageChanged);
    app()->login(login, password);
    // A refused login must leave nothing behind but its one error: no user and no page change.
    if (!error.isEmpty()) {
        QCOMPARE(texts(errors), QStringList{error});
        QVERIFY(!app()->currentUser());
        QVERIFY(pagesShown.isEmpty());
        return;
    }
    QVERIFY(app()->currentUser());
    QCOMPARE(app()->currentUser()->login(), stored);
    // Only the last page counts, so a login may pass through others on its way.
    QCOMPARE(pagesShown.last().at(0).toString(), pages + page + ".qml");
    // At least one, because the same account also logs in within other tests and the log is not
    // emptied.
    QVERIFY(logRows("Authorization passed: " + stored + ".") >= 1);
    // What follows concerns the rows that end on another page, here only the restorer.
    if (page == QLatin1String("Categories"))
        return;
    // A service user gets the simulated kit, connected at once, published for the panel.
    QVERIFY(qobject_cast<DemoCase*>(app()->device()));
    QVERIFY(app()->device()->isConnect());
    QVERIFY(!app()->isLock());
    QCOMPARE(m_engine->rootContext()->contextProperty("demodevice").value<QObject*>(), app()->device());
}

// The group is checked after the password: the login is logged as passed and the kit is set up,
// and only the session is refused. Several errors are reported, so the test looks for each text
// among them instead of comparing the whole list.
void AppNavigationTest::deniedGroupStillConnects()
{
    QSignalSpy errors(app(), &App::errorHappend);
    app()->login("approver", "approve");
    QVERIFY(!app()->currentUser());
    QVERIFY(texts(errors).contains("Denied access to log in."));
    // Exactly one, since "approver" logs in nowhere else.
    QVERIFY(logRows("Authorization passed: approver.") == 1);
    // The Bluetooth kit was created and its connection attempted (the seed's address cannot work).
    QVERIFY(qobject_cast<Talvomera*>(app()->device()));
    QVERIFY(texts(errors).contains("Device MAC-address is not valid: XX:XX:XX:XX:XX:XX"));
    // Back on the authorization page after a denied login does nothing.
    QSignalSpy pagesShown(app(), &App::pageChanged);
    app()->back();
    QVERIFY(pagesShown.isEmpty());
    // Calls the slot for an undetected kit directly; the controller must be unlocked after it,
    // even with no user logged in.
    app()->deviceUndetected();
    QVERIFY(!app()->isLock());
}

void AppNavigationTest::unusableKitAddressReleasesLockAtOnce()
{
    // The seed's placeholder address: the driver refuses it before any attempt.
    QCOMPARE(app()->settings()->deviceMac(), QStringLiteral("XX:XX:XX:XX:XX:XX"));
    QSignalSpy errors(app(), &App::errorHappend);
    QSignalSpy questions(Question::_message_viewer, &Question::showed);
    // Taken beforehand because earlier tests may have logged the same text; only the increase by
    // one is checked below.
    const int warnings = logRows("Device is disconnected.");
    app()->login("dev", "dev-pass");
    QVERIFY(qobject_cast<Talvomera*>(app()->device()));
    QVERIFY(texts(errors).contains("Device MAC-address is not valid: XX:XX:XX:XX:XX:XX"));
    QVERIFY(!app()->isLock());
    // The failed connection is handled within login(): the row, the unlocking and the question are
    // all there when it returns, with no waiting for events.
    QCOMPARE(logRows("Device is disconnected."), warnings + 1);
    QCOMPARE(questions.count(), 1);
    QCOMPARE(Question::_message_viewer->text(), QStringLiteral("Device is disconnected. Reconnect?"));
    // "Yes" tries again and, failing the same way, asks again without a lock in between.
    Question::_message_viewer->setAnswer(true);
    QVERIFY(!app()->isLock());
    QCOMPARE(questions.count(), 2);
    // "No" ends the cycle, which "Yes" would otherwise restart with each failed attempt.
    Question::_message_viewer->setAnswer(false);
}

// Needs no login. The list is compared as a whole, so the order counts too, and "approver" and
// "helper" must be missing from it.
void AppNavigationTest::authorizationListsUsers()
{
    app()->showAuthorization();
    QStringList logins;
    // The model is a QVariant holding plain QObject pointers, the form QML takes, hence the
    // unpacking and the cast for each entry.
    for (QObject* user : app()->userListModel().value<QList<QObject*>>())
        logins << qobject_cast<User*>(user)->login();
    QCOMPARE(logins, (QStringList{"supervisor", "constructor", "tester", "Dev"}));
}

void AppNavigationTest::navigationThroughLists()
{
    app()->login("demo", "demo-pass");
    QCOMPARE(app()->currentPage(), pages + "Categories.qml");
    // Two, because "Sub" is a child of category 10 and not a top-level category.
    QCOMPARE(app()->categoryListModel().value<QList<QObject*>>().size(), 2);

    // The selection has to come before the list it opens: showObjects() fails without a category,
    // as the end of this test shows.
    app()->selectCategory(10);
    QVERIFY(app()->showObjects());
    QCOMPARE(app()->objectListModel().value<QList<QObject*>>().size(), 2);
    app()->selectObject(20);
    QSignalSpy titles(app(), &App::titleChanged);
    QVERIFY(app()->showTests());
    // The title is built from the selected category and object, so it also proves that both
    // selections were kept.
    QCOMPARE(titles.last().at(0).toString(), QStringLiteral("North > Station B"));
    QCOMPARE(app()->testListModel().value<QList<QObject*>>().size(), 1);

    app()->selectTest(40);
    QSignalSpy subtitles(app(), &App::subtitleChanged);
    QVERIFY(app()->showChecks());
    // The stored 2026-12-01 10:00:00 appears with the time first and the date as day, month, year,
    // after the name of the line the test belongs to.
    QCOMPARE(subtitles.last().at(0).toString(), QStringLiteral("Line 1 - 10:00:00 01.12.2026"));

    // Menu from the checks page and back again; then back up the list chain to logout.
    app()->back();
    QCOMPARE(app()->currentPage(), pages + "Tests.qml");
    // Watches the menu button over the round trip: the menu returns to the page it was opened
    // from, and the last signal must show the button again.
    QSignalSpy menuButton(app(), &App::menuButtonVisibleChanged);
    app()->menu();
    QCOMPARE(app()->currentPage(), pages + "Menu.qml");
    app()->back();
    QCOMPARE(app()->currentPage(), pages + "Tests.qml");
    QCOMPARE(menuButton.last().at(0).toBool(), true);
    // The lines page is a side branch off the tests page, so back returns there and not to the
    // objects.
    app()->showLines();
    QCOMPARE(app()->lineListModel().value<QList<QObject*>>().size(), 1);
    app()->back();
    QCOMPARE(app()->currentPage(), pages + "Tests.qml");
    app()->back();
    QCOMPARE(app()->currentPage(), pages + "Objects.qml");
    app()->back();
    QCOMPARE(app()->currentPage(), pages + "Categories.qml");
    // Categories is the top of the chain, so one more step back ends the session.
    app()->back();
    QCOMPARE(app()->currentPage(), pages + "Authorization.qml");
    QVERIFY(!app()->currentUser());
    QVERIFY(logRows("Session finished.") >= 1);

    // Without a category the object list is refused and the page stays.
    app()->login("demo", "demo-pass");
    // Created after the login, so the refusal is the only error it can record. Category 10 was
    // selected in the first session, and the refusal shows that the choice does not survive into a
    // new one.
    QSignalSpy errors(app(), &App::errorHappend);
    QVERIFY(!app()->showObjects());
    QCOMPARE(texts(errors), QStringList{"Category isn't selected."});
    QCOMPARE(app()->currentPage(), pages + "Categories.qml");
}

void AppNavigationTest::testerMenu()
{
    app()->login("tester", "seed-three");
    QSignalSpy menu(app(), &App::menuConfigurated);
    app()->menu();
    QCOMPARE(menu.count(), 1);
    QList<bool> shown;
    // The signal carries one flag per argument, and they are compared by position: adding or
    // reordering arguments breaks the expected list.
    for (const QVariant& value : menu.at(0))
        shown << value.toBool();
    QCOMPARE(shown, (QList<bool>{true, true, true, false, false, true, false, true, false, false}));
    QSignalSpy errors(app(), &App::errorHappend);
    QSignalSpy settingsShown(app(), &App::settingsConfigurated);
    QVERIFY(app()->showSettings());
    // The first flag of the settings page must be off for a tester.
    QCOMPARE(settingsShown.at(0).at(0).toBool(), false);
    app()->deviceUndetected();
}

void AppNavigationTest::leavingRefusedSettingsAsks()
{
    app()->login("demo", "demo-pass");
    // Leaving applies the saved language; the other tests read English texts.
    const auto english = qScopeGuard([this] { app()->setLanguage(QStringLiteral("en")); });
    const QString saved = app()->language();
    // Picks a language that differs from the saved one whichever that is; with equal ones, the
    // comparisons below could not tell shown from saved.
    const QString chosen = saved == QLatin1String("en") ? QStringLiteral("ru") : QStringLiteral("en");
    QSignalSpy questions(Question::_message_viewer, &Question::showed);

    // Nothing refused: back leaves at once, in the saved language.
    QVERIFY(app()->showSettings());
    // Changes only the language on show. language() keeps the saved value, to which leaving the
    // page returns.
    app()->setLanguage(chosen);
    app()->back();
    QCOMPARE(app()->currentPage(), pages + "Menu.qml");
    QCOMPARE(app()->shownLanguage(), saved);
    QCOMPARE(questions.count(), 0);

    // The page reports a refused form: back asks, and "Stay" keeps the page and what it shows.
    QVERIFY(app()->showSettings());
    app()->setLanguage(chosen);
    // Set directly, in place of the report the settings page would make.
    app()->setSettingsFormRefused(true);
    app()->back();
    QCOMPARE(questions.count(), 1);
    // The expected labels are translated as well, because the dialog appears while the chosen
    // language, possibly Russian, is in use.
    QCOMPARE(Question::_message_viewer->confirmText(), QCoreApplication::translate("App", "Leave"));
    QCOMPARE(Question::_message_viewer->cancelText(), QCoreApplication::translate("App", "Stay"));
    QCOMPARE(app()->currentPage(), pages + "Settings.qml");
    Question::_message_viewer->setAnswer(false);
    QCOMPARE(app()->currentPage(), pages + "Settings.qml");
    QCOMPARE(app()->shownLanguage(), chosen);

    // Asked again, "Leave" goes to the menu in the saved language.
    app()->back();
    QCOMPARE(questions.count(), 2);
    Question::_message_viewer->setAnswer(true);
    QCOMPARE(app()->currentPage(), pages + "Menu.qml");
    QCOMPARE(app()->shownLanguage(), saved);

    // A page opened anew starts with nothing refused.
    QVERIFY(app()->showSettings());
    // The count stays at 2: showSettings() cleared the refusal, so back leaves without asking.
    app()->back();
    QCOMPARE(questions.count(), 2);
    QCOMPARE(app()->currentPage(), pages + "Menu.qml");
}

void AppNavigationTest::reconnectQuestion()
{
    app()->login("demo", "demo-pass");
    QSignalSpy questions(Question::_message_viewer, &Question::showed);
    // Makes the simulated kit drop its connection, so the question arrives without any real
    // device.
    app()->device()->breakConnection();
    QCOMPARE(questions.count(), 1);
    QCOMPARE(Question::_message_viewer->text(), QStringLiteral("Device is disconnected. Reconnect?"));
    Question::_message_viewer->setAnswer(true);
    // The simulated kit reconnects at once, so the result can be checked without waiting.
    QVERIFY(app()->device()->isConnect());
    app()->device()->breakConnection();
    Question::_message_viewer->setAnswer(false);
    // The slot is called directly, with no question open; the break after it must still not raise
    // a third one.
    app()->reconnectAnswer(true);
    app()->device()->breakConnection();
    QCOMPARE(questions.count(), 2); // "No" disarmed it until the next login
}

void AppNavigationTest::loginDuringUpdateCheckAfterLogout()
{
    // An update server that takes the connection and never answers.
    QTcpServer silent;
    // No port is given, so the system picks a free one, and serverPort() passes it on to the
    // configuration.
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    testdb::useUpdateHost(QStringLiteral("navigation.conf"), QStringLiteral("127.0.0.1:%1").arg(silent.serverPort()));
    app()->login("demo", "demo-pass");
    QVERIFY(app()->currentUser());
    QSignalSpy hint(app(), &App::availableUpdatesHintVisibleChanged);

    // A tap on the login button while the authorization page waits for the update server.
    QTimer::singleShot(100, app(), [this] { app()->login("demo", "demo-pass"); });
    app()->logout();
    QCOMPARE(hint.count(), 0); // logout did not wait for the answer
    QVERIFY(!app()->currentUser());
    QCOMPARE(app()->currentPage(), pages + "Authorization.qml");
    QVERIFY(!app()->isLock());

    // The login made meanwhile stands, also once the check has given up.
    QTRY_VERIFY(app()->currentUser());
    // The check ends only when it gives up on the silent server, so the limit is raised to 15
    // seconds from the default five.
    QTRY_COMPARE_WITH_TIMEOUT(hint.count(), 1, 15000);
    // Put back before the remaining checks, so a failure in one of them cannot leave later tests
    // pointed at this local server.
    testdb::restoreConfiguration();
    // A check that got no answer reports no update, with "0.0.0" as the version.
    QCOMPARE(hint.at(0), (QList<QVariant>{false, QStringLiteral("0.0.0")}));
    QVERIFY(app()->currentUser());
    QCOMPARE(app()->currentUser()->login(), QStringLiteral("demo"));
    // The late end of the check must not bring back the authorization page or the lock over the
    // new session.
    QCOMPARE(app()->currentPage(), pages + "Categories.qml");
    QVERIFY(!app()->isLock());
}

void AppNavigationTest::logoutStopsDemoReadings()
{
    app()->login("demo", "demo-pass");
    QSignalSpy values(app(), &App::deviceValueChanged);
    // Three readings show a repeating stream and not just a first value sent on connecting.
    QTRY_VERIFY(values.count() >= 3);
    app()->logout();
    // Cleared after logout, so readings that came before it or during it do not count.
    values.clear();
    // qWait keeps processing events, so a source still running could deliver its readings; a plain
    // sleep would hide them.
    QTest::qWait(200);
    QCOMPARE(values.count(), 0);
}

void AppNavigationTest::sortReloadsOnlyListPages()
{
    app()->login("demo", "demo-pass");
    QSignalSpy sortSpy(app(), &App::sortChanged);
    QSignalSpy categories(app(), &App::categoryListModelChanged);
    // This is the order already in force, so no signal may come.
    app()->setSort(App::SortNo);
    QCOMPARE(sortSpy.count(), 0);
    app()->setSort(App::SortAsc);
    QCOMPARE(categories.count(), 1);
    QStringList names;
    // The names were inserted as North, East, so the reversed result shows that the list was
    // really reloaded in the new order.
    for (QObject* category : app()->categoryListModel().value<QList<QObject*>>())
        names << qobject_cast<Category*>(category)->name();
    QCOMPARE(names, (QStringList{"East", "North"}));
    app()->selectCategory(10);
    app()->selectObject(20);
    app()->showTests();
    // On the tests page the new order is announced, which makes two signals with the earlier
    // change, but the category list is not loaded again and its count stays at 1.
    app()->setSort(App::SortDesc);
    QCOMPARE(sortSpy.count(), 2);
    QCOMPARE(categories.count(), 1);
}

void AppNavigationTest::firstCheckPickIsNotLogged()
{
    // Two checks are needed, because the difference lies between the first pick and the next one.
    QVERIFY(testdb::adminExec("INSERT INTO talvomera_laptop.checks (id, template, name, device, parameter, "
                              "diagram_visible, protocol_visible) VALUES (50, 1, 'Tightness', 1, 0, 1, 1), "
                              "(51, 1, 'Output', 1, 1, 1, 1)"));
    // Counts as the first pick only while the shared controller has no check selected yet, so an
    // earlier test that selects one would break this.
    app()->selectCheck(50);
    QCOMPARE(logRows("Check has selected: Tightness."), 0);
    app()->selectCheck(51);
    QCOMPARE(logRows("Check has selected: Output."), 1);
    // The second pick is both logged and kept as the current selection.
    QCOMPARE(app()->selectedCheck()->name(), QStringLiteral("Output"));
}

QTEST_MAIN(AppNavigationTest)
#include "tst_app_navigation.moc"
