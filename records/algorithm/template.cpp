/*
 * Maps rows of the templates table to Template objects and back. The static operations share one
 * table description, and parse() reads the columns by name from the row the query stands on.
 */
#include "template.h"

#include "database/recordtable.h"

namespace {

const records::StatementTable<Template> table(
    "templates",
    {QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("description"), QStringLiteral("edit_date")},
    [](Template& t) {
        // Seconds are dropped, not rounded: 5 March 2021, 14:07:59 is written as "2021.03.05
        // 14:07". Case matters in the format, with MM for the month and mm for the minutes. An
        // invalid date gives an empty string.
        return sql::Row{t.id(), t.name(), t.description(), t.editDate().toString(QStringLiteral("yyyy.MM.dd hh:mm"))};
    },
    250, {}, {records::Kind::Unsigned, records::Kind::Text, records::Kind::Text, records::Kind::Minutes});

} // namespace

Template::Template(quint32 id, const QString& name, const QString& description, const QDateTime& editDate,
                   QObject* parent)
    : QObject(parent)
    , m_id(id)
    , m_name(name)
    , m_description(description)
    , m_editDate(editDate)
{
}

Template* Template::parse(QSqlQuery query, QObject* parent)
{
    return new Template(query.value(QStringLiteral("id")).toUInt(), query.value(QStringLiteral("name")).toString(),
                        query.value(QStringLiteral("description")).toString(),
                        query.value(QStringLiteral("edit_date")).toDateTime(), parent);
}

// Pass a parent or take over deleting the result; with a null parent no other object does it.
Template* Template::selectById(quint32 id, SafeSqlDatabase* db, QObject* parent)
{
    return table.selectById(id, db, parent);
}

unsigned int Template::selectCount(SafeSqlDatabase* db)
{
    return table.selectCount(db);
}

bool Template::truncate(SafeSqlDatabase* db)
{
    return table.truncate(db);
}

bool Template::selectByLimit(quint32 from, quint32 count, QList<Template*>& list, SafeSqlDatabase* db, QObject* parent)
{
    return table.selectByLimit(from, count, list, db, parent);
}

bool Template::insert(QList<Template*>& list, SafeSqlDatabase* db)
{
    return table.insert(list, db);
}

const records::StatementTable<Template>& Template::definition()
{
    return table;
}
