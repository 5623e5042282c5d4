/*
 * Maps rows of the answers table to Answer objects and back: one table description holds the
 * columns and the values to write, parse() builds an object from a row, and the static operations
 * pass their arguments on to that description.
 */
#include "answer.h"

#include "database/recordtable.h"

namespace {

// Columns, values and kinds are listed in the same order, so a new column needs an entry at the
// same position in all three.
const records::StatementTable<Answer> table(
    "answers", {QStringLiteral("id"), QStringLiteral("checkup"), QStringLiteral("answer")},
    [](Answer& a) { return sql::Row{a.id(), a.checkId(), a.answer()}; }, 150, {},
    {records::Kind::Unsigned, records::Kind::Unsigned, records::Kind::Text});

} // namespace

Answer::Answer(quint32 id, quint32 checkId, const QString& answer, QObject* parent)
    : QObject(parent)
    , m_id(id)
    , m_checkId(checkId)
    , m_answer(answer)
{
}

Answer* Answer::parse(QSqlQuery query, QObject* parent)
{
    // The query must already stand on a row. A column missing from the result gives an invalid
    // value, which turns into 0 or an empty text here.
    return new Answer(query.value(QStringLiteral("id")).toUInt(), query.value(QStringLiteral("checkup")).toUInt(),
                      query.value(QStringLiteral("answer")).toString(), parent);
}

Answer* Answer::selectById(quint32 id, SafeSqlDatabase* db, QObject* parent)
{
    return table.selectById(id, db, parent);
}

bool Answer::selectByCheck(quint32 checkId, QList<Answer*>& list, SafeSqlDatabase* db, QObject* parent)
{
    return table.selectList(QStringLiteral("SELECT * FROM answers WHERE checkup=:checkup;"),
                            {{QStringLiteral(":checkup"), checkId}}, list, db, parent);
}

unsigned int Answer::selectCount(SafeSqlDatabase* db)
{
    return table.selectCount(db);
}

bool Answer::truncate(SafeSqlDatabase* db)
{
    return table.truncate(db);
}

bool Answer::selectByLimit(quint32 from, quint32 count, QList<Answer*>& list, SafeSqlDatabase* db, QObject* parent)
{
    return table.selectByLimit(from, count, list, db, parent);
}

bool Answer::insert(QList<Answer*>& list, SafeSqlDatabase* db)
{
    return table.insert(list, db);
}

const records::StatementTable<Answer>& Answer::definition()
{
    return table;
}
