#pragma once

#include <QObject>
#include <QString>

class QSqlQuery;
class SafeSqlDatabase;

/// One name/value row of a settings table, read from any connection: the unit that the
/// configuration download copies from a source into the local table.
class Setting : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString value READ value CONSTANT)
public:
    Setting(const QString& name, const QString& value, QObject* parent = nullptr);

    QString name() const { return m_name; }
    QString value() const { return m_value; }

    /// A new setting from the query's current row (columns `name` and `value`).
    static Setting* parse(const QSqlQuery& query, QObject* parent);
    /// The first row named `name` on `database`, or null; the caller owns it.
    static Setting* selectByName(const QString& name, SafeSqlDatabase* database, QObject* parent);
    /// Changes an existing row; never creates one. True when the statement ran.
    static bool updateByName(const QString& name, const QString& value, SafeSqlDatabase* database);
    /// Schema step 1.4 -> 1.5: adds the row LAST_MODIFIED_BY to the local table.
    static bool updateToVersion_1_5();

private:
    QString m_name;
    QString m_value;
};
