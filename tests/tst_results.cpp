// Tests, assistants, samples, data points and responses against the private MariaDB server and
// real SQLite data files; uploaded test rows in a `talvomera_kit` database and a data file.
#include "database/recordtable.h"
#include "database/safesqldatabase.h"
#include "database/sql.h"
#include "records/results/assistant.h"
#include "records/results/data.h"
#include "records/results/externaltest.h"
#include "records/results/response.h"
#include "records/results/sample.h"
#include "records/results/test.h"
#include "records/results/testremoval.h"
#include "support/recordfixture.h"
#include "support/testdatabase.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Passed through the data tables as int, which is the type QFETCH reads back. File selects m_file
// in both data-driven tests, but Server means the main connection in dataInInsertionOrder and
// m_kit in externalTest.
enum Target { Server, File };

// The rows given to fixture::fill are positional, so their values must stay in the order of these
// column lists. Adding or moving a name here means changing the rows of each call that uses the
// list.
const QStringList testColumns{QStringLiteral("id"), QStringLiteral("line"), QStringLiteral("user"),
                              QStringLiteral("date"), QStringLiteral("hdate")};
const QStringList lineColumns{QStringLiteral("id"),
                              QStringLiteral("object"),
                              QStringLiteral("template"),
                              QStringLiteral("name"),
                              QStringLiteral("input_pressure"),
                              QStringLiteral("input_deviation"),
                              QStringLiteral("output_pressure"),
                              QStringLiteral("output_deviation")};
const QStringList pairColumns{QStringLiteral("test"), QStringLiteral("user")};
const QStringList sampleColumns{QStringLiteral("test"), QStringLiteral("checkup"), QStringLiteral("accuracy"),
                                QStringLiteral("crc")};
const QStringList dataColumns{QStringLiteral("test"), QStringLiteral("checkup"), QStringLiteral("value"),
                              QStringLiteral("time")};
const QStringList responseColumns{QStringLiteral("test"), QStringLiteral("checkup"), QStringLiteral("answer")};

// The upload targets' tables: the base station's and a data file's.
const char* const kitTests =
    "CREATE TABLE tests (id INT UNSIGNED NOT NULL AUTO_INCREMENT, serial INT UNSIGNED NOT NULL, "
    "source_id INT UNSIGNED NOT NULL, line INT UNSIGNED NOT NULL, user INT UNSIGNED NOT NULL, "
    "input_volume FLOAT NOT NULL, output_volume FLOAT NOT NULL, date DATETIME NOT NULL, "
    "hdate DATETIME DEFAULT NULL, PRIMARY KEY (id))";
// SQLite accepts AUTOINCREMENT only on a column declared exactly INTEGER PRIMARY KEY, so the
// server's id definition cannot be shared. The other columns must stay the same as in kitTests,
// because externalTest runs the same steps on both.
const char* const fileTests =
    "CREATE TABLE tests (id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, serial INT UNSIGNED NOT NULL, "
    "source_id INT UNSIGNED NOT NULL, line INT UNSIGNED NOT NULL, user INT UNSIGNED NOT NULL, "
    "input_volume FLOAT NOT NULL, output_volume FLOAT NOT NULL, date DATETIME NOT NULL, "
    "hdate DATETIME DEFAULT NULL)";
// No id column is declared here, so reading points back in the order they were inserted cannot
// lean on a key of this table.
const char* const fileData = "CREATE TABLE data (test INT UNSIGNED NOT NULL, checkup INT UNSIGNED NOT NULL, "
                             "value FLOAT NOT NULL, time FLOAT NOT NULL)";

// Times on one fixed day with zero seconds and milliseconds, so a value survives a DATETIME column
// without fractions and compares equal after reading.
QDateTime at(int hour, int minute = 0)
{
    return QDateTime(QDate(2024, 3, 1), QTime(hour, minute));
}

// Keeps the order of the list, so comparing the result checks the sorting of a select as well as
// its contents.
QList<quint32> testIds(const QList<Test*>& tests)
{
    QList<quint32> ids;
    for (Test* test : tests)
        ids << test->id();
    return ids;
}

/// How many rows of `table` belong to `test`.
int rowsOf(const QString& table, quint32 test)
{
    // A row of the tests table is the test itself and is matched by its id; the other tables refer
    // to it through their test column.
    const QString column = table == QLatin1String("tests") ? QStringLiteral("id") : QStringLiteral("test");
    // Reads the main connection only, so it cannot count rows in m_kit or m_file.
    return fixture::column(SafeSqlDatabase::_main_db, table, column, column).count(test);
}

} // namespace

// Qt Test runs the private slots in declaration order and calls a slot ending in _data first, to
// supply the rows for its namesake. Slots that work on the main connection set up the local
// database at their start, because an earlier slot may have dropped a table: testLists, for
// example, ends without objectlines, which fullName then fills. A failed QVERIFY or QCOMPARE
// returns from the slot at once, so later steps can rely on earlier ones.
class TestResults : public QObject
{
    Q_OBJECT

private:
    // Declared before the connections so that it is destroyed after them: the directory with the
    // data files is removed only once m_file is gone.
    QTemporaryDir m_dir;
    SafeSqlDatabase m_kit{QStringLiteral("sourceMySql")};
    SafeSqlDatabase m_file{QStringLiteral("sourceSqlite")};

private slots:
    void testRoundTrip();
    void testLists();
    void fullName_data();
    void fullName();
    void lineLink();
    void updateToVersion_1_5();
    void assistantsAndSamples();
    void dataInInsertionOrder_data();
    void dataInInsertionOrder();
    void dataRoundingAndDeletes();
    void responses();
    void externalTest_data();
    void externalTest();
    void removalCascade();
    void nullConnection();
};

void TestResults::testRoundTrip()
{
    QVERIFY(fixture::installedLocalDatabase());
    SafeSqlDatabase* db = SafeSqlDatabase::_main_db;
    // Makes the next id predictable, so the returned id can be checked against 41 rather than
    // against whatever the counter holds.
    QVERIFY(fixture::exec(db, {QStringLiteral("ALTER TABLE tests AUTO_INCREMENT=41")}));
    // The bounds come from the server's own clock, the same one on both sides of the insert, so a
    // clock difference between the test and the server cannot upset the range check.
    const QDateTime before = testdb::adminValue(QStringLiteral("SELECT NOW()")).toDateTime();

    // Both times are invalid: the row must still get a start time, which is checked against the
    // bounds, while its end time must stay NULL.
    Test started(0, 5, 3, QDateTime(), QDateTime());
    const quint32 id = Test::insert(started, db);
    QCOMPARE(id, 41u);
    // Insert hands back the new id without storing it in the object. The same object can therefore
    // be inserted again further down, where it becomes row 42.
    QCOMPARE(started.id(), 0u);

    QObject owner;
    // The record has both a QObject parent and a unique_ptr. This works because stored is declared
    // after owner and so is destroyed first; deleting a child detaches it from its parent, which
    // then has nothing left to delete.
    std::unique_ptr<Test> stored(Test::selectById(id, db, &owner));
    QVERIFY(stored);
    QCOMPARE(stored->parent(), &owner);
    QCOMPARE(stored->lineId(), 5u);
    QCOMPARE(stored->userId(), 3u);
    const QDateTime after = testdb::adminValue(QStringLiteral("SELECT NOW()")).toDateTime();
    QVERIFY2(stored->date() >= before && stored->date() <= after, qPrintable(stored->date().toString()));
    QVERIFY(!stored->hdate().isValid());
    QVERIFY(fixture::column(db, QStringLiteral("tests"), QStringLiteral("hdate")).value(0).isNull());

    // The end time is written and read back; an invalid one is written as NULL.
    Test ended(id, 5, 3, QDateTime(), QDateTime());
    ended.settodate(at(12, 5));
    QVERIFY(Test::update(ended, db));
    stored.reset(Test::selectById(id, db));
    QCOMPARE(stored->hdate(), at(12, 5));
    QCOMPARE(stored->property("hdate").toDateTime(), at(12, 5));
    ended.settodate(QDateTime());
    QVERIFY(Test::update(ended, db));
    QVERIFY(fixture::column(db, QStringLiteral("tests"), QStringLiteral("hdate")).value(0).isNull());

    // An id without a row gives a null pointer; here 42 has not been inserted yet.
    QVERIFY(!Test::selectById(id + 1, db));
    QCOMPARE(Test::insert(started, db), 42u);
    QCOMPARE(Test::selectCount(db), 2u);
    QList<Test*> page;
    // With rows 41 and 42 present, a start of 1 skips 41 and leaves 42. The limit is the largest
    // quint32, so it also checks that the value reaches the query without turning negative.
    QVERIFY(Test::selectByLimit(1, 4294967295u, page, db, &owner));
    QCOMPARE(testIds(page), QList<quint32>{42});
    QVERIFY(Test::deleteById(41, db));
    // Deleting a row that is already gone counts as success: the result tells whether the
    // statement ran, not whether it removed anything.
    QVERIFY(Test::deleteById(41, db));
    QCOMPARE(Test::selectCount(db), 1u);

    // A lost end time is reported.
    QVERIFY(fixture::exec(db, {QStringLiteral("DROP TABLE tests")}));
    QVERIFY(!Test::update(ended, db));
    // Zero is the failure value of insert. For selectCount it is also the count of an empty table,
    // so a caller cannot tell the two apart from the result alone.
    QCOMPARE(Test::insert(started, db), 0u);
    QCOMPARE(Test::selectCount(db), 0u);
}

void TestResults::testLists()
{
    QVERIFY(fixture::installedLocalDatabase());
    SafeSqlDatabase* db = SafeSqlDatabase::_main_db;
    QVERIFY(fixture::fill(db, QStringLiteral("tests"), testColumns,
                          {{1, 1, 3, at(10), QVariant()}, {2, 2, 3, at(12), at(13)}, {3, 3, 3, at(11), QVariant()},
                           {4, 99, 3, at(9), QVariant()}}));
    QVERIFY(fixture::fill(db, QStringLiteral("objectlines"), lineColumns,
                          {{1, 7, 1, "a", 0, 0, 0, 0}, {2, 7, 1, "b", 0, 0, 0, 0}, {3, 8, 1, "c", 0, 0, 0, 0},
                           {5, 9, 1, "no tests", 0, 0, 0, 0}}));
    QObject owner;
    // Lives on the stack and is in the list before the first select. A select must replace the
    // list's entries without deleting them, since deleting this one would be invalid.
    Test held(0, 0, 0, QDateTime(), QDateTime());
    QList<Test*> list{&held};

    QVERIFY(Test::selectAll(list, db, &owner));
    QCOMPARE(testIds(list), (QList<quint32>{2, 3, 1, 4}));
    QCOMPARE(list.first()->hdate(), at(13));
    QVERIFY(Test::selectByObject(7, list, db, &owner));
    QCOMPARE(testIds(list), (QList<quint32>{2, 1}));
    // An object without tests is a success with an empty list, which also shows that the two
    // entries of the previous select are cleared.
    QVERIFY(Test::selectByObject(9, list, db, &owner));
    QVERIFY(list.isEmpty());

    // A failed select leaves the list as it was.
    list = {&held};
    // The tests table stays in place; losing objectlines is enough to make the select by object
    // fail, because tests reach their object through the line.
    QVERIFY(fixture::exec(db, {QStringLiteral("DROP TABLE objectlines")}));
    QVERIFY(!Test::selectByObject(7, list, db, &owner));
    QCOMPARE(list, QList<Test*>{&held});
}

void TestResults::fullName_data()
{
    QTest::addColumn<quint32>("line");
    QTest::addColumn<QString>("name");
    QTest::newRow("all found") << 1u << "Cat \"A\" > Object 1 > Line 1";
    QTest::newRow("category missing") << 2u << "[undefined] > Object 2 > Line 2";
    QTest::newRow("object missing") << 3u << "[undefined] > [undefined] > Line 3";
    QTest::newRow("line missing") << 4u << "[undefined] > [undefined] > [undefined]";
}

void TestResults::fullName()
{
    QFETCH(quint32, line);
    QFETCH(QString, name);
    QVERIFY(fixture::installedLocalDatabase());
    SafeSqlDatabase* db = SafeSqlDatabase::_main_db;
    QVERIFY(fixture::fill(db, QStringLiteral("categories"),
                          {QStringLiteral("id"), QStringLiteral("owner"), QStringLiteral("name")}, {{1, 0, "Cat \"A\""}}));
    // Object 2 refers to category 9, which is not among the categories filled above; this is the
    // row behind the "category missing" case.
    QVERIFY(fixture::fill(db, QStringLiteral("objects"),
                          {QStringLiteral("id"), QStringLiteral("category"), QStringLiteral("name"),
                           QStringLiteral("latitude"), QStringLiteral("longitude"), QStringLiteral("address"),
                           QStringLiteral("description")},
                          {{1, 1, "Object 1", 0, 0, "", ""}, {2, 9, "Object 2", 0, 0, "", ""}}));
    QVERIFY(fixture::fill(db, QStringLiteral("objectlines"), lineColumns,
                          {{1, 1, 1, "Line 1", 0, 0, 0, 0}, {2, 2, 1, "Line 2", 0, 0, 0, 0},
                           {3, 9, 1, "Line 3", 0, 0, 0, 0}}));

    // Built in memory: the names come from the main connection all the same.
    Test test(0, line, 3, QDateTime(), QDateTime());
    QCOMPARE(test.fullName(), name);
    QCOMPARE(test.property("fullName").toString(), name);
}

void TestResults::lineLink()
{
    QVERIFY(fixture::installedLocalDatabase());
    SafeSqlDatabase* db = SafeSqlDatabase::_main_db;
    QVERIFY(fixture::fill(db, QStringLiteral("tests"), testColumns, {{1, 4, 3, at(10), QVariant()}}));
    std::unique_ptr<Test> test(Test::selectById(1, db));
    QVERIFY(test);
    // The line row does not exist yet, so the link is null. That miss must not be remembered,
    // because the same object has to find the line once the row is added below.
    QVERIFY(!test->line());
    QVERIFY(fixture::fill(db, QStringLiteral("objectlines"), lineColumns, {{4, 1, 1, "Line 4", 0, 0, 0, 0}}));
    QVERIFY(test->line());
    QCOMPARE(test->line()->name(), QStringLiteral("Line 4"));
    // The loaded line is a child of the test and is deleted with it, so callers must not delete it
    // or keep the pointer longer than the test.
    QCOMPARE(test->line()->parent(), test.get());
    // The property returns the very same object, not a second copy loaded from the database.
    QCOMPARE(test->property("line").value<ObjectLine*>(), test->line());
}

void TestResults::updateToVersion_1_5()
{
    // The table as it stands before the upgrade, without hdate, and with two rows to show that
    // existing tests survive and get a NULL end time.
    QVERIFY(fixture::localDatabase(
        {QStringLiteral("CREATE TABLE tests (id INT UNSIGNED NOT NULL AUTO_INCREMENT, line INT UNSIGNED NOT NULL, "
                        "user INT UNSIGNED NOT NULL, date DATETIME NOT NULL DEFAULT NOW(), PRIMARY KEY (id))"),
         QStringLiteral("INSERT INTO tests(line, user) VALUES (1, 1), (2, 2)")}));
    SafeSqlDatabase* db = SafeSqlDatabase::_main_db;
    const QStringList upgraded{QStringLiteral("id"), QStringLiteral("line"), QStringLiteral("user"),
                               QStringLiteral("date"), QStringLiteral("hdate")};

    QVERIFY(Test::updateToVersion_1_5());
    QCOMPARE(sql::columns(QStringLiteral("tests")), upgraded);
    const QVariantList ends = fixture::column(db, QStringLiteral("tests"), QStringLiteral("hdate"));
    QCOMPARE(ends.size(), 2);
    QVERIFY(ends.at(0).isNull() && ends.at(1).isNull());
    // Gives row 1 an end time before the second run. If the upgrade dropped and added the column
    // again, the column list would still match but this value would be lost.
    QVERIFY(fixture::exec(db, {QStringLiteral("UPDATE tests SET hdate=NOW() WHERE id=1")}));

    QVERIFY(Test::updateToVersion_1_5());
    QCOMPARE(sql::columns(QStringLiteral("tests")), upgraded);
    QVERIFY(!fixture::column(db, QStringLiteral("tests"), QStringLiteral("hdate")).value(0).isNull());

    QVERIFY(fixture::exec(db, {QStringLiteral("DROP TABLE tests")}));
    // A missing table is reported as a failure, unlike a column that is already there.
    QVERIFY(!Test::updateToVersion_1_5());
}

void TestResults::assistantsAndSamples()
{
    QVERIFY(fixture::installedLocalDatabase());
    SafeSqlDatabase* db = SafeSqlDatabase::_main_db;
    QVERIFY(fixture::fill(db, QStringLiteral("tests"), testColumns, {{1, 5, 3, at(10), QVariant()}, {2, 6, 3, at(11), QVariant()}}));
    // Check 20 is the only one present, so the sample for check 21 below has a link that cannot be
    // resolved.
    QVERIFY(fixture::fill(db, QStringLiteral("checks"),
                          {QStringLiteral("id"), QStringLiteral("template"), QStringLiteral("name"),
                           QStringLiteral("device"), QStringLiteral("parameter"), QStringLiteral("diagram_visible"),
                           QStringLiteral("protocol_visible")},
                          {{20, 1, "pressure", 10, 0, 0, 0}}));
    QObject owner;

    Assistant one(1, 7);
    QVERIFY(Assistant::insert(one, db));
    records::OwnedList<Assistant> assistants;
    assistants.items << new Assistant(1, 8) << new Assistant(2, 9);
    QVERIFY(Assistant::insert(assistants.items, db));
    // Inserting an empty list succeeds and writes nothing, so callers need no special case for a
    // test without assistants.
    QList<Assistant*> empty;
    QVERIFY(Assistant::insert(empty, db));
    QList<Assistant*> read;
    QVERIFY(Assistant::selectByTest(1, read, db, &owner));
    QCOMPARE(read.size(), 2);
    // Adds the two user ids, 7 + 8 = 15, so the check does not depend on the order in which the
    // rows come back.
    QCOMPARE(read.at(0)->userId() + read.at(1)->userId(), 15u);
    // Changes the object in memory only: the table still holds two rows for test 1 afterwards, and
    // both are deleted by the next step.
    read.at(0)->changeTestId(2);
    QCOMPARE(rowsOf(QStringLiteral("assistants"), 1), 2);
    QVERIFY(Assistant::deleteByTest(1, db));
    QCOMPARE(rowsOf(QStringLiteral("assistants"), 1), 0);
    QCOMPARE(rowsOf(QStringLiteral("assistants"), 2), 1);

    // One sample stores its accuracy as given, a list with 6 significant digits.
    Sample single(1, 20, 0.03f, 4294967295u);
    QVERIFY(Sample::insert(single, db));
    records::OwnedList<Sample> samples;
    samples.items << new Sample(1, 21, 101.32501f, 1) << new Sample(2, 20, 3.0f, 2);
    QVERIFY(Sample::insert(samples.items, db));
    QList<Sample*> stored;
    QVERIFY(Sample::selectByTest(1, stored, db, &owner));
    QCOMPARE(stored.size(), 2);
    // Puts check 20 at index 0 and check 21 at index 1, since the checks below address the samples
    // by position.
    std::sort(stored.begin(), stored.end(), [](Sample* a, Sample* b) { return a->checkId() < b->checkId(); });
    QCOMPARE(stored.at(0)->accuracy(), 0.03f);
    QCOMPARE(stored.at(0)->crc(), 4294967295u);
    QCOMPARE(stored.at(1)->accuracy(), 101.325f);
    QCOMPARE(stored.at(0)->parent(), &owner);

    // Links load from the connection the sample was read from; a missing check is asked again.
    QVERIFY(stored.at(0)->check());
    QCOMPARE(stored.at(0)->check()->name(), QStringLiteral("pressure"));
    QCOMPARE(stored.at(0)->check()->parent(), stored.at(0));
    QVERIFY(!stored.at(1)->check());
    QVERIFY(stored.at(0)->test());
    QCOMPARE(stored.at(0)->test()->lineId(), 5u);
    stored.at(0)->changeTestId(2);
    QCOMPARE(stored.at(0)->testId(), 2u);
    QCOMPARE(stored.at(0)->test()->lineId(), 6u);
    // This sample was built in memory and never read from a connection, so its links stay null
    // although check 20 and test 1 both exist. Inserting it did not give it a connection.
    QVERIFY(!single.check());
    QVERIFY(!single.test());

    QVERIFY(Sample::deleteByTestAndCheckUp(1, 20, db));
    QCOMPARE(rowsOf(QStringLiteral("samples"), 1), 1);
    QVERIFY(Sample::deleteByTest(1, db));
    QCOMPARE(rowsOf(QStringLiteral("samples"), 1), 0);
    QCOMPARE(rowsOf(QStringLiteral("samples"), 2), 1);
}

void TestResults::dataInInsertionOrder_data()
{
    QTest::addColumn<int>("target");
    QTest::newRow("local server") << int(Server);
    QTest::newRow("data file") << int(File);
}

void TestResults::dataInInsertionOrder()
{
    QFETCH(int, target);
    SafeSqlDatabase* db = SafeSqlDatabase::_main_db;
    if (target == Server) {
        QVERIFY(fixture::installedLocalDatabase());
    } else {
        // The data file starts with nothing but the data table, which is all this test touches.
        QVERIFY(fixture::fileSource(m_file, m_dir.filePath(QStringLiteral("data.tvd")), {QLatin1String(fileData)}));
        db = &m_file;
    }
    // 30,000 points of check 5 in two batches, the first more than one statement takes on either
    // driver, between the points of another check and another test; the values follow no order
    // of their own.
    QList<float> expected;
    for (int batch : {20000, 10000}) {
        records::OwnedList<Data> points;
        for (int i = 0; i < batch; ++i) {
            // Counts across both batches, so the second one continues at 20000 instead of
            // repeating the values and times of the first.
            const int n = expected.size();
            // Multiplying by 7919 modulo 30011 scatters the values: n = 0 to 4 gives 0, 791.9,
            // 1583.8, 2375.7 and 166.5. The two numbers share no factor and n stays below 30011,
            // so no value repeats and a misplaced point shows up. The largest product is about 238
            // million and fits an int.
            const float value = float((n * 7919) % 30011) / 10.0f;
            points.items << new Data(1, 5, value, n * 0.02f);
            expected << value;
        }
        QVERIFY(Data::insert(points.items, db));
        records::OwnedList<Data> others;
        // One point differs in the check and one in the test, so the select must filter on both
        // columns. They also sit between the two batches in the table.
        others.items << new Data(1, 6, 1.0f, 0.0f) << new Data(2, 5, 2.0f, 0.0f);
        QVERIFY(Data::insert(others.items, db));
    }

    records::OwnedList<Data> read;
    QVERIFY(Data::selectByTestCheck(1, 5, read.items, db));
    QCOMPARE(read.items.size(), expected.size());
    QList<float> values;
    for (Data* point : read.items)
        values << point->value();
    QCOMPARE(values, expected);
    // The last point has n = 29999, and 29999 * 0.02 = 599.98.
    QCOMPARE(read.items.last()->time(), 599.98f);
}

void TestResults::dataRoundingAndDeletes()
{
    QVERIFY(fixture::installedLocalDatabase());
    SafeSqlDatabase* db = SafeSqlDatabase::_main_db;
    records::OwnedList<Data> points;
    // The expected values below carry six significant digits: 101.32501 becomes 101.325,
    // 12.3456789 becomes 12.3457 and 1234.5678 becomes 1234.57. The last two points are there for
    // the deletes, one with another check and one with another test.
    points.items << new Data(1, 5, 101.32501f, 12.3456789f) << new Data(1, 5, 1234.5678f, 0.0f)
                 << new Data(1, 6, 1.0f, 0.0f) << new Data(2, 5, 1.0f, 0.0f);
    QVERIFY(Data::insert(points.items, db));
    QList<Data*> empty;
    QVERIFY(Data::insert(empty, db));

    QObject owner;
    QList<Data*> read;
    QVERIFY(Data::selectByTestCheck(1, 5, read, db, &owner));
    QCOMPARE(read.size(), 2);
    QCOMPARE(read.at(0)->value(), 101.325f);
    QCOMPARE(read.at(0)->time(), 12.3457f);
    QCOMPARE(read.at(1)->value(), 1234.57f);
    QCOMPARE(read.at(1)->parent(), &owner);
    // Changes only the object; no row of test 9 appears in the table.
    read.at(0)->changeTestId(9);
    QCOMPARE(rowsOf(QStringLiteral("data"), 9), 0);

    QVERIFY(Data::deleteByTestAndCheckup(1, 5, db));
    // The list still holds the two points read earlier. The select empties it without deleting
    // them, and they remain children of owner.
    QVERIFY(Data::selectByTestCheck(1, 5, read, db));
    QVERIFY(read.isEmpty());
    // The row left for test 1 is the point of check 6, which the delete by test and check must not
    // touch.
    QCOMPARE(rowsOf(QStringLiteral("data"), 1), 1);
    QVERIFY(Data::deleteByTest(1, db));
    QCOMPARE(rowsOf(QStringLiteral("data"), 1), 0);
    QCOMPARE(rowsOf(QStringLiteral("data"), 2), 1);
}

void TestResults::responses()
{
    QVERIFY(fixture::installedLocalDatabase());
    SafeSqlDatabase* db = SafeSqlDatabase::_main_db;
    QVERIFY(fixture::fill(db, QStringLiteral("answers"),
                          {QStringLiteral("id"), QStringLiteral("checkup"), QStringLiteral("answer")},
                          {{3, 20, "Yes \"sure\""}}));
    Response first(1, 20, 3);
    QVERIFY(Response::insert(first, db));
    records::OwnedList<Response> more;
    // Test 1 now has two responses to check 20, with answers 3 and 4, and one to check 21. The row
    // of test 2 must survive the deletes at the end.
    more.items << new Response(1, 20, 4) << new Response(1, 21, 4) << new Response(2, 20, 3);
    QVERIFY(Response::insert(more.items, db));
    QObject owner;

    std::unique_ptr<Response> found(Response::selectByTestCheck(1, 20, db, &owner));
    QVERIFY(found);
    // Two rows match test 1 and check 20; the one inserted first is returned.
    QCOMPARE(found->answerId(), 3u);
    QCOMPARE(found->parent(), &owner);
    QVERIFY(found->answer());
    QCOMPARE(found->answer()->answer(), QStringLiteral("Yes \"sure\""));
    QCOMPARE(found->answer()->parent(), found.get());
    QCOMPARE(found->property("answer").value<Answer*>(), found->answer());
    // Answer 3 exists, but this response was built in memory and has no connection to load it
    // from.
    QVERIFY(!first.answer());
    QVERIFY(!Response::selectByTestCheck(1, 22, db));

    records::OwnedList<Response> ofTest;
    QVERIFY(Response::selectByTest(1, ofTest.items, db));
    QCOMPARE(ofTest.items.size(), 3);
    // Answer 4 does not exist yet: the link asks again.
    Response* other = ofTest.items.at(2);
    QVERIFY(!other->answer());
    QVERIFY(fixture::fill(db, QStringLiteral("answers"),
                          {QStringLiteral("id"), QStringLiteral("checkup"), QStringLiteral("answer")}, {{4, 21, "No"}}));
    QVERIFY(other->answer());

    // Removes both responses to check 20, so one of the three rows of test 1 is left.
    QVERIFY(Response::deleteByTestAndCheckUp(1, 20, db));
    QCOMPARE(rowsOf(QStringLiteral("responses"), 1), 1);
    QVERIFY(Response::deleteByTest(1, db));
    QCOMPARE(rowsOf(QStringLiteral("responses"), 1), 0);
    QCOMPARE(rowsOf(QStringLiteral("responses"), 2), 1);
}

void TestResults::externalTest_data()
{
    QTest::addColumn<int>("target");
    QTest::newRow("base-station database") << int(Server);
    QTest::newRow("data file") << int(File);
}

void TestResults::externalTest()
{
    QFETCH(int, target);
    SafeSqlDatabase* db = target == Server ? &m_kit : &m_file;
    // Both tables start without rows, so the row filled in next gets id 1 and the uploads get 2
    // and 3.
    QVERIFY(target == Server ? fixture::kitSource(m_kit, {QLatin1String(kitTests)})
                             : fixture::fileSource(m_file, m_dir.filePath(QStringLiteral("upload.tvd")),
                                                   {QLatin1String(fileTests)}));
    // The same local test id is already there from another laptop.
    QVERIFY(fixture::fill(db, QStringLiteral("tests"),
                          {QStringLiteral("serial"), QStringLiteral("source_id"), QStringLiteral("line"),
                           QStringLiteral("user"), QStringLiteral("input_volume"), QStringLiteral("output_volume"),
                           QStringLiteral("date")},
                          {{99, 12, 1, 1, 0, 0, at(8)}}));
    // Test 12 is still running and has no end time; test 13 has one. Their ids go into source_id,
    // while the target assigns ids of its own.
    const Test open(12, 5, 3, at(10), QDateTime());
    const Test closed(13, 5, 3, at(10), at(11, 30));
    // Starts as true so that the check after the call proves the flag is cleared on success, not
    // merely left alone. The last call below does the reverse and starts from false.
    bool failed = true;

    // Serial 99 already has a test 12, but this one is asked for under serial 7. A test counts as
    // uploaded only when serial and source id both match.
    QVERIFY(!ExternalTest::exist(open, 7, db, &failed));
    QVERIFY(!failed);
    QCOMPARE(ExternalTest::insert(open, 7, 0.2f, 1.5f, db), 2u);
    QCOMPARE(ExternalTest::insert(closed, 7, 0.2f, 1.5f, db), 3u);
    QVERIFY(ExternalTest::exist(open, 7, db, &failed));
    QVERIFY(!failed);
    QVERIFY(ExternalTest::exist(open, 99, db));
    // Neither half of the key is enough: serial 99 and source id 13 are both in the table by now,
    // but not in the same row.
    QVERIFY(!ExternalTest::exist(closed, 99, db));

    QCOMPARE(fixture::column(db, QStringLiteral("tests"), QStringLiteral("source_id")), (QVariantList{12, 12, 13}));
    const QVariantList ends = fixture::column(db, QStringLiteral("tests"), QStringLiteral("hdate"));
    // Index 1 is the running test, whose invalid end time is stored as NULL; index 2 is the
    // finished one.
    QVERIFY(ends.at(1).isNull());
    QCOMPARE(ends.at(2).toDateTime(), at(11, 30));
    // The upload keeps the start time of the test itself and does not replace it with the time of
    // the upload.
    QCOMPARE(fixture::column(db, QStringLiteral("tests"), QStringLiteral("date")).at(1).toDateTime(), at(10));
    QCOMPARE(fixture::column(db, QStringLiteral("tests"), QStringLiteral("output_volume")).at(1).toFloat(), 1.5f);

    // A check that cannot be answered is told apart from a test that is not there.
    QVERIFY(fixture::exec(db, {QStringLiteral("DROP TABLE tests")}));
    QVERIFY(!ExternalTest::exist(open, 7, db, &failed));
    QVERIFY(failed);
    QCOMPARE(ExternalTest::insert(open, 7, 0.2f, 1.5f, db), 0u);
    failed = false;
    QVERIFY(!ExternalTest::exist(open, 7, nullptr, &failed));
    QVERIFY(failed);
}

void TestResults::removalCascade()
{
    QVERIFY(fixture::installedLocalDatabase());
    SafeSqlDatabase* db = SafeSqlDatabase::_main_db;
    // Fills two tests with the same kinds of rows, so that removing one can be checked against the
    // other in every table of the list below.
    for (quint32 test : {1u, 2u}) {
        QVERIFY(fixture::fill(db, QStringLiteral("tests"), testColumns, {{test, 5, 3, at(10), QVariant()}}));
        QVERIFY(fixture::fill(db, QStringLiteral("assistants"), pairColumns, {{test, 7}, {test, 8}}));
        QVERIFY(fixture::fill(db, QStringLiteral("samples"), sampleColumns, {{test, 20, 0.5, 1}, {test, 21, 0, 2}}));
        QVERIFY(fixture::fill(db, QStringLiteral("data"), dataColumns, {{test, 20, 1.0, 0.0}, {test, 20, 2.0, 0.1}}));
        QVERIFY(fixture::fill(db, QStringLiteral("responses"), responseColumns, {{test, 21, 3}}));
    }
    const QStringList tables{QStringLiteral("tests"), QStringLiteral("assistants"), QStringLiteral("samples"),
                             QStringLiteral("data"), QStringLiteral("responses")};

    // Takes no connection: it works on the main one, which is also where rowsOf counts.
    QVERIFY(removeTestRows(1));
    for (const QString& table : tables) {
        QVERIFY2(rowsOf(table, 1) == 0, qPrintable(table));
        QVERIFY2(rowsOf(table, 2) > 0, qPrintable(table));
    }
    // Nothing left to remove still succeeds.
    QVERIFY(removeTestRows(1));

    // A failed delete is reported, and the tables after it are still cleared.
    QVERIFY(fixture::exec(db, {QStringLiteral("DROP TABLE samples")}));
    QVERIFY(!removeTestRows(2));
    for (const QString& table : tables) {
        // The dropped table has no rows to count and is left out; the other four must be empty for
        // test 2.
        if (table != QLatin1String("samples"))
            QVERIFY2(rowsOf(table, 2) == 0, qPrintable(table));
    }
}

// Needs no database: a null connection has to end in the ordinary failure value of each call,
// which is 0 where an id is returned, null where an object is returned, and false elsewhere.
void TestResults::nullConnection()
{
    Test test(1, 1, 1, at(10), QDateTime());
    Assistant assistant(1, 1);
    Sample sample(1, 1, 0, 0);
    Response response(1, 1, 1);
    QList<Test*> tests;
    QList<Data*> points;
    QCOMPARE(Test::insert(test, nullptr), 0u);
    QVERIFY(!Test::update(test, nullptr));
    QVERIFY(!Test::selectById(1, nullptr));
    QVERIFY(!Test::selectAll(tests, nullptr));
    QVERIFY(!Test::deleteById(1, nullptr));
    QVERIFY(!Assistant::insert(assistant, nullptr));
    QVERIFY(!Sample::insert(sample, nullptr));
    QVERIFY(!Response::insert(response, nullptr));
    QVERIFY(!Response::selectByTestCheck(1, 1, nullptr));
    // The list is empty here, and an empty list succeeds on a working connection. A missing
    // connection must win over that shortcut.
    QVERIFY(!Data::insert(points, nullptr));
    QVERIFY(!Data::selectByTestCheck(1, 1, points, nullptr));
    QCOMPARE(ExternalTest::insert(test, 1, 0, 0, nullptr), 0u);
}

// Runs the slots under a QCoreApplication, so no display is needed. The moc file is included after
// it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestResults)
#include "tst_results.moc"
