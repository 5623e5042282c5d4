// The activity log against the private MariaDB server.
#include "database/log.h"
#include "database/safesqldatabase.h"
#include "support/recordfixture.h"
#include "support/testdatabase.h"

#include <QRegularExpression>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

const QDate day(2024, 3, 1);

QDateTime at(int hour, int minute, int second)
{
    return QDateTime(day, QTime(hour, minute, second));
}

// Sorted, because the tests do not rely on the order in which the select returns the rows.
QStringList texts(const QList<Log*>& list)
{
    QStringList result;
    for (Log* log : list)
        result << log->text();
    std::sort(result.begin(), result.end());
    return result;
}

} // namespace

class TestLog : public QObject
{
    Q_OBJECT

private slots:
    void insertStampsAndCuts();
    void selectFilters_data();
    void selectFilters();
    void selectKeepsListOnFailure();
    void lazyUser();
    void typeText();
};

void TestLog::insertStampsAndCuts()
{
    QVERIFY(fixture::localDatabase({QLatin1String(fixture::localLogs)}));
    SafeSqlDatabase* db = SafeSqlDatabase::_main_db;
    // 260 characters, of which the insert keeps 256: the 250 x and 6 of the 10 letters. Each of
    // those letters takes two bytes in UTF-8, so a cut at 256 bytes would keep only 3 and fail the
    // comparison.
    const QString longText = QStringLiteral("x").repeated(250) + QStringLiteral("ЖЖЖЖЖЖЖЖЖЖ");
    // A log's date has whole seconds, so a row written at 10.7 s reads back as 10 and would lie
    // before an exact limit. The extra second on each side prevents that.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    QVERIFY(Log::insert(Log(0, Log::INFORMATION, QStringLiteral("Application is run. \"q\" 'a' \\")), db));
    // The date given here is not stored: the row is found between before and after, so insert()
    // stamps the current time itself.
    QVERIFY(Log::insert(Log(3, Log::ERROR, longText, QStringLiteral("01.01.2000 00:00:00")), db));
    QVERIFY(!Log::insert(Log(3, Log::ERROR, QStringLiteral("lost")), nullptr));
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);

    QObject owner;
    QList<Log*> list;
    // User 0 and type 3 switch both filters off, so the rows of user 0 and user 3 both come back.
    // With an owner given, the logs become its children and are freed with it.
    QVERIFY(Log::selectByUserTypeDate(0, 3, before, after, list, db, &owner));
    QCOMPARE(texts(list), (QStringList{QStringLiteral("Application is run. \"q\" 'a' \\"), longText.left(256)}));
    for (Log* log : list) {
        QCOMPARE(log->parent(), &owner);
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d$")).match(log->date()).hasMatch(),
                 qPrintable(log->date()));
        const QDateTime stamped = QDateTime::fromString(log->date(), QStringLiteral("dd.MM.yyyy hh:mm:ss"));
        QVERIFY(stamped >= before.addSecs(-1) && stamped <= after);
        QCOMPARE(log->type(), log->userId() == 0 ? Log::INFORMATION : Log::ERROR);
    }
}

void TestLog::selectFilters_data()
{
    QTest::addColumn<quint32>("user");
    QTest::addColumn<unsigned int>("type");
    QTest::addColumn<QDateTime>("from");
    QTest::addColumn<QDateTime>("to");
    QTest::addColumn<QStringList>("expected");
    const QDateTime from = at(10, 0, 0);
    const QDateTime to = at(12, 0, 0);
    // w5a and w5b lie exactly on the bounds and are included; e0 at 09:59:59 and e6 at 12:00:01
    // miss them by one second.
    QTest::newRow("everyone, every type, bounds included")
        << 0u << 3u << from << to << QStringList{"i5", "w5a", "w5b", "w6"};
    QTest::newRow("user 5 warnings") << 5u << unsigned(Log::WARNING) << from << to << QStringList{"w5a", "w5b"};
    QTest::newRow("user 5 information") << 5u << unsigned(Log::INFORMATION) << from << to << QStringList{"i5"};
    QTest::newRow("user 6, every type (255)") << 6u << 255u << from << to << QStringList{"w6"};
    QTest::newRow("errors, one second outside either bound") << 0u << unsigned(Log::ERROR) << from << to
                                                             << QStringList();
    QTest::newRow("errors, wider range") << 0u << unsigned(Log::ERROR) << at(9, 0, 0) << at(13, 0, 0)
                                         << QStringList{"e0", "e6"};
    QTest::newRow("one instant") << 0u << 3u << to << to << QStringList{"w5b"};
    // A reversed range is not an error: the select succeeds and returns an empty list.
    QTest::newRow("from after to") << 0u << 3u << to << from << QStringList();
}

void TestLog::selectFilters()
{
    QFETCH(quint32, user);
    QFETCH(unsigned int, type);
    QFETCH(QDateTime, from);
    QFETCH(QDateTime, to);
    QFETCH(QStringList, expected);
    QVERIFY(fixture::localDatabase({QLatin1String(fixture::localLogs)}));
    QVERIFY(fixture::fill(SafeSqlDatabase::_main_db, QStringLiteral("logs"),
                          {QStringLiteral("user"), QStringLiteral("type"), QStringLiteral("text"), QStringLiteral("date")},
                          {{5, 1, "w5a", at(10, 0, 0)},
                           {5, 0, "i5", at(11, 0, 0)},
                           {5, 1, "w5b", at(12, 0, 0)},
                           {6, 1, "w6", at(11, 30, 0)},
                           {0, 2, "e0", at(9, 59, 59)},
                           {6, 2, "e6", at(12, 0, 1)}}));
    // The list is emptied, not freed: what it held still belongs to the caller.
    Log held(0, Log::INFORMATION, QStringLiteral("held"));
    // The log lives on the stack, so a select that deleted the old entries would free memory it
    // does not own. The expected texts leave it out, which shows that it was taken off the list.
    QList<Log*> list{&held};

    QVERIFY(Log::selectByUserTypeDate(user, type, from, to, list, SafeSqlDatabase::_main_db));
    QCOMPARE(texts(list), expected);
    qDeleteAll(list);
}

void TestLog::selectKeepsListOnFailure()
{
    // Without a logs table the first select fails in the query itself; the second has no database
    // at all. In both cases the list must stay as it was, whereas a successful select empties it.
    QVERIFY(fixture::localDatabase({}));
    Log held(0, Log::INFORMATION, QStringLiteral("held"));
    QList<Log*> list{&held};
    QVERIFY(!Log::selectByUserTypeDate(0, 3, at(0, 0, 0), at(23, 0, 0), list, SafeSqlDatabase::_main_db));
    QVERIFY(!Log::selectByUserTypeDate(0, 3, at(0, 0, 0), at(23, 0, 0), list, nullptr));
    QCOMPARE(list, QList<Log*>{&held});
}

void TestLog::lazyUser()
{
    QVERIFY(fixture::localDatabase({QLatin1String(fixture::localLogs), QLatin1String(fixture::localUsers)}));
    SafeSqlDatabase* db = SafeSqlDatabase::_main_db;
    const QStringList userColumns{QStringLiteral("id"), QStringLiteral("type"), QStringLiteral("login"),
                                  QStringLiteral("pass"), QStringLiteral("name"), QStringLiteral("description")};
    QVERIFY(fixture::fill(db, QStringLiteral("users"), userColumns, {{5, 1, "five", "", "", ""}}));
    for (quint32 user : {0u, 5u, 7u})
        QVERIFY(Log::insert(Log(user, Log::INFORMATION, QString::number(user)), db));
    QList<Log*> list;
    QVERIFY(Log::selectByUserTypeDate(0, 3, QDateTime::currentDateTime().addDays(-1),
                                      QDateTime::currentDateTime().addDays(1), list, db));
    // The three logs may carry the same second, so sorting by user id makes places 0, 1 and 2
    // stand for users 0, 5 and 7.
    std::sort(list.begin(), list.end(), [](Log* a, Log* b) { return a->userId() < b->userId(); });
    QCOMPARE(list.size(), 3);

    QVERIFY(!list.at(0)->user());
    QVERIFY(list.at(1)->user());
    QCOMPARE(list.at(1)->user()->login(), QStringLiteral("five"));
    // The user is a child of its log, so deleting the log frees it too and the pointer must not be
    // kept any longer.
    QCOMPARE(list.at(1)->user()->parent(), list.at(1));
    // Reading the property gives the same object again: a user once found is kept, not loaded
    // anew.
    QCOMPARE(list.at(1)->property("user").value<User*>(), list.at(1)->user());
    // A missing user is looked up again at the next request.
    QVERIFY(!list.at(2)->user());
    QVERIFY(fixture::fill(db, QStringLiteral("users"), userColumns, {{7, 1, "seven", "", "", ""}}));
    QVERIFY(list.at(2)->user());
    QCOMPARE(list.at(2)->user()->login(), QStringLiteral("seven"));
    // Built in memory, a log of user 0 never has a user.
    QVERIFY(!Log(0, Log::ERROR, QString()).user());
    qDeleteAll(list);
}

void TestLog::typeText()
{
    QCOMPARE(Log::typeText(Log::INFORMATION), QStringLiteral("Information"));
    QCOMPARE(Log::typeText(Log::WARNING), QStringLiteral("Notice"));
    QCOMPARE(Log::typeText(Log::ERROR), QStringLiteral("Error"));
    // A type without a text of its own falls back to Information.
    QCOMPARE(Log::typeText(7), QStringLiteral("Information"));
}

// Nothing here needs a window or QML, so a QCoreApplication is enough and the test runs without a
// display.
QTEST_GUILESS_MAIN(TestLog)
#include "tst_log.moc"
