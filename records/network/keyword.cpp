/*
 * Reads the placeholder words of a line and puts them into instruction texts. Rows come in through
 * selectByLine, parse builds a Keyword from a row, and substitute applies the loaded words one
 * after another to a copy of the text.
 */
#include "keyword.h"

namespace {

const records::StatementTable<Keyword> keywords(
    "keywords", {QStringLiteral("id"), QStringLiteral("line"), QStringLiteral("keyline"), QStringLiteral("word")},
    [](Keyword& keyword) { return sql::Row{keyword.id(), keyword.lineId(), keyword.keyline(), keyword.word()}; }, 250,
    {}, {records::Kind::Unsigned, records::Kind::Unsigned, records::Kind::Text, records::Kind::Text});

} // namespace

Keyword::Keyword(quint32 id, quint32 lineId, const QString& keyline, const QString& word, QObject* parent)
    : QObject(parent)
    , m_id(id)
    , m_lineId(lineId)
    , m_keyline(keyline)
    , m_word(word)
{
}

const records::StatementTable<Keyword>& Keyword::table()
{
    return keywords;
}

// The query must already stand on a row. Values are fetched by column name, so the column order
// behind SELECT * does not matter.
Keyword* Keyword::parse(QSqlQuery query, QObject* parent)
{
    return new Keyword(query.value(QStringLiteral("id")).toUInt(), query.value(QStringLiteral("line")).toUInt(),
                       query.value(QStringLiteral("keyline")).toString(), query.value(QStringLiteral("word")).toString(),
                       parent);
}

bool Keyword::selectByLine(quint32 line, QList<Keyword*>& list, SafeSqlDatabase* db, QObject* parent)
{
    // There is no ORDER BY, so substitute works in whatever order the rows arrive.
    return keywords.selectList(QStringLiteral("SELECT * FROM keywords WHERE line=:line;"),
                               {{QStringLiteral(":line"), line}}, list, db, parent);
}

QString Keyword::substitute(quint32 line, const QString& text, SafeSqlDatabase* db)
{
    records::OwnedList<Keyword> loaded;
    if (!selectByLine(line, loaded.items, db))
        return text;
    QString result = text;
    // Order matters when a word contains a placeholder: with a = "{b}" and then b = "valve", "Open
    // {a}" becomes "Open {b}", then "Open valve". With the rows swapped it stops at "Open {b}".
    for (const Keyword* keyword : loaded.items)
        result.replace(QLatin1Char('{') + keyword->m_keyline + QLatin1Char('}'), keyword->m_word, Qt::CaseSensitive);
    return result;
}
