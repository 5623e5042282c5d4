// Keywords and their substitution, the line equipment and the equipment catalogue on the private
// MariaDB server: lookups by line and device, lazy catalogue links, and copies from a
// `talvomera_kit` database that holds the local schema.
#include "database/localschema.h"
#include "database/safesqldatabase.h"
#include "exchange/tablecopy.h"
#include "records/network/keyword.h"
#include "records/network/lineequipment.h"
#include "support/recordfixture.h"
#include "support/testdatabase.h"

#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Gives a data row its own fresh local database with the schema in it. The && stops at the first
// failure, so the schema is installed only after the database has been set up, and callers get one
// bool to put in QVERIFY.
bool localTables()
{
    return testdb::freshLocalDatabase() && localschema::install(SafeSqlDatabase::_main_db);
}

// Runs one statement on the main connection by wrapping it in the list that fixture::exec takes.
// The connection is looked up at each call, so localTables must have succeeded first.
bool execMain(const QString& statement)
{
    return fixture::exec(SafeSqlDatabase::_main_db, {statement});
}

} // namespace

using LineDeviceSelect = std::function<QObject*(quint32 line, quint32 device, SafeSqlDatabase* db, QObject* parent)>;
using ModelSelect = std::function<QObject*(quint32 id, SafeSqlDatabase* db)>;
using ValueRecord = std::function<QObject*()>;
using CopyFunction = std::function<bool(SafeSqlDatabase* source, SafeSqlDatabase* target)>;
// QTest::addColumn and QFETCH keep their values by meta type, so each of the std::function aliases
// has to be declared before the data functions use it as a column. The macro must stand outside
// any namespace.
Q_DECLARE_METATYPE(LineDeviceSelect)
Q_DECLARE_METATYPE(ModelSelect)
Q_DECLARE_METATYPE(ValueRecord)
Q_DECLARE_METATYPE(CopyFunction)

template <class R>
CopyFunction copyOf()
{
    // The record type is fixed here at compile time and disappears behind CopyFunction, which lets
    // one data column hold copies of different record types. The definition is fetched when the
    // copy runs, not when the row is built.
    return [](SafeSqlDatabase* source, SafeSqlDatabase* target) { return records::copy(R::definition(), source, target); };
}

class TestEquipment : public QObject
{
    Q_OBJECT

private:
    // The source connection is a member, so the rows of copy() share it. Each row points it at its
    // source database again through kitSource before using it.
    SafeSqlDatabase m_kit{QStringLiteral("sourceMySql")};

private slots:
    // Qt Test pairs the slots by name: X_data fills the table first, then X runs once for each of
    // its rows. A renamed slot loses its partner.
    void substitute_data();
    void substitute();
    void lineEquipment_data();
    void lineEquipment();
    void copy_data();
    void copy();
};

namespace {

// Where substitute reads the keywords.
enum Connection { Main, Null, TableMissing };

} // namespace

void TestEquipment::substitute_data()
{
    // Keywords of line 1 as "keyline=word", stored in this (id) order; line 2 has "a=other".
    QTest::addColumn<QStringList>("keywords");
    // May hold any number of {keyline} placeholders. The braces belong to the placeholder, so a
    // bare "a" in the text is left alone even when a keyword "a" exists.
    QTest::addColumn<QString>("text");
    // Holds a Connection value as int, because the enum is not declared as a meta type; hence the
    // int(...) casts in the rows.
    QTest::addColumn<int>("connection");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no braces") << QStringList{"a=x"} << "Open the valve a." << int(Main) << "Open the valve a.";
    QTest::newRow("every occurrence") << QStringList{"valve=V-12", "p=0.3"} << "Open {valve}, then {valve} at {p} kPa"
                                      << int(Main) << "Open V-12, then V-12 at 0.3 kPa";
    // Placeholders are matched with their letter case: only the third of the three spellings
    // equals the stored keyline.
    QTest::newRow("letter case differs") << QStringList{"valve=V-12"} << "{Valve} {VALVE} {valve}" << int(Main)
                                         << "{Valve} {VALVE} V-12";
    // The first row replaces each {a} in the text, so the second row for the same keyline finds
    // nothing left to replace.
    QTest::newRow("same keyline twice: first row wins") << QStringList{"a=first", "a=second"} << "{a}/{a}"
                                                        << int(Main) << "first/first";
    // Keywords are applied one after another to the text as changed so far: {a} becomes {b}!, and
    // the later keyword b turns that into bee!.
    QTest::newRow("word names a later keyword") << QStringList{"a={b}!", "b=bee"} << "{a}" << int(Main) << "bee!";
    // The same two keywords in reverse order. When b is applied the text has no {b} yet, and no
    // second pass follows once a has brought one in, so {b}! stays.
    QTest::newRow("word names an earlier keyword") << QStringList{"b=bee", "a={b}!"} << "{a}" << int(Main) << "{b}!";
    // An empty keyline is not skipped: its placeholder is the bare pair {}, and both pairs in the
    // text are replaced.
    QTest::newRow("empty keyline") << QStringList{"=gap"} << "x{}y{}" << int(Main) << "xgapygap";
    QTest::newRow("placeholder without keyword") << QStringList{"a=x"} << "{a} {missing}" << int(Main)
                                                 << "x {missing}";
    QTest::newRow("line without keywords") << QStringList{} << "{a}" << int(Main) << "{a}";
    // Without a connection the text comes back as it went in, and so it does in the next row,
    // where the query itself fails.
    QTest::newRow("null connection") << QStringList{"a=x"} << "{a}" << int(Null) << "{a}";
    QTest::newRow("keywords unreadable") << QStringList{"a=x"} << "{a}" << int(TableMissing) << "{a}";
}

void TestEquipment::substitute()
{
    QFETCH(QStringList, keywords);
    QFETCH(QString, text);
    QFETCH(int, connection);
    QFETCH(QString, expected);
    QVERIFY(localTables());
    QList<QVariantList> rows{{1, 2, QStringLiteral("a"), QStringLiteral("other")}};
    // Ids go up from 2 in list order, which fixes which keyword comes first. Only the first '='
    // separates: "a={b}!" gives keyline "a" and word "{b}!", and "=gap" gives an empty keyline.
    for (const QString& keyword : keywords)
        rows << QVariantList{rows.size() + 1, 1, keyword.section(QLatin1Char('='), 0, 0),
                             keyword.section(QLatin1Char('='), 1)};
    QVERIFY(fixture::fill(SafeSqlDatabase::_main_db, QStringLiteral("keywords"),
                          {QStringLiteral("id"), QStringLiteral("line"), QStringLiteral("keyline"),
                           QStringLiteral("word")},
                          rows));
    // The table is dropped after it was filled, with the connection still open, so this case meets
    // a failing query and not a null connection.
    if (connection == TableMissing)
        QVERIFY(execMain(QStringLiteral("DROP TABLE keywords")));

    QCOMPARE(Keyword::substitute(1, text, connection == Null ? nullptr : SafeSqlDatabase::_main_db), expected);
}

void TestEquipment::lineEquipment_data()
{
    QTest::addColumn<QString>("rows");        // rows of line 7: device 3 twice (model 2, then 5), device 4 (model 5)
    QTest::addColumn<QString>("model");       // the catalogue row of model 5, inserted late
    QTest::addColumn<LineDeviceSelect>("select");
    QTest::addColumn<ModelSelect>("byId");
    QTest::addColumn<ValueRecord>("fromValues");
    QTest::addColumn<QString>("field");       // a float property and its value in the first row
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("link");        // the lazy link's property, empty for none

    // Values are positional: id, line, device, regulator, out_pressure, valve_volume. Only row 1
    // has 101.325, so the property tells which of the two rows of device 3 was read. The second
    // statement adds both models, 2 and 5.
    QTest::newRow("regulator")
        << "INSERT INTO lineregulators VALUES (1, 7, 3, 2, 101.325, 0.5), (2, 7, 3, 5, 1, 1), (3, 7, 4, 5, 1, 1)"
        << "INSERT INTO regulators VALUES (2, 'R-2', 5, 10), (5, 'R-5', 1, 2)"
        << LineDeviceSelect([](quint32 l, quint32 d, SafeSqlDatabase* db, QObject* p) {
               // The record pointer is returned as QObject*, so the test body can work through
               // properties alone and needs no knowledge of the record type.
               return LineRegulator::selectByLineDevice(l, d, db, p);
           })
        << ModelSelect([](quint32 id, SafeSqlDatabase* db) { return Regulator::selectById(id, db); })
        << ValueRecord([] { return new LineRegulator(1, 7, 3, 2, 1.f, 1.f); }) << "outPressure" << 101.325f
        << "regulator";
    // The four floats of row 1 all differ (1, 2, 3, 4.5), so a mix-up of columns would show. The
    // property checked is the last of them.
    QTest::newRow("locker")
        << "INSERT INTO linelockers VALUES (1, 7, 3, 2, 1, 2, 3, 4.5), (2, 7, 3, 5, 1, 1, 1, 1), "
           "(3, 7, 4, 5, 1, 1, 1, 1)"
        << "INSERT INTO lockers VALUES (2, 'L-2', 5, 10), (5, 'L-5', 1, 2)"
        << LineDeviceSelect([](quint32 l, quint32 d, SafeSqlDatabase* db, QObject* p) {
               return LineLocker::selectByLineDevice(l, d, db, p);
           })
        << ModelSelect([](quint32 id, SafeSqlDatabase* db) { return Locker::selectById(id, db); })
        << ValueRecord([] { return new LineLocker(1, 7, 3, 2, 1.f, 2.f, 3.f, 4.f); }) << "membraneVolume" << 4.5f
        << "locker";
    // closePressure is the middle float of row 1, with 1 and 3 on either side, so a neighbouring
    // column would give a different value.
    QTest::newRow("dumper")
        << "INSERT INTO linedumpers VALUES (1, 7, 3, 2, 1, 2.25, 3), (2, 7, 3, 5, 1, 1, 1), (3, 7, 4, 5, 1, 1, 1)"
        << "INSERT INTO dumpers VALUES (2, 'D-2', 5, 10), (5, 'D-5', 1, 2)"
        << LineDeviceSelect([](quint32 l, quint32 d, SafeSqlDatabase* db, QObject* p) {
               return LineDumper::selectByLineDevice(l, d, db, p);
           })
        << ModelSelect([](quint32 id, SafeSqlDatabase* db) { return Dumper::selectById(id, db); })
        << ValueRecord([] { return new LineDumper(1, 7, 3, 2, 1.f, 2.f, 3.f); }) << "closePressure" << 2.25f
        << "dumper";
    // A line valve has no catalogue model, so the fourth value is already the volume. The empty
    // link makes the test return before it reaches the two empty functions; calling an empty
    // std::function throws.
    QTest::newRow("valve") << "INSERT INTO linevalves VALUES (1, 7, 3, 0.75), (2, 7, 3, 1), (3, 7, 4, 1)" << QString()
                           << LineDeviceSelect([](quint32 l, quint32 d, SafeSqlDatabase* db, QObject* p) {
                                  return LineValve::selectByLineDevice(l, d, db, p);
                              })
                           << ModelSelect() << ValueRecord() << "volume" << 0.75f << QString();
}

void TestEquipment::lineEquipment()
{
    QFETCH(QString, rows);
    QFETCH(QString, model);
    QFETCH(LineDeviceSelect, select);
    QFETCH(ModelSelect, byId);
    QFETCH(ValueRecord, fromValues);
    QFETCH(QString, field);
    QFETCH(float, value);
    QFETCH(QString, link);
    QVERIFY(localTables());
    // Only the line rows go in now. The catalogue stays empty until the model statement runs
    // further down, and the lookups in between depend on that.
    QVERIFY(execMain(rows));
    SafeSqlDatabase* db = SafeSqlDatabase::_main_db;

    // Several rows for one device: the first the server returns.
    QObject owner;
    QObject* first = select(7, 3, db, &owner);
    QVERIFY(first);
    QCOMPARE(first->property("id").toUInt(), 1u);
    QCOMPARE(first->parent(), &owner);
    QCOMPARE(first->property(qPrintable(field)).toFloat(), value);
    // An unknown device, an unknown line and a null connection each give null, so no object is
    // left over that would need a parent.
    QVERIFY(!select(7, 9, db, nullptr));
    QVERIFY(!select(8, 3, db, nullptr));
    QVERIFY(!select(7, 3, nullptr, nullptr));
    if (link.isEmpty())
        return;

    // The model is read from the row's connection; one that is missing is looked up again.
    QObject* orphan = select(7, 4, db, &owner);
    QVERIFY(orphan);
    // This read has to come before the insert: it makes the first lookup of model 5 fail, which
    // the later read of the same property must overcome.
    QVERIFY(!orphan->property(qPrintable(link)).value<QObject*>());
    QVERIFY(!byId(5, db));
    QVERIFY(execMain(model));
    // The link of the first row is read here for the first time, after the insert, and finds model
    // 2.
    QObject* linked = first->property(qPrintable(link)).value<QObject*>();
    QVERIFY(linked);
    // The name is derived from the property: "regulator" gives 'R' and so "R-2", "locker" gives
    // "L-2" and "dumper" gives "D-2".
    QCOMPARE(linked->property("name").toString(), link.at(0).toUpper() + QStringLiteral("-2"));
    // The model belongs to the row that loaded it and is deleted with it. The second read must
    // give the same pointer, so a model once found is kept and not loaded again.
    QCOMPARE(linked->parent(), first);
    QCOMPARE(first->property(qPrintable(link)).value<QObject*>(), linked);
    // The same object that gave null before now finds model 5: a failed lookup is not remembered.
    QObject* late = orphan->property(qPrintable(link)).value<QObject*>();
    QVERIFY(late);
    QCOMPARE(late->property("id").toUInt(), 5u);
    // No parent is passed here, so the caller owns the result and the unique_ptr has to free it.
    std::unique_ptr<QObject> fromCatalogue(byId(2, db));
    QVERIFY(fromCatalogue);
    QCOMPARE(fromCatalogue->property("name").toString(), linked->property("name").toString());
    QVERIFY(!byId(2, nullptr));

    // A row built from values has no connection, so no model.
    std::unique_ptr<QObject> built(fromValues());
    // The record names model 2, which is in the catalogue by now. The null link therefore comes
    // from the lacking connection, not from a missing model.
    QVERIFY(!built->property(qPrintable(link)).value<QObject*>());
}

void TestEquipment::copy_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<CopyFunction>("copy");
    QTest::addColumn<QString>("row");              // the source's row
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QVariantList>("expected");    // as stored; floats rounded to 6 significant digits
    // Contains both kinds of quote and a backslash, the characters that break a statement when a
    // copied value is not escaped. In the SQL below the apostrophe is doubled, and the four
    // backslashes in the C++ literal reach the server as two, which it stores as one.
    const QString text = QStringLiteral("say \"hi\" it's C:\\x");
    QTest::newRow("keywords") << "keywords" << copyOf<Keyword>()
                              << "INSERT INTO keywords VALUES (9, 7, 'k', 'say \"hi\" it''s C:\\\\x')"
                              << QStringList{"id", "line", "keyline", "word"}
                              << QVariantList{9, 7, QStringLiteral("k"), text};
    QTest::newRow("regulators") << "regulators" << copyOf<Regulator>()
                                << "INSERT INTO regulators VALUES (9, 'say \"hi\" it''s C:\\\\x', 2.3456789, 10)"
                                << QStringList{"id", "name", "normal_deviation", "dead_deviation"}
                                << QVariantList{9, text, 2.34568f, 10.f};
    QTest::newRow("lockers") << "lockers" << copyOf<Locker>()
                             << "INSERT INTO lockers VALUES (9, 'L', 1, 2.3456789)"
                             << QStringList{"id", "name", "lo_deviation", "hi_deviation"}
                             << QVariantList{9, QStringLiteral("L"), 1.f, 2.34568f};
    QTest::newRow("dumpers") << "dumpers" << copyOf<Dumper>()
                             << "INSERT INTO dumpers VALUES (9, 'D', 2.3456789, 3)"
                             << QStringList{"id", "name", "open_deviation", "close_deviation"}
                             << QVariantList{9, QStringLiteral("D"), 2.34568f, 3.f};
    // Six significant digits leave three decimals here: 101.32501 is expected as 101.325.
    QTest::newRow("lineregulators") << "lineregulators" << copyOf<LineRegulator>()
                                    << "INSERT INTO lineregulators VALUES (9, 7, 3, 2, 101.32501, 0.5)"
                                    << QStringList{"id", "line", "device", "regulator", "out_pressure", "valve_volume"}
                                    << QVariantList{9, 7, 3, 2, 101.325f, 0.5f};
    QTest::newRow("linelockers") << "linelockers" << copyOf<LineLocker>()
                                 << "INSERT INTO linelockers VALUES (9, 7, 3, 2, 1.5, 101.32501, 3, 1234.5678)"
                                 << QStringList{"id", "line", "device", "locker", "lo_pressure", "hi_pressure",
                                                "valve_volume", "membrane_volume"}
                                 << QVariantList{9, 7, 3, 2, 1.5f, 101.325f, 3.f, 1234.57f};
    QTest::newRow("linedumpers") << "linedumpers" << copyOf<LineDumper>()
                                 << "INSERT INTO linedumpers VALUES (9, 7, 3, 2, 101.32501, 2, 3)"
                                 << QStringList{"id", "line", "device", "dumper", "open_pressure", "close_pressure",
                                                "valve_volume"}
                                 << QVariantList{9, 7, 3, 2, 101.325f, 2.f, 3.f};
    // With four digits before the point only two decimals remain: 1234.5678 is expected as
    // 1234.57.
    QTest::newRow("linevalves") << "linevalves" << copyOf<LineValve>()
                                << "INSERT INTO linevalves VALUES (9, 7, 3, 1234.5678)"
                                << QStringList{"id", "line", "device", "volume"}
                                << QVariantList{9, 7, 3, 1234.57f};
}

void TestEquipment::copy()
{
    QFETCH(QString, table);
    QFETCH(CopyFunction, copy);
    QFETCH(QString, row);
    QFETCH(QStringList, columns);
    QFETCH(QVariantList, expected);
    QVERIFY(localTables());
    QVERIFY(fixture::kitSource(m_kit, {}));
    // The schema has to be in the source database before the row of the next step can be inserted,
    // since that row goes into one of its tables.
    QVERIFY(localschema::install(&m_kit));
    QVERIFY(fixture::exec(&m_kit, {row}));
    // A local row that the copy replaces.
    QVERIFY(execMain(QString(row).replace(QStringLiteral("(9,"), QStringLiteral("(1,"))));

    QVERIFY(copy(&m_kit, SafeSqlDatabase::_main_db));
    // A null source makes the copy return false. The call stands before the checks of the table,
    // so they also show that it left the copied row in place.
    QVERIFY(!copy(nullptr, SafeSqlDatabase::_main_db));

    // The local row with id 1 is gone, and the copied row kept its id 9 instead of getting a new
    // one.
    QCOMPARE(fixture::ids(SafeSqlDatabase::_main_db, table), QList<unsigned int>{9});
    for (int i = 0; i < columns.size(); ++i) {
        // The type of the expected value picks the comparison: values written with an f suffix are
        // floats, while ids and texts are not.
        const bool isFloat = expected.at(i).userType() == QMetaType::Float;
        // A float read as the double it is, so that a value off by the rounding shows.
        const QString column = isFloat ? QStringLiteral("CAST(%1 AS DOUBLE)").arg(columns.at(i)) : columns.at(i);
        // The table holds exactly one row at this point, so the first value is the one copied.
        const QVariant stored = fixture::column(SafeSqlDatabase::_main_db, table, column).value(0);
        // The other columns are compared as text, so that the integer type the driver returns does
        // not have to match the int in the table.
        if (isFloat)
            QCOMPARE(stored.toFloat(), expected.at(i).toFloat());
        else
            QCOMPARE(stored.toString(), expected.at(i).toString());
    }
}

// Runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestEquipment)
#include "tst_equipment.moc"
