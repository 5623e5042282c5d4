#pragma once

#include "database/recordtable.h"

#include <QList>
#include <QObject>
#include <QSqlQuery>
#include <QString>

class SafeSqlDatabase;

/// A placeholder of a line's step instructions: "{keyline}" stands for `word` on that line.
class Keyword : public QObject, public records::StatementOperations<Keyword>
{
    Q_OBJECT
    Q_PROPERTY(quint32 id READ id CONSTANT)
    Q_PROPERTY(quint32 lineId READ lineId CONSTANT)
    Q_PROPERTY(QString keyline READ keyline CONSTANT)
    Q_PROPERTY(QString word READ word CONSTANT)
public:
    Keyword(quint32 id, quint32 lineId, const QString& keyline, const QString& word, QObject* parent = nullptr);

    quint32 id() const { return m_id; }
    quint32 lineId() const { return m_lineId; }
    QString keyline() const { return m_keyline; }
    QString word() const { return m_word; }

    static Keyword* parse(QSqlQuery query, QObject* parent);
    /// Every keyword of the line, in the server's order.
    static bool selectByLine(quint32 line, QList<Keyword*>& list, SafeSqlDatabase* db, QObject* parent = nullptr);
    /// `text` with each of the line's keywords applied in row order: every "{keyline}" becomes
    /// its word, letter case included, each keyword working on what the previous ones left.
    /// The text comes back unchanged when the keywords cannot be read.
    static QString substitute(quint32 line, const QString& text, SafeSqlDatabase* db);

private:
    friend class records::StatementOperations<Keyword>;
    static const records::StatementTable<Keyword>& table();

    quint32 m_id;
    quint32 m_lineId;
    QString m_keyline;
    QString m_word;
};
