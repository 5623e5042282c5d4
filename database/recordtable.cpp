#include "recordtable.h"

#include "exchange/downloader.h"

#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>

#include <cmath>

namespace records {

bool run(SafeSqlDatabase* db, const QString& text, const QVariantMap& binds, Failures failures,
         const std::function<void(QSqlQuery&)>& readRows, QSqlError* error)
{
    if (!db)
        return false;
    const bool reported = failures == Failures::Reported;
    ConnectionLock lock(db);
    QSqlQuery query(db->handle());
    bool ran = false;
    if (binds.isEmpty())
        ran = reported ? sql::exec(query, text, db) : sql::execQuietly(query, text, db);
    else if (sql::prepare(query, text, storable(binds), db, reported))
        ran = reported ? sql::exec(query, db) : sql::execQuietly(query, db);
    if (!ran) {
        if (error)
            *error = query.lastError();
        return false;
    }
    if (readRows)
        readRows(query);
    return true;
}

bool isMissingTable(const QSqlError& error)
{
    // ER_NO_SUCH_TABLE on the servers; SQLite reports it only in its message.
    return error.nativeErrorCode() == QLatin1String("1146")
        || error.databaseText().contains(QLatin1String("no such table"), Qt::CaseInsensitive);
}

unsigned int insertReturningId(SafeSqlDatabase* db, const QString& text, const QVariantMap& binds)
{
    unsigned int id = 0;
    run(db, text, binds, Failures::Silent, [&](QSqlQuery& query) { id = query.lastInsertId().toUInt(); });
    return id;
}

QVariant storable(const QVariant& value)
{
    if (value.userType() == QMetaType::QString && value.toString().isNull())
        return QString(QLatin1String(""));
    return value;
}

QVariantMap storable(QVariantMap values)
{
    for (QVariant& value : values)
        value = storable(value);
    return values;
}

double roundedToSixDigits(double value)
{
    if (!std::isfinite(value))
        return value;
    return QString::number(value, 'g', 6).toDouble();
}

bool insertRows(SafeSqlDatabase* db, const QString& table, const QStringList& columns, const QList<sql::Row>& rows)
{
    if (!db)
        return false;
    QList<sql::Row> rounded = rows;
    for (sql::Row& row : rounded) {
        for (QVariant& value : row) {
            const int type = value.userType();
            if (type == QMetaType::Float || type == QMetaType::Double)
                value = roundedToSixDigits(value.toDouble());
            else
                value = storable(value);
        }
    }
    sql::InsertForm form;
    form.separator = QStringLiteral(",");
    form.terminator = QStringLiteral(";");
    form.reported = false;
    return sql::insert(table, columns, rounded, db, form);
}

namespace {

QMutex spannedMutex;
QSet<const SafeSqlDatabase*> spanned;

} // namespace

SpanningTransaction::SpanningTransaction(SafeSqlDatabase* db)
    : m_db(db)
    , m_transaction(db, false)
{
}

SpanningTransaction::~SpanningTransaction()
{
    release();
}

bool SpanningTransaction::begin()
{
    if (!m_db || isOpenOn(m_db) || !m_transaction.begin())
        return false;
    QMutexLocker locker(&spannedMutex);
    spanned.insert(m_db);
    m_registered = true;
    return true;
}

bool SpanningTransaction::commit()
{
    const bool committed = m_transaction.commit();
    release();
    return committed;
}

bool SpanningTransaction::isOpenOn(const SafeSqlDatabase* db)
{
    QMutexLocker locker(&spannedMutex);
    return spanned.contains(db);
}

void SpanningTransaction::release()
{
    if (!m_registered)
        return;
    QMutexLocker locker(&spannedMutex);
    spanned.remove(m_db);
    m_registered = false;
}

TableCopy::TableCopy(const QString& table, unsigned int pageSize, Failures failures, SafeSqlDatabase* source,
                     SafeSqlDatabase* target)
    : m_table(table)
    , m_pageSize(qMax(1u, pageSize))
    , m_failures(failures)
    , m_source(source)
    , m_target(target)
    , m_transaction(target, failures == Failures::Reported)
{
}

bool TableCopy::begin()
{
    QSqlError error;
    bool counted = false;
    const bool ran = run(
        m_source, QStringLiteral("SELECT COUNT(*) as count FROM %1;").arg(sql::identifier(m_table)), {}, m_failures,
        [&](QSqlQuery& query) {
            counted = query.next();
            m_rows = counted ? query.value(QStringLiteral("count")).toUInt() : 0;
        },
        &error);
    if (!ran && !isMissingTable(error))
        return false;
    if (ran && !counted)
        return false;
    // DELETE, not TRUNCATE: the server commits a TRUNCATE at once.
    m_spanned = SpanningTransaction::isOpenOn(m_target);
    return (m_spanned || m_transaction.begin())
        && run(m_target, QStringLiteral("DELETE FROM %1;").arg(sql::identifier(m_table)), {}, m_failures);
}

unsigned int TableCopy::pageCount() const
{
    return m_rows / m_pageSize + (m_rows % m_pageSize ? 1 : 0);
}

bool TableCopy::commit()
{
    return m_spanned || m_transaction.commit();
}

bool TableCopy::readTrash(QList<Trashcan*>& entries) const
{
    bool failed = false;
    entries = Trashcan::selectByTable(m_table, nullptr, m_source, &failed);
    return !failed;
}

bool TableCopy::inTrash(const QList<Trashcan*>& entries, unsigned int id) const
{
    for (const Trashcan* entry : entries) {
        if (entry->name() == m_table && entry->valId() == id)
            return true;
    }
    return false;
}

void TableCopy::warn(Downloader* worker, const QString& text) const
{
    if (worker)
        worker->setLog(text, Log::WARNING);
}

} // namespace records
