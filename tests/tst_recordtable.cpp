// The shared record machinery, driven through a small record class of the test's own, against
// the private MariaDB server (local database and a `talvomera_kit` source) and real SQLite files.
#include "database/recordtable.h"
#include "database/safesqldatabase.h"
#include "exchange/downloader.h"
#include "exchange/tablecopy.h"
#include "support/recordfixture.h"
#include "support/testdatabase.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <utility>

/// A row of the test table probes, readable by both kinds of table.
class Probe : public QObject
{
    Q_OBJECT
public:
    // Holds values given directly by a test. With a null parent the caller owns the object;
    // otherwise Qt's parent does.
    Probe(unsigned int id, float value, const QString& label, QObject* parent = nullptr)
        : QObject(parent)
        , m_id(id)
        , m_value(value)
        , m_label(label)
    {
    }
    // Looks each field up by column name and not by position, so the order of the source's columns
    // does not matter. It delegates to the constructor above, which leaves one place that sets the
    // members.
    Probe(const QSqlRecord& record, QObject* parent)
        : Probe(record.value(QStringLiteral("id")).toUInt(), record.value(QStringLiteral("value")).toFloat(),
                record.value(QStringLiteral("label")).toString(), parent)
    {
    }
    // Builds a probe from the row the query stands on, so the query must already be positioned on
    // a valid row. Taking it by value costs little, as copies of a QSqlQuery share one result. The
    // caller gets a new object, which belongs to `parent` if that is not null.
    static Probe* parse(QSqlQuery query, QObject* parent)
    {
        return new Probe(query.value(QStringLiteral("id")).toUInt(), query.value(QStringLiteral("value")).toFloat(),
                         query.value(QStringLiteral("label")).toString(), parent);
    }
    unsigned int id() const { return m_id; }
    float value() const { return m_value; }
    const QString& label() const { return m_label; }

private:
    unsigned int m_id;
    float m_value;
    QString m_label;
};

namespace {

// Which implementation a case drives: SqlHelperTable or StatementTable. The tests hand it around
// as int, because the data tables declare their columns as int and QFETCH must name the same type.
enum Kind { Helpers, Statements };
// Kit is a server database and File an SQLite data file. The list insert tests use the same values
// for their target, where emptyTarget() takes Kit to mean the local database.
enum Source { Kit, File };

// Two properties here are what the tests lean on: the primary key makes a second row with the same
// id fail its insert, and the 64 characters of label are the width at which longer texts are cut.
const char* const localProbes = "CREATE TABLE probes (id INT UNSIGNED NOT NULL, value FLOAT NOT NULL, "
                                "label VARCHAR(64) NOT NULL, PRIMARY KEY (id)) "
                                "CHARACTER SET utf8 COLLATE utf8_general_ci";
// Has no primary key on purpose of the cases below: a source must be able to hold the same id
// twice, so that the copy fails on the local key and not while the fixture is filled. The same
// statement has to be accepted by both the server and SQLite.
const char* const sourceProbes = "CREATE TABLE probes (id INTEGER NOT NULL, value FLOAT NOT NULL, "
                                 "label VARCHAR(64) NOT NULL)";
// The order must stay that of probeValues() and of the rows built by probeRows(), since values are
// matched to these names by position.
const QStringList probeColumns{QStringLiteral("id"), QStringLiteral("value"), QStringLiteral("label")};

// Gives the values of one row in the order of probeColumns. A column added there needs its value
// here at the same place.
sql::Row probeValues(const Probe& probe)
{
    return {probe.id(), probe.value(), probe.label()};
}

// An empty function stands for a table that is copied whole: rows named in the deleted-rows list
// are then copied and nothing is logged. Otherwise the function makes the text that is logged for
// each skipped row, for example "probe 3 skipped".
records::SkipWarning<Probe> skipWarning(bool skips)
{
    if (!skips)
        return {};
    return [](Probe& probe, SafeSqlDatabase*) { return QStringLiteral("probe %1 skipped").arg(probe.id()); };
}

// One table shared by the tests that call its methods directly. It is built on the first call,
// with the page size and skip warning left at their defaults.
const records::StatementTable<Probe>& statementTable()
{
    static const records::StatementTable<Probe> table("probes", probeColumns, &probeValues);
    return table;
}

// Runs the same copy through either implementation and returns its result. The two calls differ in
// one point: the statement copy is told its target, while the helper copy takes none, and the
// tests look for its rows in the local database as well.
bool copyProbes(int kind, unsigned int pageSize, SafeSqlDatabase* source, Downloader* worker, bool skips = true)
{
    if (kind == Helpers) {
        const records::SqlHelperTable<Probe> table("probes", probeColumns, &probeValues, pageSize, skipWarning(skips));
        return records::copy(table, source, worker);
    }
    const records::StatementTable<Probe> table("probes", probeColumns, &probeValues, pageSize, skipWarning(skips));
    return records::copy(table, source, SafeSqlDatabase::_main_db, worker);
}

// Rows for the ids `first` to `last`, both included; probeRows(1, 2) gives (1, 1.5, "probe 1") and
// (2, 2.5, "probe 2"). If `last` is below `first`, as in probeRows(1, 0), the list is empty. The
// halves are exact in a FLOAT column, and at these sizes rounding to six digits does not change
// them.
QList<QVariantList> probeRows(unsigned int first, unsigned int last)
{
    QList<QVariantList> rows;
    for (unsigned int id = first; id <= last; ++id)
        rows << QVariantList{id, id + 0.5, QStringLiteral("probe %1").arg(id)};
    return rows;
}

// Numbers the entries from 1 in the order given, so the same table and id may be listed twice
// under different row ids, as skipsTrashRows() needs.
QList<QVariantList> trashRows(const QList<QPair<QString, unsigned int>>& entries)
{
    QList<QVariantList> rows;
    for (const auto& entry : entries)
        rows << QVariantList{rows.size() + 1, entry.first, entry.second};
    return rows;
}

// In this list `name` holds the table and `value` the id of the row deleted from it; `id` is
// merely the entry's own number.
const QStringList trashColumns{QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("value")};

} // namespace

// Tests that need tables rebuild them first through source() or emptyTarget(), or directly through
// the fixture, so none depends on rows left by the one before. The two source connections are
// members and are used again from case to case.
class TestRecordTable : public QObject
{
    Q_OBJECT

private:
    // Declared before the connections so that it is destroyed after them: members go in reverse
    // order, and the directory with the SQLite file must outlast the connection that has it open.
    QTemporaryDir m_dir;
    SafeSqlDatabase m_source{QStringLiteral("sourceMySql")};
    SafeSqlDatabase m_file{QStringLiteral("sourceSqlite")};

    /// A source of the given kind holding `tables`; the local database gets probes 9001, 9002.
    SafeSqlDatabase* source(int kind, const QStringList& tables)
    {
        // The fill runs only if the table could be made. The ids 9001 and 9002 occur in none of
        // the sources, so they tell the outcomes apart: a finished copy has replaced them, a
        // failed one must have left exactly them.
        if (!fixture::localDatabase({QLatin1String(localProbes)})
            || !fixture::fill(SafeSqlDatabase::_main_db, QStringLiteral("probes"), probeColumns, probeRows(9001, 9002)))
            return nullptr;
        // Null on failure, which the callers check with QVERIFY before they go on.
        if (kind == Kit)
            return fixture::kitSource(m_source, tables) ? &m_source : nullptr;
        return fixture::fileSource(m_file, m_dir.filePath(QStringLiteral("source.tvc")), tables) ? &m_file : nullptr;
    }

    /// An empty probes table in the local database or in a data file.
    SafeSqlDatabase* emptyTarget(int kind)
    {
        // Goes through source(), so the local database is rebuilt as well, with its two rows; the
        // table returned is the empty one in the data file.
        if (kind == File)
            return source(File, {QLatin1String(sourceProbes)});
        // Here Kit means the local database itself and not the kit connection, since an insert on
        // the server side goes there.
        return fixture::localDatabase({QLatin1String(localProbes)}) ? SafeSqlDatabase::_main_db : nullptr;
    }

private slots:
    // QtTest runs the private slots in the order of declaration and calls a slot named like the
    // test plus "_data" first to fill its table. The names must match exactly, or the test finds
    // no data to fetch.
    void copiesEveryPage_data();
    void copiesEveryPage();
    void skipsTrashRows_data();
    void skipsTrashRows();
    void readsInIdOrderAcrossPages_data();
    void readsInIdOrderAcrossPages();
    void writingBehindKeepsOrderOfRowsWarningsAndRemarks_data();
    void writingBehindKeepsOrderOfRowsWarningsAndRemarks();
    void overLongTextsAreCut_data();
    void overLongTextsAreCut();
    void failedCopyKeepsLocalRows_data();
    void failedCopyKeepsLocalRows();
    void listInsertKeepsTextsAndRoundsFloats_data();
    void listInsertKeepsTextsAndRoundsFloats();
    void listInsertSplitsUnderPlaceholderLimit_data();
    void listInsertSplitsUnderPlaceholderLimit();
    void roundingWritesWhatPrintfWrites_data();
    void roundingWritesWhatPrintfWrites();
    void roundingAgreesWithPrintfAcrossFloats();
    void statementRules();
    void nullConnection();
};

void TestRecordTable::copiesEveryPage_data()
{
    // The row counts sit at the edges of paging: no rows, exactly one full page, one row more, and
    // two full pages plus one row (501 = 2 * 250 + 1). In the last pair 2401 rows make 16 full
    // pages of 150 and one row; with statements of 1000 rows, row 1000 falls inside page 7, which
    // holds rows 901 to 1050.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("source");
    QTest::addColumn<unsigned int>("pageSize");
    QTest::addColumn<unsigned int>("rows");
    // The last: pages that do not divide an insert statement's rows, so statements end inside pages.
    const QList<QPair<unsigned int, unsigned int>> sizes{{250, 0}, {250, 250}, {250, 251}, {250, 501},
                                                         {50, 50},  {50, 51},   {150, 2401}};
    for (int kind : {Helpers, Statements}) {
        for (int source : {Kit, File}) {
            for (const auto& size : sizes) {
                QTest::addRow("%s %s P=%u rows=%u", kind == Helpers ? "helpers" : "statements",
                              source == Kit ? "kit" : "file", size.first, size.second)
                    << kind << source << size.first << size.second;
            }
        }
    }
}

void TestRecordTable::copiesEveryPage()
{
    QFETCH(int, kind);
    QFETCH(int, source);
    QFETCH(unsigned int, pageSize);
    QFETCH(unsigned int, rows);
    // A kit source has an empty deleted-rows list, a file source none at all: both skip nothing.
    QStringList tables{QLatin1String(sourceProbes)};
    if (source == Kit)
        tables << QLatin1String(fixture::sourceDeletedData);
    // The fetched variable `source` hides the method of that name, hence `this->`.
    SafeSqlDatabase* db = this->source(source, tables);
    QVERIFY(db);
    QVERIFY(fixture::fill(db, QStringLiteral("probes"), probeColumns, probeRows(1, rows)));
    Downloader worker;
    QSignalSpy warnings(&worker, &Downloader::logged);

    QVERIFY(copyProbes(kind, pageSize, db, &worker));
    // Equality also proves that the earlier local rows 9001 and 9002 are gone, as the sequences
    // here end at 2401 or before.
    QCOMPARE(fixture::ids(SafeSqlDatabase::_main_db, QStringLiteral("probes")), fixture::sequence(1, rows));
    QCOMPARE(fixture::column(SafeSqlDatabase::_main_db, QStringLiteral("probes"), QStringLiteral("label")),
             fixture::column(db, QStringLiteral("probes"), QStringLiteral("label")));
    // copyProbes() sets a skip warning by default, so silence here means that no row was taken for
    // a deleted one.
    QCOMPARE(warnings.count(), 0);
}

void TestRecordTable::skipsTrashRows_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("source");
    QTest::addColumn<bool>("skips");
    for (int kind : {Helpers, Statements}) {
        for (int source : {Kit, File}) {
            QTest::addRow("%s %s", kind == Helpers ? "helpers" : "statements", source == Kit ? "kit" : "file")
                << kind << source << true;
        }
    }
    // The same deleted-rows list, but a table without a skip warning: all 120 rows must arrive and
    // nothing may be logged.
    QTest::newRow("table that is copied whole") << int(Statements) << int(Kit) << false;
}

void TestRecordTable::skipsTrashRows()
{
    QFETCH(int, kind);
    QFETCH(int, source);
    QFETCH(bool, skips);
    SafeSqlDatabase* db = this->source(source, {QLatin1String(sourceProbes), QLatin1String(fixture::sourceDeletedData)});
    QVERIFY(db);
    QVERIFY(fixture::fill(db, QStringLiteral("probes"), probeColumns, probeRows(1, 120)));
    // Probe 3 twice, the same id under other names and letter cases, a row the source does not
    // have, and the whole second page (51 to 100 with pages of 50).
    QList<QPair<QString, unsigned int>> entries{{QStringLiteral("probes"), 3u},
                                                {QStringLiteral("Probes"), 4u},
                                                {QStringLiteral("probes"), 3u},
                                                {QStringLiteral("other"), 5u},
                                                {QStringLiteral("probes"), 999u}};
    // With the pages of 50 used below, this empties page 2 completely. The copy must not take a
    // page without remaining rows for the end of the table, since probes 101 to 120 still follow.
    for (unsigned int id = 51; id <= 100; ++id)
        entries << qMakePair(QStringLiteral("probes"), id);
    QVERIFY(fixture::fill(db, QStringLiteral("deleteddata"), trashColumns, trashRows(entries)));
    Downloader worker;
    QSignalSpy warnings(&worker, &Downloader::logged);

    QVERIFY(copyProbes(kind, 50, db, &worker, skips));

    // With skipping on, 120 - 1 - 50 = 69 rows remain. Probe 3 is listed twice but warned about
    // once; probe 4 stays, because "Probes" differs in case from the table's name; probe 5 stays,
    // because its entry names another table; and id 999 causes no warning, because the source has
    // no such row.
    QList<unsigned int> expected = fixture::sequence(1, 120);
    QStringList texts;
    if (skips) {
        expected.removeOne(3);
        texts << QStringLiteral("probe 3 skipped");
        for (unsigned int id = 51; id <= 100; ++id) {
            expected.removeOne(id);
            texts << QStringLiteral("probe %1 skipped").arg(id);
        }
    }
    QCOMPARE(fixture::ids(SafeSqlDatabase::_main_db, QStringLiteral("probes")), expected);
    QStringList logged;
    for (const QList<QVariant>& warning : warnings) {
        // The signal's first argument is the text and its second the type. Comparing the collected
        // list afterwards checks the order of the warnings as well as their number.
        QCOMPARE(warning.at(1).value<Log::Types>(), Log::WARNING);
        logged << warning.at(0).toString();
    }
    QCOMPARE(logged, texts);
}

/// Both kinds of table from both kinds of source.
void addKindsAndSources()
{
    // addColumn() and addRow() work on the table of the test whose data function is running, so a
    // plain function can fill it when called from there.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("source");
    for (int kind : {Helpers, Statements}) {
        for (int source : {Kit, File}) {
            QTest::addRow("%s %s", kind == Helpers ? "helpers" : "statements", source == Kit ? "kit" : "file")
                << kind << source;
        }
    }
}

void TestRecordTable::readsInIdOrderAcrossPages_data()
{
    addKindsAndSources();
}

void TestRecordTable::readsInIdOrderAcrossPages()
{
    QFETCH(int, kind);
    QFETCH(int, source);
    SafeSqlDatabase* db = this->source(source, {QLatin1String(sourceProbes), QLatin1String(fixture::sourceDeletedData)});
    QVERIFY(db);
    // Ids with gaps, stored out of their order; in id order the pages of 3 are
    // (2 5 9) (10 40 41) (300 301 2000000000) (2000000001).
    const QList<unsigned int> ids{300, 5, 2000000001u, 41, 2, 10, 2000000000u, 9, 301, 40};
    // The rows keep the scrambled order of `ids`, so a read without ordering would show up in the
    // result. The largest ids still fit the signed INTEGER of the source, whose limit on the
    // server is 2147483647.
    QList<QVariantList> rows;
    for (unsigned int id : ids)
        rows << QVariantList{id, 0.5, QStringLiteral("probe %1").arg(id)};
    QVERIFY(fixture::fill(db, QStringLiteral("probes"), probeColumns, rows));
    // The last row of the first page, the first of the second, and the whole third page.
    QVERIFY(fixture::fill(db, QStringLiteral("deleteddata"), trashColumns,
                          trashRows({{QStringLiteral("probes"), 9u},
                                     {QStringLiteral("probes"), 10u},
                                     {QStringLiteral("probes"), 300u},
                                     {QStringLiteral("probes"), 301u},
                                     {QStringLiteral("probes"), 2000000000u}})));
    Downloader worker;
    QSignalSpy warnings(&worker, &Downloader::logged);

    // After skipping, page 1 leaves 2 and 5, page 2 leaves 40 and 41, page 3 nothing and page 4
    // leaves 2000000001. A skipped row at either side of a page boundary must neither shift the
    // next page nor be read twice, and the empty third page must not end the copy.
    QVERIFY(copyProbes(kind, 3, db, &worker));

    QCOMPARE(fixture::ids(SafeSqlDatabase::_main_db, QStringLiteral("probes")),
             (QList<unsigned int>{2, 5, 40, 41, 2000000001u}));
    QStringList logged;
    for (const QList<QVariant>& warning : warnings)
        logged << warning.at(0).toString();
    QCOMPARE(logged, (QStringList{QStringLiteral("probe 9 skipped"), QStringLiteral("probe 10 skipped"),
                                  QStringLiteral("probe 300 skipped"), QStringLiteral("probe 301 skipped"),
                                  QStringLiteral("probe 2000000000 skipped")}));
}

void TestRecordTable::writingBehindKeepsOrderOfRowsWarningsAndRemarks_data()
{
    // A configuration file, which holds texts longer than the local columns.
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("failsInSecondStatement");
    for (int kind : {Helpers, Statements}) {
        const char* name = kind == Helpers ? "helpers" : "statements";
        QTest::addRow("%s", name) << kind << false;
        QTest::addRow("%s, second statement fails", name) << kind << true;
    }
}

void TestRecordTable::writingBehindKeepsOrderOfRowsWarningsAndRemarks()
{
    QFETCH(int, kind);
    QFETCH(bool, failsInSecondStatement);
    SafeSqlDatabase* db = this->source(File, {QLatin1String(sourceProbes), QLatin1String(fixture::sourceDeletedData)});
    QVERIFY(db);
    // Pages of 50 rows, statements of 1000: the second statement is written while pages 42 to 52
    // are read. Probe 1510 twice fails that statement on the local primary key.
    QList<QVariantList> rows = probeRows(1, 2600);
    const QString longLabel(70, QLatin1Char('x'));
    // Ids start at 1 and the list at 0, hence `id - 1`. The three long labels are spread over the
    // statements: 3 and 1001 fall in the first, 1001 as its last row, and 2600 is the last row of
    // all.
    for (int id : {3, 1001, 2600})
        rows[id - 1][2] = longLabel;
    // Read in id order, both rows numbered 1510 land in the second statement. The id lies after
    // 1500, so the warning for that skipped row is already due before the failure.
    if (failsInSecondStatement)
        rows << QVariantList{1510, 0.5, QStringLiteral("again")};
    QVERIFY(fixture::fill(db, QStringLiteral("probes"), probeColumns, rows));
    QVERIFY(fixture::fill(db, QStringLiteral("deleteddata"), trashColumns,
                          trashRows({{QStringLiteral("probes"), 5u},
                                     {QStringLiteral("probes"), 1500u},
                                     {QStringLiteral("probes"), 2599u}})));
    QStringList said;
    // The object is not handed to the copy; being alive is what makes its function receive the
    // cuts. It must therefore be made before copyProbes() and live until that returns. The row it
    // reports is the probe's id, not its place in a statement: 1001 is the thousandth row written.
    const records::CopyRemarks remarks([&](const records::CopyRemark& remark) {
        said << QStringLiteral("cut %1").arg(remark.row);
    });
    Downloader worker;
    // Warnings and cuts go into one list, so their order relative to each other can be checked.
    // That relies on the signal being emitted in the test's own thread, where the lambda runs at
    // once; from another thread it would be queued and arrive after the comparison.
    connect(&worker, &Downloader::logged, this, [&](const QString& text) { said << text; });

    QCOMPARE(copyProbes(kind, 50, db, &worker), !failsInSecondStatement);

    if (failsInSecondStatement) {
        // As a copy that writes before it reads on: nothing is said of the pages after the
        // failed statement, and the table keeps its rows.
        QCOMPARE(said, (QStringList{QStringLiteral("probe 5 skipped"), QStringLiteral("cut 3"),
                                    QStringLiteral("cut 1001"), QStringLiteral("probe 1500 skipped")}));
        QCOMPARE(fixture::ids(SafeSqlDatabase::_main_db, QStringLiteral("probes")), fixture::sequence(9001, 9002));
        // The checks below describe a finished copy and would not hold here.
        return;
    }
    // The warnings as each page is read, the cuts as each statement is written: the first after
    // page 21 (probes 1 to 1001), the second after page 41, the last at the end.
    QCOMPARE(said, (QStringList{QStringLiteral("probe 5 skipped"), QStringLiteral("cut 3"), QStringLiteral("cut 1001"),
                                QStringLiteral("probe 1500 skipped"), QStringLiteral("probe 2599 skipped"),
                                QStringLiteral("cut 2600")}));
    // Probe 5 is skipped, so the first 1000 rows end at 1001; probe 1500 is skipped, so the next
    // 1000 run from 1002 to 2002, which lies on page 41; the remaining 597 go out at the end.
    // Together that is 2597, the 2600 probes less three.
    QList<unsigned int> expected = fixture::sequence(1, 2600);
    for (unsigned int id : {5u, 1500u, 2599u})
        expected.removeOne(id);
    QCOMPARE(fixture::ids(SafeSqlDatabase::_main_db, QStringLiteral("probes")), expected);
    // Index 2 is probe 3, as no row before it was skipped. Its 70 characters arrive as 64.
    QCOMPARE(fixture::column(SafeSqlDatabase::_main_db, QStringLiteral("probes"), QStringLiteral("label")).value(2),
             QVariant(longLabel.left(64)));
}

void TestRecordTable::overLongTextsAreCut_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("helpers") << int(Helpers);
    QTest::newRow("statements") << int(Statements);
}

void TestRecordTable::overLongTextsAreCut()
{
    QFETCH(int, kind);
    // A configuration file does not hold its texts to their declared width; the local column
    // holds 64 characters.
    SafeSqlDatabase* db = this->source(File, {QLatin1String(sourceProbes)});
    QVERIFY(db);
    // A letter that takes two bytes in UTF-8. Keeping 64 of them, 128 bytes, shows that the width
    // is counted in characters and not in bytes.
    const QString longText = QString(70, QChar(0x0436));
    // A character outside the basic plane would be split at the width: it is left out whole.
    const QString pairAtWidth = QString(63, QLatin1Char('a')) + QString::fromUcs4(U"\U0001F600") + QStringLiteral("bc");
    // Exactly as long as the column, so it must come through unchanged: the cut starts at the 65th
    // character.
    const QString fitting = QString(64, QLatin1Char('z'));
    QVERIFY(fixture::fill(db, QStringLiteral("probes"), probeColumns,
                          {{1, 0.5, longText}, {2, 0.5, fitting}, {3, 0.5, pairAtWidth}}));
    Downloader worker;

    QVERIFY(copyProbes(kind, 50, db, &worker));

    // The third label has 63 letters, then a surrogate pair at positions 64 and 65. Cutting at 64
    // would keep half of the pair, so the expected text stops at 63 and is one shorter than the
    // column allows.
    QCOMPARE(fixture::column(SafeSqlDatabase::_main_db, QStringLiteral("probes"), QStringLiteral("label")),
             (QVariantList{longText.left(64), fitting, QString(63, QLatin1Char('a'))}));
}

void TestRecordTable::failedCopyKeepsLocalRows_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("result");
    const QStringList faults{QStringLiteral("source connection lost before the count"),
                             QStringLiteral("source table dropped after the first page"),
                             QStringLiteral("source connection lost after the first page"),
                             QStringLiteral("source rows deleted after the first page"),
                             QStringLiteral("deleted-rows list unreadable"),
                             QStringLiteral("duplicate id in the last page")};
    for (int kind : {Helpers, Statements}) {
        const char* name = kind == Helpers ? "helpers" : "statements";
        for (const QString& fault : faults)
            QTest::addRow("%s: %s", name, qPrintable(fault)) << kind << fault << false;
        // The one case that counts as success: a source without the table is copied as an empty
        // one, so the local rows are removed. In the other cases the copy must fail and leave
        // them.
        QTest::addRow("%s: source table missing", name) << kind << QStringLiteral("source table missing") << true;
    }
}

void TestRecordTable::failedCopyKeepsLocalRows()
{
    QFETCH(int, kind);
    QFETCH(QString, fault);
    QFETCH(bool, result);
    QStringList tables{QLatin1String(sourceProbes), QLatin1String(fixture::sourceDeletedData)};
    // A list without the `name` and `value` columns, so it exists but cannot be read as one. The
    // copy must then fail instead of going on as if nothing had been deleted.
    if (fault.startsWith(QLatin1String("deleted-rows")))
        tables = QStringList{QLatin1String(sourceProbes), QStringLiteral("CREATE TABLE deleteddata (id INTEGER)")};
    else if (fault == QLatin1String("source table missing"))
        tables = QStringList{QLatin1String(fixture::sourceDeletedData)};
    SafeSqlDatabase* db = source(Kit, tables);
    QVERIFY(db);
    // Only when the source has a probes table at all; in the missing-table case the list starts
    // with the deleted-rows table.
    if (tables.first() == QLatin1String(sourceProbes)) {
        QList<QVariantList> rows = probeRows(1, 120);
        // Appends a second probe 110. Rows 101 to 120 and this one form the third and last page,
        // so the key is violated after two good pages have been read.
        if (fault.startsWith(QLatin1String("duplicate")))
            rows << probeRows(110, 110);
        QVERIFY(fixture::fill(db, QStringLiteral("probes"), probeColumns, rows));
    }
    if (!fault.startsWith(QLatin1String("deleted-rows")))
        QVERIFY(fixture::fill(db, QStringLiteral("deleteddata"), trashColumns, trashRows({{QStringLiteral("probes"), 10u}})));

    // The warning for probe 10, sent while the first page is processed, triggers the fault.
    const QString kit = sql::identifier(QLatin1String(key::talvomera_kit));
    // The session id has to be asked for now, while the connection still works; the statement is
    // then run over a separate administrative connection.
    const QString kill = QStringLiteral("KILL CONNECTION %1").arg(fixture::sessionId(db));
    std::function<void()> action;
    // The lambdas refer to `kit` and `kill`, which live until the test ends and so outlast the
    // copy that triggers them. A QVERIFY inside a lambda records the failure but leaves only the
    // lambda, not the test.
    if (fault == QLatin1String("source table dropped after the first page"))
        action = [&] { QVERIFY(testdb::adminExec(QStringLiteral("DROP TABLE %1.probes").arg(kit))); };
    else if (fault == QLatin1String("source connection lost after the first page"))
        action = [&] { QVERIFY(testdb::adminExec(kill)); };
    else if (fault == QLatin1String("source rows deleted after the first page"))
        action = [&] { QVERIFY(testdb::adminExec(QStringLiteral("DELETE FROM %1.probes WHERE id>50").arg(kit))); };
    else if (fault == QLatin1String("source connection lost before the count"))
        QVERIFY(testdb::adminExec(kill));
    Downloader worker;
    // Probe 10 is on the first page of 50, so the fault strikes after that page was read and
    // before the copy is done. std::exchange() empties `action` before running it, so a further
    // message cannot trigger it again. In cases without an action this does nothing.
    connect(&worker, &Downloader::logged, this, [&] {
        if (action)
            std::exchange(action, nullptr)();
    });

    QCOMPARE(copyProbes(kind, 50, db, &worker), result);
    // Success is expected only for the missing table, whose copy leaves no rows. After a failure
    // exactly 9001 and 9002 must remain: no rows of the early pages, and none of the old ones
    // lost.
    QCOMPARE(fixture::ids(SafeSqlDatabase::_main_db, QStringLiteral("probes")),
             result ? QList<unsigned int>() : fixture::sequence(9001, 9002));
}

void TestRecordTable::listInsertKeepsTextsAndRoundsFloats_data()
{
    // `stored` is what 1234.5678 must read back as. The helpers keep the full single-precision
    // value, while StatementTable rounds to six significant digits, giving 1234.57 on the server
    // as well as in a data file.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("target");
    QTest::addColumn<float>("stored");
    QTest::newRow("helpers, local server") << int(Helpers) << int(Kit) << 1234.5678f;
    QTest::newRow("statements, local server") << int(Statements) << int(Kit) << 1234.57f;
    QTest::newRow("statements, data file") << int(Statements) << int(File) << 1234.57f;
}

void TestRecordTable::listInsertKeepsTextsAndRoundsFloats()
{
    QFETCH(int, kind);
    QFETCH(int, target);
    QFETCH(float, stored);
    SafeSqlDatabase* db = emptyTarget(target);
    QVERIFY(db);
    // Each text has a character that means something in SQL, or letters outside ASCII, and must
    // come back unchanged. The last is a null QString: the column is NOT NULL, so it has to be
    // stored as an empty text, which Qt compares as equal to a null one.
    const QStringList labels{QStringLiteral("say \"hi\""), QStringLiteral("it's"), QStringLiteral("back\\slash\\"),
                             QStringLiteral("Давление ЁЖ ў ї ґ"), QStringLiteral("'); DROP TABLE probes; --"),
                             QString()};
    // The probes have no parent and nothing below deletes them, so freeing them is left to this
    // list.
    records::OwnedList<Probe> probes;
    probes.items << new Probe(1, 1234.5678f, labels.at(0)) << new Probe(2, 101.32501f, labels.at(1))
                 << new Probe(3, 0.1f, labels.at(2)) << new Probe(4, 2.5f, labels.at(3))
                 << new Probe(5, -7.25f, labels.at(4)) << new Probe(6, 1.0f, labels.at(5));

    if (kind == Helpers)
        QVERIFY(records::SqlHelperTable<Probe>("probes", probeColumns, &probeValues, 250).insert(probes.items, db));
    else
        QVERIFY(statementTable().insert(probes.items, db));

    QStringList read;
    for (const QVariant& label : fixture::column(db, QStringLiteral("probes"), QStringLiteral("label")))
        read << label.toString();
    QCOMPARE(read, labels);
    // CAST shows the stored single-precision value in full on the server.
    const QString value = target == Kit ? QStringLiteral("CAST(value AS DOUBLE)") : QStringLiteral("value");
    const QVariantList values = fixture::column(db, QStringLiteral("probes"), value);
    QCOMPARE(values.value(0).toFloat(), stored);
    // 101.32501 rounds to 101.325 at six digits. The helpers do not round, so the check is for
    // StatementTable alone.
    if (kind == Statements)
        QCOMPARE(values.value(1).toFloat(), 101.325f);
}

void TestRecordTable::listInsertSplitsUnderPlaceholderLimit_data()
{
    QTest::addColumn<int>("target");
    QTest::newRow("local server") << int(Kit);
    QTest::newRow("data file") << int(File);
}

void TestRecordTable::listInsertSplitsUnderPlaceholderLimit()
{
    QFETCH(int, target);
    SafeSqlDatabase* db = emptyTarget(target);
    QVERIFY(db);
    // 75,000 values: more than one statement takes on either driver.
    records::OwnedList<Probe> probes;
    // Three values a row make 25,000 * 3 = 75,000. A prepared statement on the server takes at
    // most 65,535 placeholders, which is 21,845 such rows, so the insert has to be split. The ids
    // compared afterwards show that no row was lost or doubled where one statement ends and the
    // next begins.
    for (unsigned int id = 1; id <= 25000; ++id)
        probes.items << new Probe(id, float(id), QStringLiteral("p"));
    QVERIFY(statementTable().insert(probes.items, db));
    QCOMPARE(fixture::ids(db, QStringLiteral("probes")), fixture::sequence(1, 25000));
}

/// What printf's "%g" writes for `value`, read back: the rounding the stored floats must have.
double printedAndReadBack(double value)
{
    // Far more room than needed, as "%g" writes six significant digits with at most a sign, a
    // point and an exponent. Both calls use the same C locale, so the decimal point written is the
    // one read back.
    char text[64];
    std::snprintf(text, sizeof text, "%g", value);
    return std::strtod(text, nullptr);
}

void TestRecordTable::roundingWritesWhatPrintfWrites_data()
{
    QTest::addColumn<double>("value");
    QTest::newRow("float of 1234.5678") << double(1234.5678f);
    QTest::newRow("float of 101.32501") << double(101.32501f);
    // Exactly between 1234560 and 1234570. printf rounds such a tie to the even digit, so this
    // gives 1.23456e+06, and 1234575 in the next row gives 1.23458e+06.
    QTest::newRow("exact half, even below") << 1234565.0;
    QTest::newRow("exact half, odd below") << 1234575.0;
    QTest::newRow("just below a half") << std::nextafter(1234565.0, 0.0);
    // The tie lies between 999999 and 1000000, and the even side is the upper one. The result
    // gains a digit, so an exponent worked out before rounding is one too small afterwards. The
    // value just under 1000 crosses a power of ten in the same way.
    QTest::newRow("half rounding up to a power of ten") << 999999.5;
    QTest::newRow("just under a power of ten") << std::nextafter(1000.0, 0.0);
    QTest::newRow("power of ten") << 1e-5;
    QTest::newRow("tiny") << 1.2345678e-30;
    QTest::newRow("huge") << 3.4028234663852886e38;
    QTest::newRow("denormal float") << double(std::numeric_limits<float>::denorm_min());
    QTest::newRow("negative") << -0.00123456789;
    QTest::newRow("float of 0.1") << double(0.1f);
    QTest::newRow("seven digits") << 2.5000005;
}

void TestRecordTable::roundingWritesWhatPrintfWrites()
{
    QFETCH(double, value);
    QCOMPARE(records::roundedToSixDigits(value), printedAndReadBack(value));
    // The sign must not change the rounding, so every row is checked in both directions.
    QCOMPARE(records::roundedToSixDigits(-value), printedAndReadBack(-value));
}

void TestRecordTable::roundingAgreesWithPrintfAcrossFloats()
{
    // Floats spread over every exponent, and pressures and times as the kit records them.
    QList<float> values;
    // Steps through the bit patterns of the positive floats, from the smallest denormal up to but
    // not including 0x7f800000, which is infinity. The step is 7130, giving about 300,000 values
    // and more than a thousand for each exponent of normal numbers.
    for (quint32 bits = 0x00000001; bits < 0x7f800000; bits += 0x7f800000 / 300000) {
        float value = 0;
        // Copying the bytes is the defined way to read an integer's bits as a float; a pointer
        // cast would break the aliasing rules.
        std::memcpy(&value, &bits, sizeof value);
        values << value;
    }
    // Adds 0 to 999.995 in steps of 0.005 and 101.325 to about 301.324 in steps of 0.001. The
    // first value is zero, which the bit patterns above leave out.
    for (int i = 0; i < 200000; ++i)
        values << float(i) * 0.005f << 101.325f + float(i) * 0.001f;
    for (const float value : qAsConst(values)) {
        // Compares with `!=`, which demands the identical double; QCOMPARE lets doubles differ by
        // a tiny relative amount. The message prints 17 digits, enough to tell any two doubles
        // apart.
        if (records::roundedToSixDigits(value) != printedAndReadBack(value))
            QFAIL(qPrintable(QStringLiteral("%1 rounds to %2, printf gives %3")
                                 .arg(double(value), 0, 'g', 17)
                                 .arg(records::roundedToSixDigits(value), 0, 'g', 17)
                                 .arg(printedAndReadBack(value), 0, 'g', 17)));
    }
}

void TestRecordTable::statementRules()
{
    QVERIFY(fixture::localDatabase({QLatin1String(localProbes)}));
    SafeSqlDatabase* db = SafeSqlDatabase::_main_db;
    QVERIFY(fixture::fill(db, QStringLiteral("probes"), probeColumns, probeRows(1, 7)));
    const records::StatementTable<Probe>& table = statementTable();
    QObject owner;

    // The probe has two owners here, the pointer and its QObject parent. That works because
    // `found` is declared after `owner` and so destroyed first, and a deleted child takes itself
    // off its parent's list.
    std::unique_ptr<Probe> found(table.selectById(5, db, &owner));
    QVERIFY(found);
    QCOMPARE(found->label(), QStringLiteral("probe 5"));
    QCOMPARE(found->parent(), &owner);
    // An id that does not exist gives null, the same answer as a failed query or a missing
    // connection.
    QVERIFY(!table.selectById(50, db, nullptr));
    QCOMPARE(table.selectCount(db), 7u);

    // Pages come in id order; a select empties the list without freeing what it held.
    Probe held(99, 0, QString());
    QList<Probe*> list{&held};
    // The first number is how many rows to pass over and the second how many to read: past 1 and
    // 2, then 3, 4 and 5. `held` lives on the stack, so a select that deleted the list's old
    // content would crash here.
    QVERIFY(table.selectByLimit(2, 3, list, db, &owner));
    QList<unsigned int> ids;
    for (Probe* probe : list)
        ids << probe->id();
    QCOMPARE(ids, (QList<unsigned int>{3, 4, 5}));
    // Frees the three probes ahead of their parent. The list still holds their dangling addresses
    // until the assignment below replaces them.
    qDeleteAll(list);

    list = {&held};
    // A query that finds nothing is a success and empties the list, whereas the failing query
    // below must leave the list as it was.
    QVERIFY(table.selectList(QStringLiteral("SELECT * FROM probes WHERE id>:id;"), {{QStringLiteral(":id"), 100}}, list,
                             db, nullptr));
    QVERIFY(list.isEmpty());
    list = {&held};
    QVERIFY(!table.selectList(QStringLiteral("SELECT * FROM missing;"), {}, list, db, nullptr));
    QCOMPARE(list, QList<Probe*>{&held});

    QVERIFY(table.execute(QStringLiteral("DELETE FROM probes WHERE id=:id;"), {{QStringLiteral(":id"), 7}}, db));
    QCOMPARE(table.selectCount(db), 6u);
    QVERIFY(!table.execute(QStringLiteral("DELETE FROM missing WHERE id=:id;"), {{QStringLiteral(":id"), 7}}, db));
    QVERIFY(table.truncate(db));
    QCOMPARE(table.selectCount(db), 0u);
    // Without a connection the count is 0, so a caller cannot tell this from an empty table by the
    // number alone.
    QCOMPARE(table.selectCount(nullptr), 0u);
}

// Every call gets a null connection and must report failure by its return value instead of using
// the pointer: null, false, or 0 as the new id. No table has to exist for this.
void TestRecordTable::nullConnection()
{
    const records::StatementTable<Probe>& table = statementTable();
    Probe held(1, 0, QString());
    QList<Probe*> list{&held};
    QVERIFY(!table.selectById(1, nullptr, nullptr));
    QVERIFY(!table.selectByLimit(0, 10, list, nullptr, nullptr));
    QVERIFY(!table.insert(list, nullptr));
    QVERIFY(!table.truncate(nullptr));
    QVERIFY(!table.execute(QStringLiteral("DELETE FROM probes;"), {}, nullptr));
    QCOMPARE(table.insertOne(QStringLiteral("INSERT INTO probes(id) VALUES (:id);"), {{QStringLiteral(":id"), 1}}, nullptr),
             0u);
    // Either end of the copy may be missing, so both are tried, each with the other one present.
    QVERIFY(!records::copy(table, nullptr, SafeSqlDatabase::_main_db));
    QVERIFY(!records::copy(table, SafeSqlDatabase::_main_db, nullptr));
    // Neither the failed select nor the failed insert may have emptied the list or freed `held`.
    QCOMPARE(list, QList<Probe*>{&held});
}

// Supplies main() with a QCoreApplication, which Qt needs to find its SQL driver plugins, but no
// GUI, so the test runs without a display.
QTEST_GUILESS_MAIN(TestRecordTable)
#include "tst_recordtable.moc"
