// Templates, devices, checks, answers and steps against the private MariaDB server, copied from a
// `talvomera_kit` database and from a real SQLite configuration file.
#include "database/recordtable.h"
#include "database/safesqldatabase.h"
#include "exchange/downloader.h"
#include "exchange/tablecopy.h"
#include "records/algorithm/answer.h"
#include "records/algorithm/check.h"
#include "records/algorithm/device.h"
#include "records/algorithm/step.h"
#include "records/algorithm/template.h"
#include "support/recordfixture.h"
#include "support/testdatabase.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <limits>
#include <memory>

namespace {

// The configuration tables as a base station or a configuration file holds them (both drivers
// accept these statements).
const QStringList sourceTables{
    QStringLiteral("CREATE TABLE templates (id INTEGER NOT NULL, name VARCHAR(128) NOT NULL, "
                   "description VARCHAR(256) NOT NULL, edit_date DATETIME NOT NULL)"),
    QStringLiteral("CREATE TABLE devices (id INTEGER NOT NULL, template INTEGER NOT NULL, type INTEGER NOT NULL, "
                   "name VARCHAR(128) NOT NULL)"),
    QStringLiteral("CREATE TABLE checks (id INTEGER NOT NULL, template INTEGER NOT NULL, name VARCHAR(256) NOT NULL, "
                   "device INTEGER NOT NULL, parameter INTEGER NOT NULL, diagram_visible INTEGER NOT NULL, "
                   "protocol_visible INTEGER NOT NULL)"),
    QStringLiteral("CREATE TABLE answers (id INTEGER NOT NULL, checkup INTEGER NOT NULL, answer VARCHAR(64) NOT NULL)"),
    QStringLiteral("CREATE TABLE steps (id INTEGER NOT NULL, template INTEGER NOT NULL, checkup INTEGER NOT NULL, "
                   "order_index INTEGER NOT NULL, timeout FLOAT NOT NULL, confirm INTEGER NOT NULL, "
                   "message VARCHAR(512) NOT NULL)"),
    QLatin1String(fixture::sourceDeletedData)};

// These lists set the order in which fill binds values, so the rows in plainRows and in the tests
// must follow them. A column added here needs a value in each of those rows.
const QStringList templateColumns{QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("description"),
                                  QStringLiteral("edit_date")};
const QStringList deviceColumns{QStringLiteral("id"), QStringLiteral("template"), QStringLiteral("type"),
                                QStringLiteral("name")};
const QStringList checkColumns{QStringLiteral("id"),        QStringLiteral("template"),
                               QStringLiteral("name"),      QStringLiteral("device"),
                               QStringLiteral("parameter"), QStringLiteral("diagram_visible"),
                               QStringLiteral("protocol_visible")};
const QStringList answerColumns{QStringLiteral("id"), QStringLiteral("checkup"), QStringLiteral("answer")};
const QStringList stepColumns{QStringLiteral("id"),      QStringLiteral("template"), QStringLiteral("checkup"),
                              QStringLiteral("order_index"), QStringLiteral("timeout"), QStringLiteral("confirm"),
                              QStringLiteral("message")};

// Holds double quotes, an apostrophe and a backslash, the characters that would break or change a
// value pasted into SQL text instead of bound.
const QString quoted = QStringLiteral("Say \"open\" it's \\ done");

QStringList columnsOf(const QString& table)
{
    if (table == QLatin1String("templates"))
        return templateColumns;
    if (table == QLatin1String("devices"))
        return deviceColumns;
    if (table == QLatin1String("checks"))
        return checkColumns;
    if (table == QLatin1String("answers"))
        return answerColumns;
    // Any other name is taken for steps, so a new table needs its own branch here, in plainRows
    // and in copyOf.
    return stepColumns;
}

/// Rows first..last of a table, with plain values.
QList<QVariantList> plainRows(const QString& table, unsigned int first, unsigned int last)
{
    QList<QVariantList> result;
    // With `last` below `first` the loop does not run, which is how copyPages gets an empty source
    // table.
    for (unsigned int id = first; id <= last; ++id) {
        if (table == QLatin1String("templates"))
            result << QVariantList{id, QStringLiteral("template"), QStringLiteral(""), QDateTime(QDate(2024, 3, 1), QTime(8, 0))};
        else if (table == QLatin1String("devices"))
            result << QVariantList{id, 1, id % 8, QStringLiteral("device")};
        else if (table == QLatin1String("checks"))
            result << QVariantList{id, 1, QStringLiteral("check"), id, id % 4, 1, 0};
        else if (table == QLatin1String("answers"))
            result << QVariantList{id, id % 10, QStringLiteral("answer")};
        else
            result << QVariantList{id, 1, 0, id, 1.5, 0, QStringLiteral("message")};
    }
    return result;
}

/// Prepared statements the server executed for a connection so far.
int executedStatements(SafeSqlDatabase* db)
{
    // The counter belongs to the session, so it has to be read on the same connection whose reads
    // are being counted.
    ConnectionLock lock(db);
    QSqlQuery query(db->handle());
    // Sent as plain text and not prepared, so asking for the counter does not raise it. The row
    // holds the variable's name and then its value, hence value(1) below.
    if (!query.exec(QStringLiteral("SHOW SESSION STATUS LIKE 'Com_stmt_execute'")) || !query.next())
        return -1;
    return query.value(1).toInt();
}

using Copy = std::function<bool(SafeSqlDatabase*, Downloader*)>;

Copy copyOf(const QString& table)
{
    // The lambdas capture this pointer by value, so the copy writes to the connection that was the
    // main one when copyOf was called.
    SafeSqlDatabase* local = SafeSqlDatabase::_main_db;
    if (table == QLatin1String("templates"))
        return [=](SafeSqlDatabase* source, Downloader*) { return records::copy(Template::definition(), source, local); };
    if (table == QLatin1String("devices"))
        return [=](SafeSqlDatabase* source, Downloader*) { return records::copy(Device::definition(), source, local); };
    if (table == QLatin1String("checks"))
        return [=](SafeSqlDatabase* source, Downloader*) { return records::copy(Check::definition(), source, local); };
    if (table == QLatin1String("answers"))
        return [=](SafeSqlDatabase* source, Downloader*) { return records::copy(Answer::definition(), source, local); };
    // Steps alone pass the worker on, as the receiver of the warnings about skipped rows. It may
    // be null, as in copyPages.
    return [=](SafeSqlDatabase* source, Downloader* worker) { return records::copy(Step::definition(), source, local, worker); };
}

} // namespace

// Copies algorithm records from a file or a server into the local database and checks what
// arrives, then checks reading, links and limits. Tests that need stored rows install a new local
// database first, so they do not depend on each other's data or order. Qt Test runs a slot once
// for each row added by the slot of the same name ending in _data.
class TestAlgorithm : public QObject
{
    Q_OBJECT

private:
    // Declared before the connections, so it is destroyed after them: m_file is gone by the time
    // the directory with its SQLite file is removed.
    QTemporaryDir m_dir;
    SafeSqlDatabase m_kit{QStringLiteral("sourceMySql")};
    SafeSqlDatabase m_file{QStringLiteral("sourceSqlite")};

private slots:
    void copyFromConfigurationFile();
    void copyPages_data();
    void copyPages();
    void readsAndLinks();
    void stepTimeouts_data();
    void stepTimeouts();
    void nullConnection();
};

// Fills a SQLite file with awkward values, copies the five tables and compares the local rows. The
// file covers special characters, unknown type numbers, flags other than 0 and 1, a second page
// and trashed steps.
void TestAlgorithm::copyFromConfigurationFile()
{
    QVERIFY(fixture::installedLocalDatabase());
    SafeSqlDatabase* local = SafeSqlDatabase::_main_db;
    // Stands for data from an earlier copy. Step 900 is absent from the expected ids below, so the
    // copy has to clear the table first.
    QVERIFY(fixture::fill(local, QStringLiteral("steps"), stepColumns, {{900, 1, 0, 1, 1.0, 0, "old"}}));
    QVERIFY(fixture::fileSource(m_file, m_dir.filePath(QStringLiteral("algorithms.tvc")), sourceTables));
    SafeSqlDatabase* file = &m_file;
    // One edit time as Qt writes it into a file, one as other tools do.
    QVERIFY(fixture::fill(file, QStringLiteral("templates"), templateColumns,
                          {{1, quoted, QStringLiteral("first"), QDateTime(QDate(2024, 3, 1), QTime(12, 34, 56))},
                           {2, QStringLiteral("Second"), QStringLiteral(""), QStringLiteral("2023-11-30 23:59:59")}}));
    // Type 9 and parameter 200 in the next table are compared as plain numbers later: the copy
    // must carry them over unchanged.
    QVERIFY(fixture::fill(file, QStringLiteral("devices"), deviceColumns,
                          {{10, 1, 7, quoted}, {11, 1, 3, QStringLiteral("locker")}, {12, 2, 9, QStringLiteral("new kind")}}));
    // The flags 5 and 7 must arrive as 1: diagram_visible 5, 1, 0 becomes 1, 1, 0 and
    // protocol_visible 0, 1, 7 becomes 0, 1, 1.
    QVERIFY(fixture::fill(file, QStringLiteral("checks"), checkColumns,
                          {{20, 1, quoted, 10, 0, 5, 0}, {21, 1, QStringLiteral("lower"), 11, 3, 1, 1},
                           {22, 2, QStringLiteral("unknown"), 12, 200, 0, 7}}));
    // 151 answers are one more than fits on a page (see copyPages_data). Answers 1 to 150 belong
    // to check 20 and the last one to check 21.
    QList<QVariantList> answers;
    for (unsigned int id = 1; id <= 151; ++id)
        answers << QVariantList{id, id == 151 ? 21 : 20, id == 1 ? quoted : QStringLiteral("answer %1").arg(id)};
    QVERIFY(fixture::fill(file, QStringLiteral("answers"), answerColumns, answers));
    QList<QVariantList> steps;
    // Steps 1 to 140 belong to template 1 and 141 to 151 to template 3. The order index equals the
    // id, and confirm is id % 3, so step 2 has confirm 2 and the quoted message.
    for (unsigned int id = 1; id <= 151; ++id)
        steps << QVariantList{id, id <= 140 ? 1 : 3, id % 3 == 0 ? 20 : 0, id, 2.5, id % 3, id == 2 ? quoted : QStringLiteral("")};
    QVERIFY(fixture::fill(file, QStringLiteral("steps"), stepColumns, steps));
    // Step 5 twice, step 6 under another letter case, step 150 on the first page and step 151,
    // whose template 3 the file does not hold, on the second.
    QVERIFY(fixture::fill(file, QStringLiteral("deleteddata"),
                          {QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("value")},
                          {{1, "steps", 5}, {2, "Steps", 6}, {3, "steps", 5}, {4, "templates", 1}, {5, "steps", 150},
                           {6, "steps", 151}}));
    Downloader worker;
    // Has to exist before the copies run, since a spy records just the signals emitted after its
    // creation.
    QSignalSpy warnings(&worker, &Downloader::logged);

    for (const char* table : {"templates", "devices", "checks", "answers", "steps"})
        QVERIFY2(copyOf(QLatin1String(table))(file, &worker), table);

    // Nothing but steps skips rows; the edit times keep their minutes only.
    QCOMPARE(fixture::ids(local, QStringLiteral("templates")), (QList<unsigned int>{1, 2}));
    QCOMPARE(fixture::column(local, QStringLiteral("templates"), QStringLiteral("edit_date")),
             (QVariantList{QDateTime(QDate(2024, 3, 1), QTime(12, 34)), QDateTime(QDate(2023, 11, 30), QTime(23, 59))}));
    std::unique_ptr<Template> first(Template::selectById(1, local));
    QVERIFY(first);
    QCOMPARE(first->name(), quoted);
    QCOMPARE(first->description(), QStringLiteral("first"));
    QCOMPARE(fixture::column(local, QStringLiteral("checks"), QStringLiteral("diagram_visible")), (QVariantList{1, 1, 0}));
    QCOMPARE(fixture::column(local, QStringLiteral("checks"), QStringLiteral("protocol_visible")), (QVariantList{0, 1, 1}));
    QCOMPARE(fixture::ids(local, QStringLiteral("answers")), fixture::sequence(1, 151));

    // 148 ids remain. Step 6 stays because its entry is spelled "Steps", and template 1 was copied
    // although the list names it under "templates".
    QList<unsigned int> expectedSteps = fixture::sequence(1, 151);
    for (unsigned int skipped : {5u, 150u, 151u})
        expectedSteps.removeOne(skipped);
    QCOMPARE(fixture::ids(local, QStringLiteral("steps")), expectedSteps);
    QStringList logged;
    for (const QList<QVariant>& warning : warnings) {
        QCOMPARE(warning.at(1).value<Log::Types>(), Log::WARNING);
        logged << warning.at(0).toString();
    }
    // One warning for each skipped step in id order, even though step 5 is listed twice. Steps 150
    // and 151 both name template 3, which is not in the file, so its name reads "Unknown".
    QCOMPARE(logged, (QStringList{QStringLiteral("Step \"5\" in template \"%1\" will be skipped because it's in the trash.").arg(quoted),
                                  QStringLiteral("Step \"150\" in template \"Unknown\" will be skipped because it's in the trash."),
                                  QStringLiteral("Step \"151\" in template \"Unknown\" will be skipped because it's in the trash.")}));

    // What was copied reads back as it was in the file.
    std::unique_ptr<Check> check(Check::selectById(20, local));
    QVERIFY(check);
    QCOMPARE(check->name(), quoted);
    QCOMPARE(check->diagramVisible(), true);
    QCOMPARE(check->protocolVisible(), false);
    QVERIFY(check->device());
    QCOMPARE(check->device()->type(), Device::QUESTION);
    QCOMPARE(check->device()->name(), quoted);
    std::unique_ptr<Check> unknown(Check::selectById(22, local));
    QVERIFY(unknown && unknown->device());
    QCOMPARE(quint32(unknown->parameter()), 200u);
    QCOMPARE(quint32(unknown->device()->type()), 9u);
    records::OwnedList<Answer> stored20;
    QVERIFY(Answer::selectByCheck(20, stored20.items, local));
    QCOMPARE(stored20.items.size(), 150);
    QCOMPARE(stored20.items.first()->answer(), quoted);
    records::OwnedList<Step> stored1;
    QVERIFY(Step::selectByTemplate(1, stored1.items, local));
    // Template 1 had 140 steps in the file and lost step 5; the other two skipped steps belong to
    // template 3.
    QCOMPARE(stored1.items.size(), 139);
    // Index 1 is step 2, because steps come in order index and step 1 precedes it.
    QCOMPARE(stored1.items.at(1)->message(), quoted);
    QCOMPARE(stored1.items.at(1)->timeout(), 2.5f);
    QCOMPARE(stored1.items.at(1)->confirm(), Step::Confirms(2));
}

void TestAlgorithm::copyPages_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<unsigned int>("rows");
    QTest::addColumn<int>("pages");
    // The second number is a full page for the table and the third is one row more, so the cases
    // sit on both sides of the page limit.
    const QList<std::tuple<const char*, unsigned int, unsigned int>> cases{
        {"templates", 250, 251}, {"devices", 250, 251}, {"checks", 250, 251}, {"answers", 150, 151}, {"steps", 150, 151}};
    for (const auto& [table, page, more] : cases) {
        // An empty source is expected to cost no page read at all.
        QTest::addRow("%s: none", table) << QString::fromLatin1(table) << 0u << 0;
        QTest::addRow("%s: %u in one page", table, page) << QString::fromLatin1(table) << page << 1;
        QTest::addRow("%s: %u in two pages", table, more) << QString::fromLatin1(table) << more << 2;
    }
    // 300 steps fill two pages of 150 exactly; the full last page must not lead to a third read.
    QTest::newRow("steps: 300 in two pages") << QStringLiteral("steps") << 300u << 2;
}

// Measures how many prepared statements a copy executes on the source, to show that it reads page
// by page and not row by row.
void TestAlgorithm::copyPages()
{
    QFETCH(QString, table);
    QFETCH(unsigned int, rows);
    QFETCH(int, pages);
    QVERIFY(fixture::installedLocalDatabase());
    SafeSqlDatabase* local = SafeSqlDatabase::_main_db;
    // A local row that the copy replaces.
    QVERIFY(fixture::fill(local, table, columnsOf(table), plainRows(table, 9000, 9000)));
    QVERIFY(fixture::kitSource(m_kit, sourceTables));
    QVERIFY(fixture::fill(&m_kit, table, columnsOf(table), plainRows(table, 1, rows)));
    // Taken after fill, whose prepared inserts run on the same connection and would otherwise be
    // counted as reads.
    const int before = executedStatements(&m_kit);
    QVERIFY(before >= 0);

    QVERIFY(copyOf(table)(&m_kit, nullptr));

    // Each page is one read; a step copy also reads the deleted-rows list, once.
    const int listReads = table == QLatin1String("steps") && pages > 0 ? 1 : 0;
    // For 151 steps this is two pages and one list read, so 3; for 151 answers it is 2; for an
    // empty table 0.
    QCOMPARE(executedStatements(&m_kit) - before, pages + listReads);
    QCOMPARE(fixture::ids(local, table), fixture::sequence(1, rows));
}

// Reads records by their parent and follows the links from step to check to device, including
// links whose target is missing at first.
void TestAlgorithm::readsAndLinks()
{
    QVERIFY(fixture::installedLocalDatabase());
    SafeSqlDatabase* db = SafeSqlDatabase::_main_db;
    // Names device 10, which is not inserted until later in this test, so that the first lookup
    // finds nothing.
    QVERIFY(fixture::fill(db, QStringLiteral("checks"), checkColumns, {{20, 1, "pressure", 10, 1, 0, 0}}));
    QVERIFY(fixture::fill(db, QStringLiteral("answers"), answerColumns, {{3, 20, "yes"}, {1, 20, "no"}, {2, 21, "other"}}));
    // The order indexes 30, 10, 20 differ from the id order, so the messages come out as a, b, c
    // only when sorted by index. The steps name check 20, no check (0) and a missing check (99).
    QVERIFY(fixture::fill(db, QStringLiteral("steps"), stepColumns,
                          {{1, 5, 20, 30, 1.0, 1, "c"}, {2, 5, 0, 10, 1.0, 0, "a"}, {3, 5, 99, 20, 1.0, 0, "b"},
                           {4, 6, 0, 1, 1.0, 0, "other template"}}));
    // Parent of the records read below. It deletes them when the test ends, so reusing the lists
    // does not lose them.
    QObject owner;

    // Answers of a check; none for a check without them.
    QList<Answer*> answers;
    QVERIFY(Answer::selectByCheck(20, answers, db, &owner));
    QStringList texts;
    for (Answer* answer : answers)
        texts << answer->answer();
    // Sorted here, so the test does not depend on the order in which the answers are returned.
    texts.sort();
    QCOMPARE(texts, (QStringList{"no", "yes"}));
    QCOMPARE(answers.first()->parent(), &owner);
    // The list still holds the two answers from before; a successful read without matches must
    // empty it.
    QVERIFY(Answer::selectByCheck(77, answers, db));
    QVERIFY(answers.isEmpty());

    // Steps come in order index; a step's check and a check's device load on first request, a
    // missing one is asked again.
    QList<Step*> steps;
    QVERIFY(Step::selectByTemplate(5, steps, db, &owner));
    QStringList messages;
    for (Step* step : steps)
        messages << step->message();
    QCOMPARE(messages, (QStringList{"a", "b", "c"}));
    // Index 0 is the step with check 0 and index 1 the one with check 99; both give null.
    QVERIFY(!steps.at(0)->check());
    QVERIFY(!steps.at(1)->check());
    Check* check = steps.at(2)->check();
    QVERIFY(check);
    // A linked record is a child of the one that loaded it, so the check lives as long as its step
    // and the device as long as its check.
    QCOMPARE(check->parent(), steps.at(2));
    QCOMPARE(check->parameter(), Check::PARAMETER_1);
    QVERIFY(!check->device());
    // The device is added after a failed request. The next call must find it, which shows that a
    // miss is not remembered.
    QVERIFY(fixture::fill(db, QStringLiteral("devices"), deviceColumns, {{10, 1, 2, "regulator"}}));
    QVERIFY(check->device());
    QCOMPARE(check->device()->type(), Device::REGULATOR);
    QCOMPARE(check->device()->parent(), check);
    // Comparing pointers shows that the property and the getter hand out the same loaded object.
    QCOMPARE(check->property("device").value<Device*>(), check->device());
    QVERIFY(Step::selectByTemplate(8, steps, db));
    QVERIFY(steps.isEmpty());

    // Records built in memory have no connection, so no links.
    Check built(20, 1, QString(), 10, Check::PARAMETER_0, false, false);
    QVERIFY(!built.device());
    Step step(1, 5, 20, 1, 1.0f, Step::AUTO, QString());
    QVERIFY(!step.check());
}

void TestAlgorithm::stepTimeouts_data()
{
    QTest::addColumn<float>("timeout");
    QTest::addColumn<int>("milliseconds");
    QTest::newRow("2.5 s") << 2.5f << 2500;
    // 0.7f is slightly less than 0.7, about 0.69999999, so cutting off the fraction of the exact
    // product would give 699; the expected 700 needs rounding.
    QTest::newRow("0.7 s") << 0.7f << 700;
    QTest::newRow("0.0004 s") << 0.0004f << 0;
    QTest::newRow("negative") << -3.0f << 0;
    // Converting NaN, infinity or a value too large for int is undefined in C++, so these cases
    // must be settled before the conversion.
    QTest::newRow("not a number") << std::numeric_limits<float>::quiet_NaN() << 0;
    QTest::newRow("infinite") << std::numeric_limits<float>::infinity() << std::numeric_limits<int>::max();
    // 1.0e7 s is 10,000,000,000 ms, above the int maximum of 2,147,483,647, so the result stops
    // there.
    QTest::newRow("beyond an int") << 1.0e7f << std::numeric_limits<int>::max();
}

void TestAlgorithm::stepTimeouts()
{
    QFETCH(float, timeout);
    QFETCH(int, milliseconds);
    QCOMPARE(Step(1, 1, 0, 1, timeout, Step::CONFIRM, QString()).timeoutMilliseconds(), milliseconds);
}

// With a null connection the calls must report failure through their normal result: null, false,
// or 0 for a count.
void TestAlgorithm::nullConnection()
{
    QList<Template*> templates;
    QList<Answer*> answers;
    QList<Step*> steps;
    QVERIFY(!Template::selectById(1, nullptr));
    QVERIFY(!Device::selectById(1, nullptr));
    QVERIFY(!Check::selectById(1, nullptr));
    QVERIFY(!Answer::selectByCheck(1, answers, nullptr));
    QVERIFY(!Step::selectByTemplate(1, steps, nullptr));
    QCOMPARE(Answer::selectCount(nullptr), 0u);
    QVERIFY(!Template::truncate(nullptr));
    QVERIFY(!Template::selectByLimit(0, 1, templates, nullptr));
    // The list is empty here, yet the insert must still fail: having nothing to write does not
    // excuse a missing connection.
    QVERIFY(!Template::insert(templates, nullptr));
    // The two copies cover a null source and a null target, with the main connection on the other
    // side.
    QVERIFY(!records::copy(Step::definition(), nullptr, SafeSqlDatabase::_main_db, nullptr));
    QVERIFY(!records::copy(Answer::definition(), SafeSqlDatabase::_main_db, nullptr));
}

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestAlgorithm)
#include "tst_algorithm.moc"
