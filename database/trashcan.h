#pragma once

#include <QList>
#include <QObject>
#include <QSqlRecord>
#include <QString>

class SafeSqlDatabase;

/// One entry of a configuration source's "deleteddata" list: a row of a table that was deleted
/// on the base station and that a configuration copy leaves out.
class Trashcan : public QObject
{
    Q_OBJECT
public:
    /// An entry never has a parent: it belongs to whoever read it.
    explicit Trashcan(const QSqlRecord& record);

    const QString& name() const { return m_name; }
    unsigned int valId() const { return m_valId; }

    /// The source's entries named `table`; empty when the list cannot be read. `parent` is not
    /// used. `failed` (optional) tells whether the list exists but could not be read, as opposed
    /// to a source without a list.
    static QList<Trashcan*> selectByTable(const QString& table, QObject* parent, SafeSqlDatabase* db,
                                          bool* failed = nullptr);

private:
    QString m_name;
    unsigned int m_id;
    unsigned int m_valId;
};
