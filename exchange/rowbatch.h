#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>

class SafeSqlDatabase;
namespace sql {
class RowInserter;
}

namespace exchange {

/// Rows bound for one table of an upload target, collected up to a bounded number and then sent
/// through `sql::RowInserter` in multi-row inserts of a size chosen for the target's driver.
/// Values are kept in one flat list, so a row costs no object of its own.
class RowBatch
{
public:
    RowBatch(SafeSqlDatabase* db, const QString& table, const QStringList& columns);
    ~RowBatch();

    /// Adds one row's values in column order (floats already rounded as stored); sends the batch
    /// when it is full. False when a send failed; the rows added since are not sent then.
    bool add(std::initializer_list<QVariant> row);
    /// Sends the rows added since the last send. An empty batch sends nothing and succeeds.
    bool flush();

private:
    std::unique_ptr<sql::RowInserter> m_inserter;
    int m_columns;
    int m_rowsPerSend = 1;
    QVector<QVariant> m_values;
    bool m_failed = false;
};

/// A float as the upload stores it: 6 significant digits, as printf's "%g" writes it.
double storedFloat(float value);

} // namespace exchange
