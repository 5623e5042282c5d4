#pragma once

#include <QList>
#include <QObject>
#include <QSqlQuery>
#include <QString>

namespace records {
template <class R>
class StatementTable;
}

class SafeSqlDatabase;

/// One answer the user may pick for a question check.
class Answer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(quint32 id READ id CONSTANT)
    Q_PROPERTY(quint32 checkId READ checkId CONSTANT)
    Q_PROPERTY(QString answer READ answer CONSTANT)
public:
    Answer(quint32 id, quint32 checkId, const QString& answer, QObject* parent = nullptr);

    quint32 id() const { return m_id; }
    quint32 checkId() const { return m_checkId; }
    QString answer() const { return m_answer; }

    static Answer* parse(QSqlQuery query, QObject* parent);
    static Answer* selectById(quint32 id, SafeSqlDatabase* db, QObject* parent = nullptr);
    /// The answers of a check, in the server's row order.
    static bool selectByCheck(quint32 checkId, QList<Answer*>& list, SafeSqlDatabase* db, QObject* parent = nullptr);
    static unsigned int selectCount(SafeSqlDatabase* db);
    static bool truncate(SafeSqlDatabase* db);
    static bool selectByLimit(quint32 from, quint32 count, QList<Answer*>& list, SafeSqlDatabase* db,
                              QObject* parent = nullptr);
    static bool insert(QList<Answer*>& list, SafeSqlDatabase* db);
    /// The table: name, columns, values, page size and skip warning, for the download's copy.
    static const records::StatementTable<Answer>& definition();

private:
    quint32 m_id;
    quint32 m_checkId;
    QString m_answer;
};
