/*
 * Maps further users of a test to rows of the assistants table. The statement table at the top
 * holds the columns and the way an object becomes a row; the static functions go through it, and
 * parse turns a row back into an object.
 */
#include "assistant.h"

#include "database/recordtable.h"

namespace {

// Columns and row values pair up by position, so a change to one list needs the same change in the
// other.
const records::StatementTable<Assistant> table("assistants", {QStringLiteral("test"), QStringLiteral("user")},
                                               [](Assistant& a) { return sql::Row{a.testId(), a.userId()}; });

} // namespace

Assistant::Assistant(quint32 testId, quint32 userId, QObject* parent)
    : QObject(parent)
    , m_testId(testId)
    , m_userId(userId)
{
}

Assistant* Assistant::parse(QSqlQuery query, QObject* parent)
{
    // Values are fetched by column name, so the column order of SELECT * does not matter. A NULL
    // id becomes 0.
    return new Assistant(query.value(QStringLiteral("test")).toUInt(), query.value(QStringLiteral("user")).toUInt(),
                         parent);
}

bool Assistant::insert(Assistant& assistant, SafeSqlDatabase* db)
{
    return table.execute(QStringLiteral("INSERT INTO assistants(test, user) VALUES (:test, :user);"),
                         {{QStringLiteral(":test"), assistant.m_testId}, {QStringLiteral(":user"), assistant.m_userId}},
                         db);
}

bool Assistant::insert(QList<Assistant*>& list, SafeSqlDatabase* db)
{
    return table.insert(list, db);
}

bool Assistant::selectByTest(quint32 testId, QList<Assistant*>& list, SafeSqlDatabase* db, QObject* parent)
{
    return table.selectList(QStringLiteral("SELECT * FROM assistants WHERE test=:test;"),
                            {{QStringLiteral(":test"), testId}}, list, db, parent);
}

bool Assistant::deleteByTest(quint32 testId, SafeSqlDatabase* db)
{
    return table.execute(QStringLiteral("DELETE FROM assistants WHERE test=:test;"), {{QStringLiteral(":test"), testId}},
                         db);
}
