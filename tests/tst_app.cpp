// The controller headless: created with a QML engine, driven through its invokables and slots.
#include "app/app.h"
#include "app/question.h"
#include "diagnostic/diagnostic.h"
#include "database/safesqldatabase.h"
#include "database/settings.h"
#include "database/user.h"
#include "support/recordingrunner.h"
#include "support/testdatabase.h"

#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QTemporaryDir>
#include <QQmlContext>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

/// Records the answers it receives.
class Receiver : public QObject
{
public:
    // Kept in order of arrival, so a test can check how many answers came and in which sequence.
    QList<bool> answers;
    void answer(bool confirm) { answers << confirm; }
};

} // namespace

// QtTest runs the private slots in the order they are declared, and all of them share one
// controller, so a slot must leave it usable for the next. contextProperties expects no user, and
// builtInAccountsGoWithTheController destroys and recreates the controller, which is why it stands
// last.
class AppTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void contextProperties();
    void lockEmitsEveryTime();
    void logBeforeLoginHasNoUser();
    void pageHidesSortButton();
    void languageSwitchesBack();
    void questionNotifiesOnChangeOnly();
    void questionAnswersLatestReceiver();
    void powerOffAsksFirst();
    void runBackQuestionsGoToTheDialog();
    void missingEquipmentReachesTheErrorBand();
    void builtInAccountsGoWithTheController();

private:
    // Owned by the test. The controller works on this engine's root context, so the engine has to
    // outlive App::destroy().
    QQmlApplicationEngine* m_engine = nullptr;
};

void AppTest::initTestCase()
{
    // A failed QVERIFY returns from the function, so no controller is created without an installed
    // database, and QtTest then skips the test slots.
    QVERIFY(testdb::freshInstalledDatabase());
    m_engine = new QQmlApplicationEngine;
    App::create(m_engine->rootContext(), QStringLiteral("v1.1.1"), nullptr);
    QVERIFY(App::m_app);
}

void AppTest::cleanupTestCase()
{
    // The controller goes first, because the root context it was given belongs to the engine
    // deleted below.
    App::destroy();
    QVERIFY(!App::m_app);
    delete m_engine;
}

void AppTest::contextProperties()
{
    QQmlContext* context = m_engine->rootContext();
    QCOMPARE(context->contextProperty("APP_VERSION").toString(), QStringLiteral("v1.1.1"));
    // Pointers are compared, so QML must see the very objects that C++ code reaches through
    // App::m_app.
    QCOMPARE(context->contextProperty("app").value<QObject*>(), App::m_app);
    QCOMPARE(context->contextProperty("laptop").value<QObject*>(), App::m_app->laptop());
    QCOMPARE(context->contextProperty("settings").value<QObject*>(), App::m_app->settings());
    QVERIFY(context->contextProperty("downloader").value<QObject*>());
    // Compared as a QVariant: toBool() would turn a property that was never set into false and
    // hide its absence.
    QCOMPARE(context->contextProperty("debug"), QVariant(false));
    QCOMPARE(context->contextProperty("question").value<QObject*>(), Question::_message_viewer);

    // The enums reach QML through the registered types.
    QQmlComponent component(m_engine);
    // The component is created in the engine's root context, which is how "app" resolves. The
    // strict === tells null from undefined, so currentUser must be a real null before the first
    // login.
    component.setData("import QtQuick 2.15\nimport App 1.0\nimport UserClass 1.0\nimport LogClass 1.0\n"
                      "QtObject { property int sort: App.SortDesc; property int warning: LogClass.WARNING;"
                      " property int restorers: UserClass.RESTORERS; property bool noUser: app.currentUser === null }",
                      QUrl());
    // create() hands the object to the caller and returns null on a QML error, whose text the next
    // check prints.
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    QCOMPARE(object->property("sort").toInt(), int(App::SortDesc));
    // Plain numbers instead of the C++ enum names, so renumbering an enum fails here. The same 1
    // is expected in the type column of a logged warning.
    QCOMPARE(object->property("warning").toInt(), 1);
    QCOMPARE(object->property("restorers").toInt(), 252);
    QCOMPARE(object->property("noUser").toBool(), true);
}

// setLock does not filter out an unchanged value: two equal calls give two signals, where a guard
// against repeats would give one. The last call leaves the shared controller unlocked for the next
// slots.
void AppTest::lockEmitsEveryTime()
{
    QSignalSpy spy(App::m_app, &App::lockChanged);
    App::m_app->setLock(true);
    App::m_app->setLock(true);
    QCOMPARE(spy.count(), 2);
    QVERIFY(App::m_app->isLock());
    App::m_app->setLock(false);
    QVERIFY(!App::m_app->isLock());
}

void AppTest::logBeforeLoginHasNoUser()
{
    QVERIFY(!App::m_app->currentUser());
    // Emptied first, because the check at the end expects exactly the two rows written here.
    QVERIFY(testdb::adminExec("DELETE FROM talvomera_laptop.logs"));
    App::m_app->setLog(QStringLiteral("started"), Log::WARNING);
    // Called without a type, so this row also checks the default one, which is stored as 0.
    App::m_app->setLog(QString(300, QLatin1Char('x')));
    QSqlQuery query(testdb::admin());
    // Sorting by length fixes the order without relying on ids or times: "started" has 7
    // characters, the other text 256 after the cut from 300.
    QVERIFY(query.exec("SELECT user, type, text, date FROM talvomera_laptop.logs ORDER BY CHAR_LENGTH(text)"));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toUInt(), 0u);
    QCOMPARE(query.value(1).toUInt(), 1u);
    QCOMPARE(query.value(2).toString(), QStringLiteral("started"));
    QVERIFY(query.value(3).toDateTime().isValid());
    // A text longer than the column is cut, not lost.
    QVERIFY(query.next());
    QCOMPARE(query.value(1).toUInt(), 0u);
    QCOMPARE(query.value(2).toString(), QString(256, QLatin1Char('x')));
    QVERIFY(!query.next());
}

// Each setPage call emits both signals, even for the page already shown. Index 1 is therefore the
// second call, and it must still hide the sort button.
void AppTest::pageHidesSortButton()
{
    QSignalSpy sortSpy(App::m_app, &App::sortButtonVisibleChanged);
    QSignalSpy pageSpy(App::m_app, &App::pageChanged);
    const QString page = QStringLiteral("qrc:/pages/Categories.qml");
    App::m_app->setPage(page);
    App::m_app->setPage(page);
    QCOMPARE(sortSpy.count(), 2);
    QCOMPARE(sortSpy.at(1).at(0).toBool(), false);
    QCOMPARE(pageSpy.count(), 2);
    QCOMPARE(pageSpy.at(1).at(0).toString(), page);
    QCOMPARE(App::m_app->currentPage(), page);
}

void AppTest::languageSwitchesBack()
{
    // The source text is the lookup key and has to match letter for letter. translate() returns it
    // unchanged when no translation is found, which is how the test recognises English.
    const char* source = "Current databse version is incompatible.";
    QSignalSpy spy(App::m_app, &App::languageChanged);
    App::m_app->setLanguage(QStringLiteral("ru"));
    QCOMPARE(QCoreApplication::translate("App", source), QStringLiteral("Несовместимая версия базы данных."));
    App::m_app->setLanguage(QStringLiteral("en"));
    QCOMPARE(QCoreApplication::translate("App", source), QString::fromLatin1(source));
    // Russian is switched on again so that the next call has something to remove; from English, a
    // fallback to the source text would prove nothing.
    App::m_app->setLanguage(QStringLiteral("ru"));
    // No translation is found under this name, so the source text shows again. The signal still
    // comes, making four for four calls.
    App::m_app->setLanguage(QStringLiteral("../ru"));
    QCOMPARE(QCoreApplication::translate("App", source), QString::fromLatin1(source));
    QCOMPARE(spy.count(), 4);
}

// The text signal depends on a change, while showed comes with each call, so asking the same
// question twice still opens the dialog twice.
void AppTest::questionNotifiesOnChangeOnly()
{
    Receiver receiver;
    Question* question = Question::_message_viewer;
    QSignalSpy textSpy(question, &Question::textChanged);
    QSignalSpy confirmSpy(question, &Question::confirmTextChanged);
    QSignalSpy shownSpy(question, &Question::showed);
    // Without button texts the question falls back to "Yes" and "No".
    Question::show(QStringLiteral("Power off?"), &receiver, &Receiver::answer);
    Question::show(QStringLiteral("Power off?"), &receiver, &Receiver::answer);
    QCOMPARE(textSpy.count(), 1);
    QCOMPARE(shownSpy.count(), 2);
    QCOMPARE(question->text(), QStringLiteral("Power off?"));
    QCOMPARE(question->confirmText(), QStringLiteral("Yes"));
    QCOMPARE(question->cancelText(), QStringLiteral("No"));
    Question::show(QStringLiteral("Power off?"), QStringLiteral("Off"), QStringLiteral("No"), &receiver,
                   &Receiver::answer);
    QCOMPARE(textSpy.count(), 1);
    // One change to "Yes" in the first call and one to "Off" in the third. This holds only while
    // no earlier slot has shown a question, since the button text must not be "Yes" beforehand.
    QCOMPARE(confirmSpy.count(), 2);
}

// A new question replaces the receiver of the one before it. The connection is not used up by an
// answer, so both answers reach the second receiver.
void AppTest::questionAnswersLatestReceiver()
{
    Receiver first;
    Receiver second;
    Question::show(QStringLiteral("Turn off?"), &first, &Receiver::answer);
    Question::show(QStringLiteral("Reconnect?"), &second, &Receiver::answer);
    Question::_message_viewer->setAnswer(true);
    Question::_message_viewer->setAnswer(false);
    QVERIFY(first.answers.isEmpty());
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(second.answers, (QList<bool>{true, false}));
    {
        // Destroyed at the end of this block, while its question is still open.
        Receiver gone;
        Question::show(QStringLiteral("Delete?"), &gone, &Receiver::answer);
    }
    Question::_message_viewer->setAnswer(true); // the deleted receiver was disconnected
}

void AppTest::powerOffAsksFirst()
{
    QTemporaryDir sysfs;
    auto* runner = new RecordingRunner;
    // Set before anything is confirmed, so the power-off command is recorded by the runner instead
    // of being executed on the machine running the test.
    QVERIFY(App::m_app->laptop()->setPlatform(sysfs.path(), runner));
    QSignalSpy shown(Question::_message_viewer, &Question::showed);
    App::m_app->poweroffLaptop();
    QCOMPARE(shown.count(), 1);
    QCOMPARE(Question::_message_viewer->text(), QStringLiteral("Are you sure you want to turn off the laptop?"));
    Question::_message_viewer->setAnswer(false);
    // A refusal must run nothing. The runner is then still empty, so the single command checked
    // below can only come from the confirmed question.
    QVERIFY(runner->commands.isEmpty());
    App::m_app->poweroffLaptop();
    Question::_message_viewer->setAnswer(true);
    QCOMPARE(runner->commands, QStringList{"detached systemctl poweroff"});
    // Two questions but one row: the log entry belongs to the confirmed power-off, not to the
    // asking.
    QCOMPARE(testdb::adminValue("SELECT COUNT(*) FROM talvomera_laptop.logs WHERE text='Power off laptop.'").toInt(), 1);
}

void AppTest::runBackQuestionsGoToTheDialog()
{
    Diagnostic* run = App::m_app->diagnostic();
    QVERIFY(run);
    QSignalSpy shown(Question::_message_viewer, &Question::showed);
    // The signals are emitted by hand, so the connection from the run to the dialog is tested
    // without starting a run.
    emit run->clearDataAsked(QStringLiteral("Current step?"));
    QCOMPARE(shown.count(), 1);
    QCOMPARE(Question::_message_viewer->text(), QStringLiteral("Current step?"));
    emit run->clearPrevDataAsked(QStringLiteral("Previous step?"));
    QCOMPARE(shown.count(), 2);
    QCOMPARE(Question::_message_viewer->text(), QStringLiteral("Previous step?"));
    Question::_message_viewer->setAnswer(false); // no run is active: nothing to go back in
    QVERIFY(!run->active());
}

void AppTest::missingEquipmentReachesTheErrorBand()
{
    // The viewer's and the verdicts' reports have tests of their own with real equipment rows.
    QSignalSpy band(App::m_app, &App::errorHappend);
    // Also emitted by hand; the text must arrive in the error signal unchanged.
    emit App::m_app->diagnostic()->equipmentMissing(QStringLiteral("Locker connected to line not found"));
    QCOMPARE(band.count(), 1);
    QCOMPARE(band.at(0).at(0).toString(), QStringLiteral("Locker connected to line not found"));
}

void AppTest::builtInAccountsGoWithTheController()
{
    // QPointer turns null when its object is deleted, so the accounts can be checked after
    // destroy(), when raw pointers would dangle.
    QList<QPointer<User>> accounts;
    for (User* account : App::staticUsers())
        accounts << account;
    QCOMPARE(accounts.size(), 3);
    App::m_app->login(QStringLiteral("demo"), QStringLiteral("demo-pass"));
    // The demo account is the last in the list, and the login must yield that same object, not a
    // copy.
    QCOMPARE(App::m_app->currentUser(), accounts.last().data());

    // Destroyed on purpose while one of the accounts is still logged in.
    App::destroy();
    for (const QPointer<User>& account : accounts)
        QVERIFY(account.isNull());
    QVERIFY(App::m_staticUsers.isEmpty());

    // The next controller builds them anew, and they log in as before.
    App::create(m_engine->rootContext(), QStringLiteral("v1.1.1"), nullptr);
    // Three again, not six: the static list was emptied along with the old controller.
    QCOMPARE(App::staticUsers().size(), 3);
    App::m_app->login(QStringLiteral("demo"), QStringLiteral("demo-pass"));
    QVERIFY(App::m_app->currentUser());
    QCOMPARE(App::m_app->currentUser(), App::staticUsers().last());
    App::m_app->logout();
}

// The moc output is included after the class because a Q_OBJECT class declared in a .cpp file has
// no header for moc to process.
QTEST_MAIN(AppTest)
#include "tst_app.moc"
