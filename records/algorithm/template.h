#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSqlQuery>
#include <QString>

namespace records {
template <class R>
class StatementTable;
}

class SafeSqlDatabase;

/// A diagnostic algorithm: the name, description and last edit time of a template whose devices,
/// checks and steps refer to it by id.
class Template : public QObject
{
    Q_OBJECT
    Q_PROPERTY(quint32 id READ id CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString description READ description CONSTANT)
    Q_PROPERTY(QDateTime editDate READ editDate CONSTANT)
public:
    Template(quint32 id, const QString& name, const QString& description, const QDateTime& editDate,
             QObject* parent = nullptr);

    quint32 id() const { return m_id; }
    QString name() const { return m_name; }
    QString description() const { return m_description; }
    QDateTime editDate() const { return m_editDate; }

    static Template* parse(QSqlQuery query, QObject* parent);
    static Template* selectById(quint32 id, SafeSqlDatabase* db, QObject* parent = nullptr);
    static unsigned int selectCount(SafeSqlDatabase* db);
    static bool truncate(SafeSqlDatabase* db);
    static bool selectByLimit(quint32 from, quint32 count, QList<Template*>& list, SafeSqlDatabase* db,
                              QObject* parent = nullptr);
    /// Stores the edit time to the minute, as "yyyy.MM.dd hh:mm".
    static bool insert(QList<Template*>& list, SafeSqlDatabase* db);
    /// The table: name, columns, values, page size and skip warning, for the download's copy.
    static const records::StatementTable<Template>& definition();

private:
    quint32 m_id;
    QString m_name;
    QString m_description;
    QDateTime m_editDate;
};
