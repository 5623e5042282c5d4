#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class SafeSqlDatabase;

namespace exchange {

/// Rows bound for one table of an upload target, sent in multi-row inserts of whole rows under the
/// driver's placeholder limit. Rows are collected up to a bounded number and then sent through one
/// prepared statement of a fixed number of rows, executed once per full group with new values;
/// what is left at the end goes in one shorter statement. Values are kept in one flat list, so a
/// row costs no object of its own.
class RowBatch
{
public:
    RowBatch(SafeSqlDatabase* db, const QString& table, const QStringList& columns);

    /// Adds one row's values in column order (floats already rounded as stored); sends the batch
    /// when it is full. False when a send failed; the rows added since are not sent then.
    bool add(std::initializer_list<QVariant> row);
    /// Sends the rows added since the last send. An empty batch sends nothing and succeeds.
    bool flush();

private:
    QString statement(int rows) const;
    bool send();

    SafeSqlDatabase* m_db;
    QString m_head;
    QString m_group;
    int m_columns;
    int m_rowsPerStatement = 1;
    int m_rowsPerSend = 1;
    QString m_fullStatement;
    QVector<QVariant> m_values;
    bool m_failed = false;
};

/// A float as the upload stores it: 6 significant digits, as printf's "%g" writes it.
double storedFloat(float value);

} // namespace exchange
