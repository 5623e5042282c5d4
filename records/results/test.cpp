/*
 * Reads, writes and judges rows of the tests table, one per diagnostic run. A run is stored in two
 * steps: insert creates the row with its line and user, and update later adds the end time. ok()
 * derives the verdict from the test's samples, each of which evaluates itself, while fullName()
 * walks from the line up to its object and category. Reading the samples needs the connection that
 * parse stores, whereas the line is loaded without it.
 */
#include "test.h"

#include "database/recordtable.h"
#include "database/schemaupgrade.h"
#include "records/results/sample.h"

#include <algorithm>

namespace {

const records::StatementTable<Test> table(
    "tests",
    {QStringLiteral("id"), QStringLiteral("line"), QStringLiteral("user"), QStringLiteral("date"),
     QStringLiteral("hdate")},
    [](Test& t) { return sql::Row{t.id(), t.lineId(), t.userId(), t.date(), t.hdate()}; });

} // namespace

Test::Test(quint32 id, quint32 lineId, quint32 userId, const QDateTime& date, const QDateTime& hdate, QObject* parent)
    : QObject(parent)
    , m_id(id)
    , m_lineId(lineId)
    , m_userId(userId)
    , m_date(date)
    , m_hdate(hdate)
{
}

ObjectLine* Test::line()
{
    if (!m_line)
        m_line = ObjectLine::selectById(m_lineId, this);
    return m_line;
}

QString Test::fullName()
{
    const QString undefined = QStringLiteral("[undefined]");
    QString category = undefined;
    QString object = undefined;
    QString line = undefined;
    // Each level is looked up only if the one below it exists, so a gap hides everything above: a
    // line L1 without its object gives "[undefined] > [undefined] > L1".
    if (ObjectLine* tested = this->line()) {
        line = tested->name();
        if (Object* owner = tested->object()) {
            object = owner->name();
            if (Category* group = owner->category())
                category = group->name();
        }
    }
    return QStringList{category, object, line}.join(QStringLiteral(" > "));
}

bool Test::ok()
{
    // Samples that cannot be read say nothing about the test: not knowing is not passing.
    records::OwnedList<Sample> samples;
    if (!Sample::selectByTest(m_id, samples.items, m_connection))
        return false;
    // A check whose sample was not stored fails the test, whatever the stored samples say.
    records::OwnedList<Sample> unsampled;
    if (!Sample::selectUnsampled(m_id, unsampled.items, m_connection))
        return false;
    // The emptiness test comes first because it needs no further reads, whereas each sample's ok()
    // may run queries of its own. all_of is true for an empty list, so a test with no samples,
    // points or responses passes.
    return unsampled.items.isEmpty() && std::all_of(samples.items.cbegin(), samples.items.cend(),
                                                    [](Sample* sample) { return sample->ok(); });
}

Test* Test::parse(QSqlQuery query, SafeSqlDatabase* db, QObject* parent)
{
    Test* test = new Test(query.value(QStringLiteral("id")).toUInt(), query.value(QStringLiteral("line")).toUInt(),
                          query.value(QStringLiteral("user")).toUInt(), query.value(QStringLiteral("date")).toDateTime(),
                          query.value(QStringLiteral("hdate")).toDateTime(), parent);
    test->m_connection = db;
    return test;
}

Test* Test::selectById(quint32 id, SafeSqlDatabase* db, QObject* parent)
{
    return table.selectOne(QStringLiteral("SELECT * FROM tests WHERE tests.id=:id;"), {{QStringLiteral(":id"), id}}, db,
                           parent);
}

unsigned int Test::selectCount(SafeSqlDatabase* db)
{
    return table.selectCount(db);
}

bool Test::selectAll(QList<Test*>& list, SafeSqlDatabase* db, QObject* parent)
{
    return table.selectList(QStringLiteral("SELECT tests.* FROM tests ORDER BY tests.date DESC;"), {}, list, db, parent);
}

// The inner join leaves out tests whose line row no longer exists.
bool Test::selectByObject(quint32 objectId, QList<Test*>& list, SafeSqlDatabase* db, QObject* parent)
{
    return table.selectList(QStringLiteral("SELECT tests.* FROM tests INNER JOIN objectlines ON tests.line=objectlines.id "
                                           "WHERE objectlines.object=:object ORDER BY tests.date DESC;"),
                            {{QStringLiteral(":object"), objectId}}, list, db, parent);
}

bool Test::selectByLimit(quint32 from, quint32 count, QList<Test*>& list, SafeSqlDatabase* db, QObject* parent)
{
    return table.selectByLimit(from, count, list, db, parent);
}

// Only the line and user are written, and the object keeps the id it was built with; use the
// returned id for rows that refer to the new test.
quint32 Test::insert(Test& test, SafeSqlDatabase* db)
{
    // The date is the column's default: the server's time when the run starts.
    return table.insertOne(QStringLiteral("INSERT INTO tests(line, user) VALUES (:line, :user);"),
                           {{QStringLiteral(":line"), test.m_lineId}, {QStringLiteral(":user"), test.m_userId}}, db);
}

// Finds the row by m_id, which insert does not fill in, so call it on an object read back or
// constructed with the stored id. The line, user and start date are left alone.
bool Test::update(Test& test, SafeSqlDatabase* db)
{
    return table.execute(QStringLiteral("UPDATE tests SET hdate = :todate WHERE id = :id;"),
                         {{QStringLiteral(":todate"), test.m_hdate}, {QStringLiteral(":id"), test.m_id}}, db);
}

// Removes the tests row alone; removeTestRows also deletes the rows that refer to it.
bool Test::deleteById(quint32 id, SafeSqlDatabase* db)
{
    return table.execute(QStringLiteral("DELETE FROM tests WHERE id=:id;"), {{QStringLiteral(":id"), id}}, db);
}

bool Test::updateToVersion_1_5()
{
    return schemaupgrade::testsToVersion_1_5();
}
