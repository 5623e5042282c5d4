/*
 * Keeps the answers picked in question checks as rows of the responses table, each holding a test,
 * a check and an answer id. Statements go through the shared record table, except the existence
 * probe of insertMissing, which runs on its own and then falls back on the plain insert. Objects
 * read from the database remember their connection, and that is what lets answer() load the Answer
 * later; objects built with the constructor alone have none.
 */
#include "response.h"

#include "database/recordtable.h"

namespace {

// The lambda's values must stand in the order of the column names, since the two lists belong
// together by position.
const records::StatementTable<Response> table(
    "responses", {QStringLiteral("test"), QStringLiteral("checkup"), QStringLiteral("answer")},
    [](Response& r) { return sql::Row{r.testId(), r.checkId(), r.answerId()}; });

QVariantMap testAndCheck(quint32 testId, quint32 checkId)
{
    return {{QStringLiteral(":test"), testId}, {QStringLiteral(":checkup"), checkId}};
}

} // namespace

Response::Response(quint32 testId, quint32 checkId, quint32 answerId, QObject* parent)
    : QObject(parent)
    , m_testId(testId)
    , m_checkId(checkId)
    , m_answerId(answerId)
{
}

Answer* Response::answer()
{
    // The response passes itself as parent, so the loaded answer lives no longer than the response
    // does.
    if (!m_answer && m_connection)
        m_answer = Answer::selectById(m_answerId, m_connection, this);
    return m_answer;
}

Response* Response::parse(QSqlQuery query, SafeSqlDatabase* db, QObject* parent)
{
    Response* response = new Response(query.value(QStringLiteral("test")).toUInt(),
                                      query.value(QStringLiteral("checkup")).toUInt(),
                                      query.value(QStringLiteral("answer")).toUInt(), parent);
    response->m_connection = db;
    return response;
}

bool Response::insert(Response& response, SafeSqlDatabase* db)
{
    QVariantMap binds = testAndCheck(response.m_testId, response.m_checkId);
    binds.insert(QStringLiteral(":answer"), response.m_answerId);
    return table.execute(QStringLiteral("INSERT INTO responses(test, checkup, answer) VALUES (:test, :checkup, :answer);"),
                         binds, db);
}

bool Response::insertMissing(Response& response, SafeSqlDatabase* db)
{
    QVariantMap binds = testAndCheck(response.m_testId, response.m_checkId);
    binds.insert(QStringLiteral(":answer"), response.m_answerId);
    bool found = false;
    // A failed probe returns false without inserting, because the row might be there and a second
    // insert would duplicate it. With read true and found false the insert runs; with found true
    // it is skipped.
    const bool read = records::run(
        db, QStringLiteral("SELECT 1 FROM responses WHERE test=:test AND checkup=:checkup AND answer=:answer LIMIT 1;"),
        binds, records::Failures::Silent, [&](QSqlQuery& query) { found = query.next(); });
    return read && (found || insert(response, db));
}

bool Response::insert(QList<Response*>& list, SafeSqlDatabase* db)
{
    return table.insert(list, db);
}

bool Response::selectByTest(quint32 testId, QList<Response*>& list, SafeSqlDatabase* db, QObject* parent)
{
    return table.selectList(QStringLiteral("SELECT * FROM responses WHERE test=:test AND checkup>=0;"),
                            {{QStringLiteral(":test"), testId}}, list, db, parent);
}

Response* Response::selectByTestCheck(quint32 testId, quint32 checkId, SafeSqlDatabase* db, QObject* parent)
{
    return table.selectOne(QStringLiteral("SELECT * FROM responses WHERE test=:test AND checkup=:checkup;"),
                           testAndCheck(testId, checkId), db, parent);
}

// Uses the same checkup>=0 filter as selectByTest, so it deletes just the rows which that method
// lists.
bool Response::deleteByTest(quint32 testId, SafeSqlDatabase* db)
{
    return table.execute(QStringLiteral("DELETE FROM responses WHERE test=:test AND checkup>=0;"),
                         {{QStringLiteral(":test"), testId}}, db);
}

bool Response::deleteByTestAndCheckUp(quint32 testId, quint32 checkId, SafeSqlDatabase* db)
{
    return table.execute(QStringLiteral("DELETE FROM responses WHERE test=:test AND checkup=:checkup;"),
                         testAndCheck(testId, checkId), db);
}
