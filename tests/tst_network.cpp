// Categories, objects and lines on the private MariaDB server: parent selects, lazy links, line
// lookups, copies from a `talvomera_kit` database and a real SQLite file with their trash
// warnings, and the schema steps that moved the nominal pressures from objects to lines.
#include "database/localschema.h"
#include "database/safesqldatabase.h"
#include "database/sql.h"
#include "exchange/downloader.h"
#include "exchange/tablecopy.h"
#include "records/network/objectline.h"
#include "support/recordfixture.h"
#include "support/testdatabase.h"

#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// These lists name the columns for fixture::fill(), and the values of a row must come in the same
// order.
const QStringList categoryColumns{QStringLiteral("id"), QStringLiteral("owner"), QStringLiteral("name")};
// Must stay in step with objectRow(), which supplies eleven values in exactly this order.
const QStringList objectColumns{QStringLiteral("id"),       QStringLiteral("category"),    QStringLiteral("name"),
                                QStringLiteral("label"),    QStringLiteral("latitude"),    QStringLiteral("longitude"),
                                QStringLiteral("address"),  QStringLiteral("description"), QStringLiteral("repeat_type"),
                                QStringLiteral("repeat_value"), QStringLiteral("identify")};
// Must stay in step with lineRow(). The four pressure columns have to remain last, because
// pressuresOfLines() takes everything from index 4 on. The schema test also compares this list
// with the columns of the real table, order included.
const QStringList lineColumns{QStringLiteral("id"),
                              QStringLiteral("object"),
                              QStringLiteral("template"),
                              QStringLiteral("name"),
                              QStringLiteral("input_pressure"),
                              QStringLiteral("input_deviation"),
                              QStringLiteral("output_pressure"),
                              QStringLiteral("output_deviation")};

// Source tables that both MariaDB and SQLite accept.
const char* const sourceCategories =
    "CREATE TABLE categories (id INTEGER NOT NULL, owner INTEGER NOT NULL, name VARCHAR(256) NOT NULL)";
// Already carries repeat_type, repeat_value and identify but no pressures, so it has the same
// columns as objectColumns. `label` may be null, and there is no primary key.
const char* const sourceObjects =
    "CREATE TABLE objects (id INTEGER NOT NULL, category INTEGER NOT NULL, name VARCHAR(128) NOT NULL, "
    "label BIGINT UNSIGNED, latitude FLOAT NOT NULL, longitude FLOAT NOT NULL, address VARCHAR(256) NOT NULL, "
    "description VARCHAR(256) NOT NULL, repeat_type INTEGER DEFAULT 0, repeat_value INTEGER DEFAULT 0, "
    "identify BIGINT UNSIGNED DEFAULT 0)";
// Here the pressures are with the lines, as in the tables a current installation has.
const char* const sourceLines =
    "CREATE TABLE objectlines (id INTEGER NOT NULL, object INTEGER NOT NULL, template INTEGER NOT NULL, "
    "name VARCHAR(128) NOT NULL, input_pressure FLOAT NOT NULL, input_deviation FLOAT NOT NULL, "
    "output_pressure FLOAT NOT NULL, output_deviation FLOAT NOT NULL)";

// Several values follow from the id, so a test can tell which row it got: object 5 has "address 5"
// and identify 5000. The repeat type is negative to show that the sign survives storage.
QVariantList objectRow(unsigned int id, unsigned int category, const QString& name, quint64 label = 0)
{
    return {id, category, name, label, 53.9f, 27.56f, QStringLiteral("address %1").arg(id),
            QStringLiteral("description %1").arg(id), -2, 7u, quint64(id) * 1000};
}

QVariantList lineRow(unsigned int id, unsigned int object, const QString& name)
{
    return {id, object, 4u, name, 101.325f, 5.f, 2.5f + id, 10.f};
}

// Empties the local database and then installs the current schema in it. Tests call this first,
// which keeps rows of an earlier test or data row from leaking in. The schema steps do not use it,
// since they need older tables.
bool localNetwork()
{
    return testdb::freshLocalDatabase() && localschema::install(SafeSqlDatabase::_main_db);
}

// Reads the name through the property system, so one helper serves categories, objects and lines.
// A record without such a property would show up as an empty text.
QStringList names(const QList<QObject*>& records)
{
    QStringList list;
    for (const QObject* record : records)
        list << record->property("name").toString();
    return list;
}

// A list of derived pointers does not convert to a list of QObject pointers by itself, so it is
// copied element by element. The records and their ownership stay as they are.
template <class R>
QList<QObject*> asObjects(const QList<R*>& records)
{
    return QList<QObject*>(records.begin(), records.end());
}

QStringList columnsOf(const char* table)
{
    return sql::columns(QLatin1String(table));
}

} // namespace

using Select = std::function<QList<QObject*>(QObject*)>;
// QTest::addColumn() and QFETCH pass values through QVariant, which needs the type declared as a
// metatype. The macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Select)

class TestNetwork : public QObject
{
    Q_OBJECT

private:
    // Holds the SQLite source file. Members are destroyed in reverse order, so the databases
    // declared below go first and the folder with the file is removed after them.
    QTemporaryDir m_dir;
    SafeSqlDatabase m_kit{QStringLiteral("sourceMySql")};
    SafeSqlDatabase m_file{QStringLiteral("sourceSqlite")};

private slots:
    void parentSelects_data();
    void parentSelects();
    void lazyLinksAndFields();
    void lineExists();
    void copy_data();
    void copy();
    void schemaSteps();
    void interruptedMoveCompletes();
    void failedMoveFailsTheStep();
};

// The selects have different record types, so each is wrapped in a lambda with one common
// signature. That lets parentSelects() run them all with the same checks.
void TestNetwork::parentSelects_data()
{
    QTest::addColumn<Select>("select");
    QTest::addColumn<QStringList>("expected");
    // Rows are stored in id order: Beta, alpha, Gamma, delta under parent 1; Other under parent 2.
    const QStringList stored{QStringLiteral("Beta"), QStringLiteral("alpha"), QStringLiteral("Gamma"),
                             QStringLiteral("delta")};
    // Sorting ignores letter case: alpha comes before Beta. Plain character order would put the
    // capitals first and give Beta, Gamma, alpha, delta, so the mixed case in the names is
    // deliberate.
    const QStringList ascending{QStringLiteral("alpha"), QStringLiteral("Beta"), QStringLiteral("delta"),
                                QStringLiteral("Gamma")};
    QStringList descending = ascending;
    std::reverse(descending.begin(), descending.end());
    QTest::newRow("categories") << Select([](QObject* p) { return asObjects(Category::selectByOwner(1, p)); }) << stored;
    QTest::newRow("categories ascending")
        << Select([](QObject* p) { return asObjects(Category::selectByOwnerAsc(1, p)); }) << ascending;
    QTest::newRow("categories descending")
        << Select([](QObject* p) { return asObjects(Category::selectByOwnerDesc(1, p)); }) << descending;
    QTest::newRow("objects") << Select([](QObject* p) { return asObjects(Object::selectByCategory(1, p)); }) << stored;
    QTest::newRow("objects ascending")
        << Select([](QObject* p) { return asObjects(Object::selectByCategoryAsc(1, p)); }) << ascending;
    QTest::newRow("objects descending")
        << Select([](QObject* p) { return asObjects(Object::selectByCategoryDesc(1, p)); }) << descending;
    QTest::newRow("lines") << Select([](QObject* p) { return asObjects(ObjectLine::selectByObject(1, p)); }) << stored;
    // A parent without children gives an empty list. Parent 9 is not used by the rows the test
    // stores.
    QTest::newRow("no children") << Select([](QObject* p) { return asObjects(Category::selectByOwnerAsc(9, p)); })
                                 << QStringList();
}

void TestNetwork::parentSelects()
{
    QFETCH(Select, select);
    QFETCH(QStringList, expected);
    QVERIFY(localNetwork());
    const QStringList stored{QStringLiteral("Beta"), QStringLiteral("alpha"), QStringLiteral("Gamma"),
                             QStringLiteral("delta"), QStringLiteral("Other")};
    // The three tables get the same ids, parents and names, so one expected list fits each kind of
    // select. "Other" has parent 2 and must not appear for parent 1.
    QList<QVariantList> categories, objectRows, lines;
    for (int i = 0; i < stored.size(); ++i) {
        // Ids run from 10 to 14 in the order of the list. The first four rows get parent 1, the
        // last one parent 2.
        const unsigned int id = 10 + i;
        const unsigned int parent = i < 4 ? 1 : 2;
        categories << QVariantList{id, parent, stored.at(i)};
        objectRows << objectRow(id, parent, stored.at(i));
        lines << lineRow(id, parent, stored.at(i));
    }
    QVERIFY(fixture::fill(SafeSqlDatabase::_main_db, QStringLiteral("categories"), categoryColumns, categories));
    QVERIFY(fixture::fill(SafeSqlDatabase::_main_db, QStringLiteral("objects"), objectColumns, objectRows));
    QVERIFY(fixture::fill(SafeSqlDatabase::_main_db, QStringLiteral("objectlines"), lineColumns, lines));

    // Passed to the select as the parent of the records, which the loop below checks for each of
    // them. It also deletes them when the function ends.
    QObject owner;
    const QList<QObject*> records = select(&owner);
    QCOMPARE(names(records), expected);
    for (const QObject* record : records)
        QCOMPARE(record->parent(), &owner);
}

// Follows the links from line to object to category. Each link is looked up when first asked for,
// and the found record becomes a child of the one that asked.
void TestNetwork::lazyLinksAndFields()
{
    QVERIFY(localNetwork());
    // The largest unsigned 64-bit value. A detour through a signed integer or a double would
    // change it, so it proves that the label stays unsigned from the table to the property.
    const quint64 bigLabel = Q_UINT64_C(18446744073709551615);
    QVERIFY(fixture::fill(SafeSqlDatabase::_main_db, QStringLiteral("objects"), objectColumns,
                          {objectRow(5, 3, QStringLiteral("Station"), bigLabel)}));
    QVERIFY(fixture::fill(SafeSqlDatabase::_main_db, QStringLiteral("objectlines"), lineColumns,
                          {lineRow(8, 5, QStringLiteral("Line A")), lineRow(9, 6, QStringLiteral("Orphan"))}));

    // Selected without a parent, so the caller owns the line. The object is a child of the line
    // and the category a child of the object, so deleting the line frees all three.
    std::unique_ptr<ObjectLine> line(ObjectLine::selectById(8));
    QVERIFY(line);
    QCOMPARE(line->templateId(), 4u);
    QCOMPARE(line->inputPressure(), 101.325f);
    // From lineRow(): 2.5 plus the id 8.
    QCOMPARE(line->outputPressure(), 10.5f);
    Object* object = line->object();
    QVERIFY(object);
    QCOMPARE(object->parent(), line.get());
    // The property returns the very object that the getter returned before, so the link is looked
    // up once and kept. A second record would have another address.
    QCOMPARE(line->property("object").value<Object*>(), object);
    QCOMPARE(object->label(), bigLabel);
    QCOMPARE(object->property("label").toULongLong(), bigLabel);
    QCOMPARE(object->repeatType(), -2);
    QCOMPARE(object->repeatValue(), 7u);
    QCOMPARE(object->latitude(), 53.9f);

    // The category is missing: null, and asked again once it exists.
    QVERIFY(!object->category());
    // Added only after the first lookup came back empty. Had the object remembered that result,
    // the next call would still return null.
    QVERIFY(fixture::fill(SafeSqlDatabase::_main_db, QStringLiteral("categories"), categoryColumns,
                          {{3, 0, QStringLiteral("Region")}}));
    Category* category = object->category();
    QVERIFY(category);
    QCOMPARE(category->name(), QStringLiteral("Region"));
    QCOMPARE(category->parent(), object);
    // Once found, the category is kept: the second call and the property return the same pointer.
    QCOMPARE(object->category(), category);
    QCOMPARE(object->property("category").value<Category*>(), category);

    // The line itself exists, so selecting it succeeds; just the link to the missing object 6 is
    // null. Callers have to check object() even on a valid line.
    std::unique_ptr<ObjectLine> orphan(ObjectLine::selectById(9));
    QVERIFY(orphan);
    QVERIFY(!orphan->object());
    QVERIFY(!ObjectLine::selectById(99));
    QVERIFY(!Object::selectById(99));
}

void TestNetwork::lineExists()
{
    QVERIFY(localNetwork());
    QVERIFY(fixture::fill(SafeSqlDatabase::_main_db, QStringLiteral("objectlines"), lineColumns,
                          {lineRow(8, 5, QStringLiteral("Line A"))}));
    // Set to true before the call, so the check below passes only if exist() really writes false
    // on success.
    bool failed = true;
    QVERIFY(ObjectLine::exist(8, &failed));
    QVERIFY(!failed);
    failed = true;
    // "Not found" and "could not ask" both return false. The flag tells them apart, and here it
    // must be false.
    QVERIFY(!ObjectLine::exist(9, &failed));
    QVERIFY(!failed);

    // A statement that fails is not a missing line.
    QVERIFY(testdb::adminExec(QStringLiteral("DROP TABLE talvomera_laptop.objectlines")));
    // With the table gone the statement fails. The flag was false after the previous call, so the
    // true checked next comes from this one.
    QVERIFY(!ObjectLine::exist(8, &failed));
    QVERIFY(failed);
    // The flag is optional; without it a failed statement looks the same as a missing line.
    QVERIFY(!ObjectLine::exist(8));
}

// Both kinds of source run through the same checks, with the label of object 1 as the one
// difference in the data.
void TestNetwork::copy_data()
{
    QTest::addColumn<bool>("kit");
    QTest::newRow("base-station database") << true;
    QTest::newRow("configuration file") << false;
}

// Copies three tables from a source into the local database. Rows listed in the source's
// `deleteddata` are left out, and each one causes a warning that names its place in the network.
void TestNetwork::copy()
{
    QFETCH(bool, kit);
    QVERIFY(localNetwork());
    // Rows from before the download that the copy replaces.
    QVERIFY(fixture::fill(SafeSqlDatabase::_main_db, QStringLiteral("objects"), objectColumns,
                          {objectRow(900, 1, QStringLiteral("old"))}));
    // The trash table belongs to the source as well, since the copy takes the ids to skip from
    // there.
    const QStringList tables{QLatin1String(sourceCategories), QLatin1String(sourceObjects),
                             QLatin1String(sourceLines), QLatin1String(fixture::sourceDeletedData)};
    SafeSqlDatabase* source = kit ? &m_kit : &m_file;
    QVERIFY(kit ? fixture::kitSource(m_kit, tables)
                : fixture::fileSource(m_file, m_dir.filePath(QStringLiteral("network.tvc")), tables));
    // A label above 32 bits; the largest value only where the source can hold it.
    const quint64 label = kit ? Q_UINT64_C(18446744073709551615) : Q_UINT64_C(5000000000);
    // The name contains %2 and quotes on purpose. A message built with chained arg() calls could
    // take the %2 for a place marker, and the warnings below show that it comes through unchanged.
    QVERIFY(fixture::fill(source, QStringLiteral("categories"), categoryColumns,
                          {{1, 0, QStringLiteral("North %2 \"A\"")}, {2, 0, QStringLiteral("Gone")},
                           {3, 1, QStringLiteral("Sub")}}));
    QList<QVariantList> objectRows;
    // Object 2 lies in the trashed category 2 and object 51 in category 9, which does not exist;
    // the others are in category 1. Object 1 gets the large label, the rest their own id.
    for (unsigned int id = 1; id <= 51; ++id)
        objectRows << objectRow(id, id == 2 ? 2 : id == 51 ? 9 : 1, QStringLiteral("Obj%1").arg(id), id == 1 ? label : id);
    QVERIFY(fixture::fill(source, QStringLiteral("objects"), objectColumns, objectRows));
    // L1 to L3 have objects in the source, with object 3 in the trash. L4 points to object 77,
    // which does not exist, L5 to the trashed object 2, and L6 to object 51 without a category. L1
    // and L3 are not in the trash themselves.
    QVERIFY(fixture::fill(source, QStringLiteral("objectlines"), lineColumns,
                          {lineRow(1, 1, QStringLiteral("L1")), lineRow(2, 1, QStringLiteral("L2")),
                           lineRow(3, 3, QStringLiteral("L3")), lineRow(4, 77, QStringLiteral("L4")),
                           lineRow(5, 2, QStringLiteral("L5")), lineRow(6, 51, QStringLiteral("L6"))}));
    // `name` is the table and `value` the id of the trashed row. Entry 4 spells the table
    // "Objects" with a capital; it does not count, and object 4 is copied.
    QVERIFY(fixture::fill(source, QStringLiteral("deleteddata"),
                          {QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("value")},
                          {{1, QStringLiteral("categories"), 2},
                           {2, QStringLiteral("objects"), 3},
                           {3, QStringLiteral("objects"), 2},
                           {4, QStringLiteral("Objects"), 4},
                           {5, QStringLiteral("objectlines"), 2},
                           {6, QStringLiteral("objectlines"), 4},
                           {7, QStringLiteral("objectlines"), 5},
                           {8, QStringLiteral("objectlines"), 6}}));
    Downloader worker;
    // The copy reports skipped rows through the worker's signal, so the spy has to exist before
    // the first copy.
    QSignalSpy warnings(&worker, &Downloader::logged);

    // In the download's order: parents first, so the warnings name the fresh local rows.
    QVERIFY(records::copy(Category::definition(), source, &worker));
    QVERIFY(records::copy(Object::definition(), source, &worker));
    QVERIFY(records::copy(ObjectLine::definition(), source, &worker));

    // Category 3 stays although nothing else refers to it; 2 was in the trash.
    QCOMPARE(fixture::ids(SafeSqlDatabase::_main_db, QStringLiteral("categories")), (QList<unsigned int>{1, 3}));
    // Expected are 1 to 51 without the trashed 2 and 3. Object 900 from before the copy is gone,
    // and object 51 is kept although its category is missing.
    QList<unsigned int> objectIds = fixture::sequence(1, 51);
    objectIds.removeOne(2);
    objectIds.removeOne(3);
    QCOMPARE(fixture::ids(SafeSqlDatabase::_main_db, QStringLiteral("objects")), objectIds);
    QCOMPARE(fixture::ids(SafeSqlDatabase::_main_db, QStringLiteral("objectlines")), (QList<unsigned int>{1, 3}));
    QStringList texts;
    for (const QList<QVariant>& warning : warnings) {
        texts << warning.at(0).toString();
        QCOMPARE(warning.at(1).value<Log::Types>(), Log::WARNING);
    }
    // The path in a warning is put together from the local tables. Category 2 was skipped, so Obj2
    // shows "Unknown Category". Objects 77 and 2 are not there, so L4 and L5 show both parents as
    // unknown. For L6 the object is found but its category 9 is not. The warnings follow the order
    // of the copies and, within a table, of the ids.
    QCOMPARE(texts, (QStringList{
                        QStringLiteral("Category \"Gone\" will be skipped because it's in the trash."),
                        QStringLiteral("Object \"Unknown Category > Obj2\" will be skipped because it's in the trash."),
                        QStringLiteral("Object \"North %2 \"A\" > Obj3\" will be skipped because it's in the trash."),
                        QStringLiteral("Objectline \"North %2 \"A\" > Obj1 > L2\" will be skipped because it's in "
                                       "the trash."),
                        QStringLiteral("Objectline \"Unknown Category > Unknown Object > L4\" will be skipped because "
                                       "it's in the trash."),
                        QStringLiteral("Objectline \"Unknown Category > Unknown Object > L5\" will be skipped because "
                                       "it's in the trash."),
                        QStringLiteral("Objectline \"Unknown Category > Obj51 > L6\" will be skipped because it's in "
                                       "the trash."),
                    }));

    std::unique_ptr<Object> first(Object::selectById(1));
    QVERIFY(first);
    QCOMPARE(first->label(), label);
    QCOMPARE(first->name(), QStringLiteral("Obj1"));
    QCOMPARE(first->address(), QStringLiteral("address 1"));
    // Read straight from the table. Object 1 was filled with identify 1000, one thousand times its
    // id.
    QCOMPARE(fixture::column(SafeSqlDatabase::_main_db, QStringLiteral("objects"), QStringLiteral("identify"))
                 .first()
                 .toULongLong(),
             Q_UINT64_C(1000));
    std::unique_ptr<Category> category(Category::selectById(1));
    QVERIFY(category);
    QCOMPARE(category->name(), QStringLiteral("North %2 \"A\""));
    std::unique_ptr<ObjectLine> line(ObjectLine::selectById(3));
    QVERIFY(line);
    QCOMPARE(line->inputPressure(), 101.325f);
    QCOMPARE(line->outputPressure(), 5.5f);
    // 51 objects less the two in the trash. With a database as argument the count is made there,
    // and the source still has its 51 rows: the copy takes nothing away from it.
    QCOMPARE(Object::selectCount(), 49u);
    QCOMPARE(Object::selectCount(source), 51u);
}

namespace {

// The network tables as they were at schema 1.1: the objects carry the input pressure and its
// deviation, the lines none.
const QStringList layout_1_1{
    QStringLiteral("CREATE TABLE categories (id INT UNSIGNED NOT NULL AUTO_INCREMENT, owner INT UNSIGNED NOT NULL, "
                   "name VARCHAR(256) NOT NULL, PRIMARY KEY (id)) CHARACTER SET utf8 COLLATE utf8_general_ci"),
    QStringLiteral("CREATE TABLE objects (id INT UNSIGNED NOT NULL AUTO_INCREMENT, category INT UNSIGNED NOT NULL, "
                   "name VARCHAR(128) NOT NULL, label BIGINT UNSIGNED, latitude FLOAT NOT NULL, "
                   "longitude FLOAT NOT NULL, address VARCHAR(256) NOT NULL, description VARCHAR(256) NOT NULL, "
                   "input_pressure FLOAT NOT NULL, input_deviation FLOAT NOT NULL, PRIMARY KEY (id), "
                   "INDEX (category)) CHARACTER SET utf8 COLLATE utf8_general_ci"),
    QStringLiteral("CREATE TABLE objectlines (id INT UNSIGNED NOT NULL AUTO_INCREMENT, object INT UNSIGNED NOT NULL, "
                   "template INT UNSIGNED NOT NULL, name VARCHAR(128) NOT NULL, PRIMARY KEY (id), INDEX (object)) "
                   "CHARACTER SET utf8 COLLATE utf8_general_ci")};

// The columns objects must have after all the steps: the input and output pressures are gone, and
// the repeat fields and `identify` stand at the end. The comparison includes the order.
const QStringList installedObjects{QStringLiteral("id"),          QStringLiteral("category"),
                                   QStringLiteral("name"),        QStringLiteral("label"),
                                   QStringLiteral("latitude"),    QStringLiteral("longitude"),
                                   QStringLiteral("address"),     QStringLiteral("description"),
                                   QStringLiteral("repeat_type"), QStringLiteral("repeat_value"),
                                   QStringLiteral("identify")};

// The schema 1.1 tables with `count` objects (ids 1..count); object n holds the input pressure n
// and the deviation n / 10.
bool objectsAt_1_1(unsigned int count)
{
    // seq_1_to_N is a virtual table of MariaDB's Sequence engine. It yields the numbers 1 to N, so
    // one statement creates even the 65540 rows of schemaSteps().
    return fixture::localDatabase(layout_1_1)
        && testdb::adminExec(QStringLiteral(
            "INSERT INTO talvomera_laptop.objects (id, category, name, label, latitude, longitude, address, "
            "description, input_pressure, input_deviation) SELECT seq, 1, CONCAT('o', seq), NULL, 0, 0, '', '', "
            "seq, seq / 10 FROM talvomera_laptop.seq_1_to_%1")
                                    .arg(count));
}

// The schema 1.1 tables with `count` objects and the lines `lines` (values of an INSERT into
// objectlines(id, object, template, name)), taken through the step to 1.2; the objects then get
// the output values a 1.2 database would have held.
bool linesAt_1_2(unsigned int count, const QString& lines)
{
    // The order of this chain matters. The tables of 1.1 have no output columns, so the last
    // update can only run once the step to 1.2 has added them. The first failure stops the rest
    // and returns false.
    return objectsAt_1_1(count)
        && testdb::adminExec(
            QStringLiteral("INSERT INTO talvomera_laptop.objectlines (id, object, template, name) VALUES ") + lines)
        && Object::updateToVersion_1_2()
        && testdb::adminExec(QStringLiteral(
            "UPDATE talvomera_laptop.objects SET output_pressure = id + 0.5, output_deviation = id * 2"));
}

// The id and the four values of every line, in id order.
QList<QVariantList> pressuresOfLines()
{
    // The values are read one column at a time and joined by position, so it relies on
    // fixture::column() returning every column in the same row order.
    QList<QVariantList> rows;
    for (const QVariant& id : fixture::column(SafeSqlDatabase::_main_db, QStringLiteral("objectlines"),
                                              QStringLiteral("id")))
        rows << QVariantList{id.toUInt()};
    // Index 4 is where the pressure columns begin in lineColumns: input pressure, input deviation,
    // output pressure, output deviation.
    for (const QString& column : lineColumns.mid(4)) {
        const QVariantList values =
            fixture::column(SafeSqlDatabase::_main_db, QStringLiteral("objectlines"), column);
        // The second bound guards against a column with fewer values than there are ids. Such a
        // row stays short, and the comparison fails instead of reading past the end.
        for (int i = 0; i < rows.size() && i < values.size(); ++i)
            rows[i] << values.at(i).toFloat();
    }
    return rows;
}

// What the line `line` holds once it has the values of object `object` (see objectsAt_1_1 and
// the output values set after the step to 1.2).
QVariantList expectedPressures(unsigned int line, unsigned int object)
{
    return {line, float(object), float(object / 10.0), float(object + 0.5), float(object * 2)};
}

} // namespace

// Runs the steps from 1.2 to 1.4 on a large database, checks the values and the table layouts, and
// then runs the steps a second time.
void TestNetwork::schemaSteps()
{
    // More objects than one page of the legacy reader, with lines at both ends.
    QVERIFY(linesAt_1_2(65540, QStringLiteral("(1, 1, 1, 'a'), (2, 1, 1, 'b'), (3, 2, 1, 'c'), (4, 65535, 1, 'd'), "
                                              "(5, 65536, 1, 'e'), (6, 65540, 1, 'f')")));
    // The lines take their values from the objects, so this step has to come before the steps of
    // Object, after which the objects no longer have these columns.
    QVERIFY(ObjectLine::updateToVersion_1_3());
    QVERIFY(Object::updateToVersion_1_3());
    QVERIFY(Object::updateToVersion_1_4());

    const QList<QVariantList> moved{expectedPressures(1, 1),     expectedPressures(2, 1),
                                    expectedPressures(3, 2),     expectedPressures(4, 65535),
                                    expectedPressures(5, 65536), expectedPressures(6, 65540)};
    QCOMPARE(pressuresOfLines(), moved);
    QCOMPARE(columnsOf(key::objects), installedObjects);
    QCOMPARE(columnsOf(key::objectlines), lineColumns);
    // Reads one line through the record class as well; object 65536 had the output pressure
    // 65536.5.
    std::unique_ptr<ObjectLine> line(ObjectLine::selectById(5));
    QVERIFY(line);
    QCOMPARE(line->outputPressure(), 65536.5f);

    // Again: nothing to do, nothing changes.
    QVERIFY(Object::updateToVersion_1_2());
    // By now the objects have lost the source columns. The step has to notice this and leave the
    // values in the lines alone, and the step to 1.2 before it must not bring the output columns
    // back.
    QVERIFY(ObjectLine::updateToVersion_1_3());
    QVERIFY(Object::updateToVersion_1_3());
    QVERIFY(Object::updateToVersion_1_4());
    QCOMPARE(pressuresOfLines(), moved);
    QCOMPARE(columnsOf(key::objects), installedObjects);
    QCOMPARE(columnsOf(key::objectlines), lineColumns);
}

// Covers a start that was cut off between adding the columns and filling them. The columns alone
// do not prove that the values were moved.
void TestNetwork::interruptedMoveCompletes()
{
    QVERIFY(linesAt_1_2(3, QStringLiteral("(1, 3, 1, 'a'), (2, 9, 1, 'no object')")));
    // A run stopped right after the lines received their columns.
    for (const char* column : {"input_pressure", "input_deviation", "output_pressure", "output_deviation"}) {
        // The existing lines get 0 in a new FLOAT NOT NULL column, so before the step runs each
        // line holds zeros that look like real values.
        QVERIFY(testdb::adminExec(
            QStringLiteral("ALTER TABLE talvomera_laptop.objectlines ADD COLUMN %1 FLOAT NOT NULL").arg(column)));
    }

    QVERIFY(ObjectLine::updateToVersion_1_3());
    QVERIFY(Object::updateToVersion_1_3());
    QCOMPARE(pressuresOfLines(), (QList<QVariantList>{expectedPressures(1, 3), {2, 0.f, 0.f, 0.f, 0.f}}));
}

// An update that the server refuses must make the step return false, and the objects must keep
// their values so that the move can be repeated.
void TestNetwork::failedMoveFailsTheStep()
{
    QVERIFY(linesAt_1_2(3, QStringLiteral("(1, 1, 1, 'a'), (2, 2, 1, 'b'), (3, 3, 1, 'c')")));
    // The trigger raises an error as soon as a line of object 2 is updated, while the lines of
    // objects 1 and 3 are let through. The failure therefore falls in the middle of the data, not
    // at the start.
    QVERIFY(testdb::adminExec(QStringLiteral(
        "CREATE TRIGGER talvomera_laptop.refuse BEFORE UPDATE ON talvomera_laptop.objectlines FOR EACH ROW "
        "BEGIN IF NEW.object = 2 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF; END")));

    QVERIFY(!ObjectLine::updateToVersion_1_3());
    // The chain stops here; once the cause is gone the next start completes the move.
    QVERIFY(testdb::adminExec(QStringLiteral("DROP TRIGGER talvomera_laptop.refuse")));
    // The repeated step finds the columns already in place and still fills the lines. The step of
    // Object comes only after this success, and the three lines then hold the values of their own
    // objects.
    QVERIFY(ObjectLine::updateToVersion_1_3());
    QVERIFY(Object::updateToVersion_1_3());
    QCOMPARE(pressuresOfLines(), (QList<QVariantList>{expectedPressures(1, 1), expectedPressures(2, 2),
                                                      expectedPressures(3, 3)}));
}

// Runs with a QCoreApplication, which is enough for the database and the signals, so this test
// needs no display.
QTEST_GUILESS_MAIN(TestNetwork)
#include "tst_network.moc"
