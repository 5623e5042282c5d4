#include "data.h"

#include "database/recordtable.h"

namespace {

const records::StatementTable<Data> table(
    "data", {QStringLiteral("test"), QStringLiteral("checkup"), QStringLiteral("value"), QStringLiteral("time")},
    [](Data& d) { return sql::Row{d.testId(), d.checkId(), d.value(), d.time()}; });

} // namespace

Data::Data(quint32 testId, quint32 checkId, float value, float time, QObject* parent)
    : QObject(parent)
    , m_testId(testId)
    , m_checkId(checkId)
    , m_value(value)
    , m_time(time)
{
}

Data* Data::parse(QSqlQuery query, QObject* parent)
{
    return new Data(query.value(QStringLiteral("test")).toUInt(), query.value(QStringLiteral("checkup")).toUInt(),
                    query.value(QStringLiteral("value")).toFloat(), query.value(QStringLiteral("time")).toFloat(),
                    parent);
}

bool Data::insert(QList<Data*>& list, SafeSqlDatabase* db)
{
    return table.insert(list, db);
}

bool Data::selectByTestCheck(quint32 testId, quint32 checkId, QList<Data*>& list, SafeSqlDatabase* db,
                             QObject* parent)
{
    // The table has no sequence column. Rows with equal (test, checkup) come back in the order of
    // the storage's own row ids, which grow with each insert: InnoDB's hidden row id on the
    // server, the rowid in SQLite files.
    return table.selectList(QStringLiteral("SELECT * FROM data WHERE test=:test AND checkup=:checkup;"),
                            {{QStringLiteral(":test"), testId}, {QStringLiteral(":checkup"), checkId}}, list, db,
                            parent);
}

bool Data::deleteByTest(quint32 testId, SafeSqlDatabase* db)
{
    return table.execute(QStringLiteral("DELETE FROM data WHERE test=:test;"), {{QStringLiteral(":test"), testId}}, db);
}

bool Data::deleteByTestAndCheckup(quint32 testId, quint32 checkId, SafeSqlDatabase* db)
{
    return table.execute(QStringLiteral("DELETE FROM data WHERE test=:test AND checkup=:checkup;"),
                         {{QStringLiteral(":test"), testId}, {QStringLiteral(":checkup"), checkId}}, db);
}
