// The login, menu and list pages against recording stand-ins of the controller.
#include "support/pagestandins.h"

#include "database/user.h"

#include <QDateTime>
#include <QSignalSpy>
#include <QtTest>

using namespace pages;

namespace {

QVariantMap category(int id, const QString& name)
{
    return {{"id", id}, {"name", name}};
}

QVariantMap object(int id, const QString& name, const QString& address, const QString& description)
{
    return {{"id", id}, {"name", name}, {"address", address}, {"description", description}, {"categoryId", 1}};
}

// A test as the test lists read it: its line with the line's object.
QVariantMap test(int id, int userId, const QString& fullName, const QDateTime& start, const QDateTime& end,
                 bool ok = true)
{
    const QVariantMap objectOfLine{{"id", 40 + id}, {"categoryId", 70 + id}};
    const QVariantMap line{{"id", 10 + id}, {"name", fullName.section(QLatin1String(" > "), -1)}, {"object", objectOfLine}};
    return {{"id", id}, {"lineId", 10 + id}, {"userId", userId}, {"fullName", fullName}, {"date", start},
            {"hdate", end}, {"line", line}, {"ok", ok}};
}

// The text of the child `child` of every shown list entry, top to bottom.
QStringList entryTexts(QQuickItem* page, const QString& child = QStringLiteral("name"))
{
    layoutLists(page);
    QList<QQuickItem*> entries;
    for (QQuickItem* entry : findItems(page, "entry")) {
        // Rows that a search or a missing right hides are left out, whether they are invisible or
        // only collapsed to zero height.
        if (entry->isVisible() && entry->height() > 0)
            entries.append(entry);
    }
    // The order found in the item tree need not be the order on screen, so rows are sorted by
    // their y in page coordinates.
    std::sort(entries.begin(), entries.end(), [page](QQuickItem* a, QQuickItem* b) {
        return a->mapToItem(page, QPointF()).y() < b->mapToItem(page, QPointF()).y();
    });
    QStringList result;
    for (QQuickItem* entry : entries) {
        QQuickItem* item = findItem(entry, child);
        // A row without the child still yields an entry, so the count stays right and the
        // comparison fails visibly instead of on a null pointer.
        result.append(item ? item->property("text").toString() : QStringLiteral("<none>"));
    }
    return result;
}

// The search bar of a list page.
QQuickItem* searchBar(QQuickItem* page)
{
    // Looks at direct children only and takes the first that has a placeholder property;
    // property() gives an invalid value where none exists. The result is null if no child fits.
    for (QQuickItem* child : page->childItems()) {
        if (child->property("placeholder").isValid())
            return child;
    }
    return nullptr;
}

// An item without the property gives an empty string, so callers can pass every item under an
// entry and use contains() on the result.
QStringList texts(const QList<QQuickItem*>& items, const char* property = "text")
{
    QStringList result;
    for (QQuickItem* item : items)
        result.append(item->property(property).toString());
    return result;
}

} // namespace

// Each test, and each data row or page in a loop, builds its own StandIns, so nothing carries
// over. The test fills the lists or the lock in s.app, loads one page through s.harness, drives it
// by properties, signals or taps, and compares s.log.calls, which holds the controller calls in
// order with their arguments. Lists replaced after the load need the matching change signal,
// emitted by the test. Many tests end by requiring that the page raised no warnings.
class PagesListsTest : public QObject
{
    Q_OBJECT
private slots:
    void authorizationStatusBox();
    void userEntryFillsLoginAndLoginRespectsLock();
    void assistantClearsFieldsOnButtonOnly();
    void menuFollowsConfigurationAndLock();
    void searchFilters_data();
    void searchFilters();
    void reorderKeepsSearch();
    void listTapsSelectAndNavigate();
    void removalRights_data();
    void removalRights();
    void testEntryTimesAndFault();
    void lastTestClearOfThePlusButton();
    void allTestsSearchAndRemoval();
    void checkEntries();
};

void PagesListsTest::authorizationStatusBox()
{
    StandIns s;
    QQuickItem* page = s.harness.load("Authorization");
    QVERIFY2(page, qPrintable(s.harness.warnings().join('\n')));
    QObject* status = nullptr;
    for (QQuickItem* item : findItems(page, QString())) {
        // The status text is recognised by its looks: a Text item that wraps (wrapMode 0 is
        // NoWrap) in 12 point type. If several fit, the last one found is used.
        if (item->inherits("QQuickText") && item->property("wrapMode").toInt() != 0
            && item->property("font").value<QFont>().pointSize() == 12)
            status = item;
    }
    QVERIFY(status);
    emit s.app.notified("Application is run. Version: v1.1.1");
    emit s.app.notified("Database connected");
    QCOMPARE(status->property("text").toString(), QStringLiteral("Application is run. Version: v1.1.1\nDatabase connected\n"));
    emit s.app.notified("clearLog");
    // clearLog empties the box instead of being shown, but the line break is still added, so a
    // single one remains and the next message starts on the second line.
    QCOMPARE(status->property("text").toString(), QStringLiteral("\n"));
    emit s.app.notified("Database version");
    QCOMPARE(status->property("text").toString(), QStringLiteral("\nDatabase version\n"));
    QVERIFY2(s.harness.warnings().isEmpty(), qPrintable(s.harness.warnings().join('\n')));
}

void PagesListsTest::userEntryFillsLoginAndLoginRespectsLock()
{
    StandIns s;
    // The 80 letters are five more than the 75 characters the entry shows; the check below expects
    // 72 letters and three dots.
    User tester(5, User::TESTERS, false, "ivanov", QString(), "Ivan Ivanov", QString(80, QLatin1Char('d')));
    s.app.userList = QVariant::fromValue(QList<QObject*>{&tester});
    QQuickItem* page = s.harness.load("Authorization");
    QVERIFY(page);
    QQuickItem* panel = findItem(page, "panel");
    QObject* login = panel->property("loginField").value<QObject*>();
    QObject* password = panel->property("passwordField").value<QObject*>();
    password->setProperty("text", "typed");

    QQuickItem* entry = findItem(page, "entry0");
    QVERIFY(entry);
    // The description is cut to 75 characters.
    QVERIFY(texts(findItems(entry, QString())).contains(QString(72, QLatin1Char('d')) + "..."));
    s.app.lock = true; // the list works while the controller is busy
    QVERIFY(tap(entry));
    QCOMPARE(login->property("text").toString(), QStringLiteral("ivanov"));
    QCOMPARE(password->property("text").toString(), QString());
    QVERIFY(password->property("activeFocus").toBool());

    password->setProperty("text", "secret");
    QVERIFY(QMetaObject::invokeMethod(panel, "confirmClicked"));
    // While the lock is on, confirming is dropped, not queued: after unlocking, the log holds only
    // the second confirm's call.
    QCOMPARE(s.log.calls, QStringList());
    s.app.lock = false;
    QVERIFY(QMetaObject::invokeMethod(panel, "confirmClicked"));
    QCOMPARE(s.log.calls, QStringList{"login(ivanov, secret)"});
    QCOMPARE(login->property("text").toString(), QStringLiteral("ivanov"));
    QCOMPARE(password->property("text").toString(), QStringLiteral("secret"));
    QVERIFY2(s.harness.warnings().isEmpty(), qPrintable(s.harness.warnings().join('\n')));
}

void PagesListsTest::assistantClearsFieldsOnButtonOnly()
{
    StandIns s;
    QQuickItem* page = s.harness.load("Assistant");
    QVERIFY(page);
    QQuickItem* panel = findItem(page, "panel");
    QObject* login = panel->property("loginField").value<QObject*>();
    QObject* password = panel->property("passwordField").value<QObject*>();
    QCOMPARE(panel->property("fieldHeight").toInt(), 60);

    login->setProperty("text", "petrov");
    password->setProperty("text", "one");
    // Enter in the password field sends the request but keeps the text, so the button that follows
    // sends the same pair again, and only then are the fields emptied.
    QVERIFY(QMetaObject::invokeMethod(panel, "passwordEnterPressed"));
    QCOMPARE(login->property("text").toString(), QStringLiteral("petrov"));
    QVERIFY(QMetaObject::invokeMethod(panel, "confirmClicked"));
    QCOMPARE(login->property("text").toString(), QString());
    QCOMPARE(password->property("text").toString(), QString());
    s.app.lock = true;
    QVERIFY(QMetaObject::invokeMethod(panel, "confirmClicked"));
    QCOMPARE(s.log.calls, (QStringList{"addAssistant(petrov, one)", "addAssistant(petrov, one)"}));
}

void PagesListsTest::menuFollowsConfigurationAndLock()
{
    StandIns s;
    QQuickItem* page = s.harness.load("Menu");
    QVERIFY(page);
    QSignalSpy quit(&s.harness.engine(), &QQmlEngine::quit);
    // All nine entries exist whatever the rights; a missing right hides an entry but does not
    // remove it, so the others keep their numbers.
    QCOMPARE(findItems(page, "entry").size(), 9);
    // No download right: the "Refresh configuration" entry takes no room.
    emit s.app.menuConfigurated(true, true, true, false, true, true, true, true, true, true);
    QQuickItem* download = findItem(page, "entry2");
    QVERIFY(!download->isVisible());
    QCOMPARE(download->height(), 0.0);
    QCOMPARE(entryTexts(page, "text").size(), 8);
    // Entry 3 sits one step of 120 below entry 1, which shows that the hidden entry 2 leaves no
    // gap.
    QCOMPARE(findItem(page, "entry3")->y(), findItem(page, "entry1")->y() + 120);
    QVERIFY(texts(findItems(findItem(page, "entry3"), QString())).contains("Settings"));

    // Under the lock only powering off, hiding the window and quitting respond. Quitting goes
    // through the engine's quit signal, so it is counted by the spy and does not appear in the
    // log.
    s.app.lock = true;
    for (int index = 0; index < 9; ++index)
        QVERIFY(tap(findItem(page, QStringLiteral("entry%1").arg(index))));
    QCOMPARE(s.log.calls, (QStringList{"poweroffLaptop()", "hideWindow()"}));
    QCOMPARE(quit.count(), 1);
    s.log.calls.clear();
    s.app.lock = false;
    // Entries are tapped by number, so the hidden entry 2 is tapped too and showDownload() is
    // expected from it. Entries 6 to 8 are left out: they are the three that answered under the
    // lock.
    for (int index = 0; index < 6; ++index)
        QVERIFY(tap(findItem(page, QStringLiteral("entry%1").arg(index))));
    QCOMPARE(s.log.calls, (QStringList{"showAllTests()", "showUpload()", "showDownload()", "showSettings()",
                                       "showDeviceInfo()", "showLogs()"}));
    QVERIFY2(s.harness.warnings().isEmpty(), qPrintable(s.harness.warnings().join('\n')));
}

void PagesListsTest::searchFilters_data()
{
    // The shown column lists names in the page's own order, also where the match was in another
    // field: "lenina" is found in the address of Boiler 2 and "ROOF" in the description of Boiler
    // 1.
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("shown");
    // Here "ab" is found inside Cabinet and LAB 3, but A-B is not matched, because the dash stands
    // between the letters.
    QTest::newRow("two letters anywhere, any case") << "Categories" << "ab" << QStringList{"Cabinet", "LAB 3", "abbey", "ABC"};
    // The search text works as a pattern: ^ ties it to the start of the name, which drops Cabinet
    // and LAB 3.
    QTest::newRow("anchored pattern") << "Categories" << "^ab" << QStringList{"abbey", "ABC"};
    QTest::newRow("punctuation between") << "Categories" << "a-b" << QStringList{"A-B"};
    QTest::newRow("empty search") << "Categories" << "" << QStringList{"Cabinet", "LAB 3", "A-B", "abbey", "ABC"};
    QTest::newRow("object address") << "Objects" << "lenina" << QStringList{"Boiler 2"};
    QTest::newRow("object description") << "Objects" << "ROOF" << QStringList{"Boiler 1"};
    QTest::newRow("line name") << "Lines" << "low" << QStringList{"Low pressure"};
}

void PagesListsTest::searchFilters()
{
    QFETCH(QString, page);
    QFETCH(QString, search);
    QFETCH(QStringList, shown);
    StandIns s;
    s.app.categoryList = QVariantList{category(1, "Cabinet"), category(2, "LAB 3"), category(3, "A-B"),
                                      category(4, "abbey"), category(5, "ABC")};
    s.app.objectList = QVariantList{object(1, "Boiler 1", "Mira 5", "On the roof"),
                                    object(2, "Boiler 2", "Lenina 12", "Basement")};
    s.app.lineList = QVariantList{category(1, "High pressure"), category(2, "Low pressure")};
    QQuickItem* item = s.harness.load(page);
    QVERIFY2(item, qPrintable(s.harness.warnings().join('\n')));
    QQuickItem* bar = searchBar(item);
    QVERIFY(bar);
    bar->setProperty("text", search);
    const QStringList names = entryTexts(item);
    QCOMPARE(names, shown);
    QVERIFY2(s.harness.warnings().isEmpty(), qPrintable(s.harness.warnings().join('\n')));
}

void PagesListsTest::reorderKeepsSearch()
{
    StandIns s;
    s.app.categoryList = QVariantList{category(1, "Cabinet"), category(2, "LAB 3"), category(3, "Store")};
    QQuickItem* page = s.harness.load("Categories");
    QVERIFY(page);
    searchBar(page)->setProperty("text", "ab");
    QCOMPARE(entryTexts(page), (QStringList{"Cabinet", "LAB 3"}));
    s.app.categoryList = QVariantList{category(3, "Store"), category(2, "LAB 3"), category(1, "Cabinet")};
    // Assigning the member raises no signal, so the test announces the new list itself.
    emit s.app.categoryListModelChanged();
    // The typed search outlives the new list: Store is still filtered out, and the other two
    // appear in their new order.
    QCOMPARE(entryTexts(page), (QStringList{"LAB 3", "Cabinet"}));
    // The clear button empties the search.
    QQuickItem* clear = nullptr;
    for (QQuickItem* item : findItems(searchBar(page), QString()))
        if (item->metaObject()->indexOfSignal("clicked()") >= 0 && !item->inherits("QQuickMouseArea"))
            clear = item;
    QVERIFY(tap(clear));
    QCOMPARE(entryTexts(page), (QStringList{"Store", "LAB 3", "Cabinet"}));
}

void PagesListsTest::listTapsSelectAndNavigate()
{
    struct Case {
        const char* page;
        QStringList calls;
    };
    // The order of calls matters: the selection has to precede the page that shows it. For
    // AllTests the category and the object are selected before the test, with 77 and 47 taken from
    // the line's object in the map that test() builds.
    const QList<Case> cases{
        {"Categories", {"selectCategory(7)", "showObjects()"}},
        {"Objects", {"selectObject(7)", "showTests()"}},
        {"Lines", {"selectLine(7)", "runDiagnostic()"}},
        {"Tests", {"selectTest(7)", "showChecks()"}},
        {"AllTests", {"selectCategory(77)", "selectObject(47)", "selectTest(7)", "showChecks()"}},
        {"Checks", {"selectCheck(7)", "showCheckData()"}},
    };
    for (const Case& c : cases) {
        StandIns s;
        const QVariantMap entry = test(7, 0, "Cat > Obj > Line", QDateTime::currentDateTime(), QDateTime());
        s.app.categoryList = s.app.objectList = s.app.lineList = QVariantList{object(7, "Seven", "", "")};
        s.app.testList = s.app.allTestList = QVariantList{entry};
        s.app.sampleList = QVariantList{QVariantMap{{"checkId", 7}, {"check", QVariantMap{{"name", "Tightness"}}}}};
        QQuickItem* page = s.harness.load(c.page);
        QVERIFY2(page, c.page);
        // Called for the layout pass inside it; the texts are not used.
        entryTexts(page);
        s.app.lock = true;
        QVERIFY(tap(findItem(page, "entry0")));
        // The log is not cleared between the taps, so the comparison after the second also proves
        // that the first left nothing behind.
        QCOMPARE(s.log.calls, QStringList());
        s.app.lock = false;
        QVERIFY(tap(findItem(page, "entry0")));
        QCOMPARE(s.log.calls, c.calls);
        QVERIFY2(s.harness.warnings().isEmpty(), qPrintable(s.harness.warnings().join('\n')));
    }
}

// Each row gives a user's group and id and says which of three tests, made by users 0, 5 and 9,
// that user may remove. The first three groups may remove all of them, whoever made them.
void PagesListsTest::removalRights_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("userId");
    QTest::addColumn<QList<bool>>("removable"); // for tests by user 0, 5 and 9
    QTest::newRow("developer") << int(User::DEVELOPERS) << 1 << QList<bool>{true, true, true};
    QTest::newRow("supervisor") << int(User::SUPERVISORS) << 1 << QList<bool>{true, true, true};
    QTest::newRow("constructor") << int(User::CONSTRUCTORS) << 1 << QList<bool>{true, true, true};
    QTest::newRow("tester, his own") << int(User::TESTERS) << 5 << QList<bool>{false, true, false};
    QTest::newRow("demonstration") << int(User::DEMOS) << 0 << QList<bool>{true, false, false};
    // Id 9 made the third test, yet the verifier may not remove it: ownership alone is not enough.
    QTest::newRow("verifier") << int(User::VERIFICATORS) << 9 << QList<bool>{false, false, false};
}

void PagesListsTest::removalRights()
{
    QFETCH(int, group);
    QFETCH(int, userId);
    QFETCH(QList<bool>, removable);
    for (const char* name : {"Tests", "AllTests"}) {
        StandIns s;
        User user(userId, User::Group(group), false, "someone", QString(), QString(), QString());
        s.app.currentUser = QVariant::fromValue<QObject*>(&user);
        const QDateTime start(QDate(2026, 3, 1), QTime(12, 5, 0));
        s.app.testList = s.app.allTestList = QVariantList{test(1, 0, "A > B > L0", start, start),
                                                          test(2, 5, "A > B > L5", start, start),
                                                          test(3, 9, "A > B > L9", start, start)};
        QQuickItem* page = s.harness.load(name);
        QVERIFY(page);
        entryTexts(page);
        QList<bool> shown;
        for (int index = 0; index < 3; ++index) {
            QQuickItem* entry = findItem(page, QStringLiteral("entry%1").arg(index));
            const QString picture = findItem(entry, "trash")->property("source").toString();
            // A row shows the right by its picture: trash.png only where removal is allowed.
            shown.append(picture == QLatin1String("qrc:/images/trash.png"));
            // Every row is tapped, also those without the right, so the log proves that the
            // refusal is in the behaviour and not only in the picture.
            QVERIFY(tap(findItem(entry, "remove")));
        }
        QCOMPARE(shown, removable);
        QStringList expected;
        // Test ids start at 1, so row index 1 becomes removeTest(2), the one call expected for the
        // tester.
        for (int index = 0; index < 3; ++index)
            if (removable.at(index))
                expected.append(QStringLiteral("removeTest(%1)").arg(index + 1));
        QCOMPARE(s.log.calls, expected);
    }
}

void PagesListsTest::testEntryTimesAndFault()
{
    StandIns s;
    const QDateTime start(QDate(2026, 3, 1), QTime(12, 5, 7));
    // The first test ends 60 seconds after its start, at 12:06:07, and has failed; the second has
    // no end time, which marks it as still running.
    s.app.testList = QVariantList{test(1, 0, "A > B > Ended", start, start.addSecs(60), false),
                                  test(2, 0, "A > B > Running", start, QDateTime())};
    QQuickItem* page = s.harness.load("Tests");
    QVERIFY(page);
    QCOMPARE(entryTexts(page), (QStringList{"Ended", "Running"}));
    QQuickItem* ended = findItem(page, "entry0");
    QQuickItem* running = findItem(page, "entry1");
    QVERIFY(texts(findItems(ended, QString())).contains("12:05:07 01.03.2026"));
    QVERIFY(texts(findItems(ended, QString())).contains("12:06:07 01.03.2026"));
    QVERIFY(findItem(ended, "dash")->isVisible());
    QVERIFY(findItem(ended, "fault")->isVisible());
    QVERIFY(!findItem(running, "dash")->isVisible());
    QVERIFY(!findItem(running, "fault")->isVisible());

    // The plus button starts a new test.
    QQuickItem* plus = nullptr;
    for (QQuickItem* item : page->childItems())
        if (item->property("icon").toString() == QLatin1String("qrc:/images/plus.png"))
            plus = item;
    QVERIFY(tap(plus));
    QCOMPARE(s.log.calls, QStringList{"showLines()"});
    QVERIFY2(s.harness.warnings().isEmpty(), qPrintable(s.harness.warnings().join('\n')));
}

void PagesListsTest::lastTestClearOfThePlusButton()
{
    // More tests than the page shows: scrolled to the end, the round button must leave the last
    // row's remove button free to tap.
    StandIns s;
    const QDateTime start(QDate(2026, 3, 1), QTime(12, 5, 7));
    QVariantList tests;
    for (int id = 1; id <= 12; ++id)
        tests.append(test(id, 0, QStringLiteral("A > B > L%1").arg(id), start, start));
    s.app.testList = tests;
    QQuickItem* page = s.harness.load("Tests");
    QVERIFY(page);
    QQuickItem* list = nullptr;
    for (QQuickItem* child : page->childItems())
        if (child->property("contentY").isValid())
            list = child;
    QVERIFY(list);
    QVERIFY(QMetaObject::invokeMethod(list, "positionViewAtEnd"));
    // A list view creates rows only near the visible part, so the rows at the end are looked up
    // after scrolling and another layout pass.
    layoutLists(page);
    QQuickItem* last = findItem(page, "entry11");
    QVERIFY(last);
    // The two buttons have different parents, so both rectangles are brought into page coordinates
    // before they are compared.
    auto rectIn = [page](QQuickItem* item) {
        return QRectF(item->mapToItem(page, QPointF()), QSizeF(item->width(), item->height()));
    };
    QQuickItem* plusButton = findItem(page, "plus");
    QVERIFY(plusButton);
    const QRectF remove = rectIn(findItem(last, "remove"));
    const QRectF plus = rectIn(plusButton);
    // Checked first, because a row outside the page could not overlap the button and the next
    // check would pass without meaning.
    QVERIFY2(remove.bottom() <= page->height(), "the last row is in view");
    QVERIFY2(!remove.intersects(plus), qPrintable(QStringLiteral("remove at y %1..%2, button at y %3..%4")
                                                      .arg(remove.top()).arg(remove.bottom())
                                                      .arg(plus.top()).arg(plus.bottom())));
}

void PagesListsTest::allTestsSearchAndRemoval()
{
    StandIns s;
    const QDateTime noon(QDate(2026, 3, 1), QTime(12, 5, 0));
    const QDateTime evening(QDate(2026, 3, 1), QTime(18, 0, 0));
    // The first test runs from 12:05 to 12:15 and the second from 17:00 to 17:05; the third starts
    // at 18:00 and has no end.
    s.app.allTestList = QVariantList{test(1, 0, "Gas > Boiler > North line", noon, noon.addSecs(600)),
                                     test(2, 0, "Gas > Boiler > South line", evening.addSecs(-3600), evening.addSecs(-3300)),
                                     test(3, 0, "Gas > Store > East", evening, QDateTime())};
    QQuickItem* page = s.harness.load("AllTests");
    QVERIFY(page);
    QCOMPARE(entryTexts(page).size(), 3);
    QQuickItem* bar = searchBar(page);
    // Times are searched as well as names: 12:05 is the first test's start, and 17:05 below is the
    // second's end.
    bar->setProperty("text", "12:05");
    QCOMPARE(entryTexts(page), QStringList{"Gas > Boiler > North line"});
    bar->setProperty("text", "17:05"); // an end time
    QCOMPARE(entryTexts(page), QStringList{"Gas > Boiler > South line"});
    bar->setProperty("text", "BOILER");
    QCOMPARE(entryTexts(page), (QStringList{"Gas > Boiler > North line", "Gas > Boiler > South line"}));

    // A removed test disappears without leaving the page; the search stays applied.
    s.app.allTestList = QVariantList{s.app.allTestList.toList().at(1), s.app.allTestList.toList().at(2)};
    emit s.app.allTestListModelChanged();
    // North line is gone from the data; East is still there but stays hidden by the search for
    // BOILER.
    QCOMPARE(entryTexts(page), QStringList{"Gas > Boiler > South line"});
    QVERIFY2(s.harness.warnings().isEmpty(), qPrintable(s.harness.warnings().join('\n')));
}

void PagesListsTest::checkEntries()
{
    StandIns s;
    // The second sample has no check behind it, so its name is shown as [undefined], and the page
    // must not warn about the null.
    s.app.sampleList = QVariantList{QVariantMap{{"checkId", 1}, {"check", QVariantMap{{"name", "Tightness"}}}, {"ok", true}},
                                    QVariantMap{{"checkId", 2}, {"check", QVariant()}, {"ok", false}}};
    QQuickItem* page = s.harness.load("Checks");
    QVERIFY(page);
    QCOMPARE(entryTexts(page), (QStringList{"Tightness", "[undefined]"}));
    QVERIFY(!findItem(findItem(page, "entry0"), "fault")->isVisible());
    QVERIFY(findItem(findItem(page, "entry1"), "fault")->isVisible());
    QVERIFY2(s.harness.warnings().isEmpty(), qPrintable(s.harness.warnings().join('\n')));
}

QTEST_MAIN(PagesListsTest)
#include "tst_pages_lists.moc"
