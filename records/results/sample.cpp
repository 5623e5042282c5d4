#include "sample.h"

#include "database/recordtable.h"

namespace {

const records::StatementTable<Sample> table(
    "samples", {QStringLiteral("test"), QStringLiteral("checkup"), QStringLiteral("accuracy"), QStringLiteral("crc")},
    [](Sample& s) { return sql::Row{s.testId(), s.checkId(), s.accuracy(), s.crc()}; });

} // namespace

Sample::Sample(quint32 testId, quint32 checkId, float accuracy, quint32 crc, QObject* parent)
    : QObject(parent)
    , m_testId(testId)
    , m_checkId(checkId)
    , m_accuracy(accuracy)
    , m_crc(crc)
{
}

void Sample::changeTestId(quint32 testId)
{
    m_testId = testId;
    delete m_test;
    m_test = nullptr;
}

Check* Sample::check()
{
    if (!m_check && m_connection)
        m_check = Check::selectById(m_checkId, m_connection, this);
    return m_check;
}

Test* Sample::test()
{
    if (!m_test && m_connection)
        m_test = Test::selectById(m_testId, m_connection, this);
    return m_test;
}

Sample* Sample::parse(QSqlQuery query, SafeSqlDatabase* db, QObject* parent)
{
    Sample* sample = new Sample(query.value(QStringLiteral("test")).toUInt(),
                                query.value(QStringLiteral("checkup")).toUInt(),
                                query.value(QStringLiteral("accuracy")).toFloat(),
                                query.value(QStringLiteral("crc")).toUInt(), parent);
    sample->m_connection = db;
    return sample;
}

bool Sample::insert(Sample& sample, SafeSqlDatabase* db)
{
    return table.execute(
        QStringLiteral("INSERT INTO samples(test, checkup, accuracy, crc) VALUES (:test, :checkup, :accuracy, :crc);"),
        {{QStringLiteral(":test"), sample.m_testId},
         {QStringLiteral(":checkup"), sample.m_checkId},
         {QStringLiteral(":accuracy"), sample.m_accuracy},
         {QStringLiteral(":crc"), sample.m_crc}},
        db);
}

bool Sample::insert(QList<Sample*>& list, SafeSqlDatabase* db)
{
    return table.insert(list, db);
}

bool Sample::selectByTest(quint32 testId, QList<Sample*>& list, SafeSqlDatabase* db, QObject* parent)
{
    return table.selectList(QStringLiteral("SELECT * FROM samples WHERE test=:test AND checkup>=0;"),
                            {{QStringLiteral(":test"), testId}}, list, db, parent);
}

bool Sample::deleteByTest(quint32 testId, SafeSqlDatabase* db)
{
    return table.execute(QStringLiteral("DELETE FROM samples WHERE test=:test;"), {{QStringLiteral(":test"), testId}},
                         db);
}

bool Sample::deleteByTestAndCheckUp(quint32 testId, quint32 checkId, SafeSqlDatabase* db)
{
    return table.execute(QStringLiteral("DELETE FROM samples WHERE test=:test AND checkup=:checkup;"),
                         {{QStringLiteral(":test"), testId}, {QStringLiteral(":checkup"), checkId}}, db);
}
