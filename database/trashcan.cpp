/*
 * Reads the deleted-row list of one table from a connection, turning each matching row into a heap
 * object that the caller must delete.
 */
#include "trashcan.h"

#include "recordtable.h"
#include "sql.h"

#include <QSqlError>

Trashcan::Trashcan(const QSqlRecord& record)
    : QObject(nullptr)
    , m_name(record.value(QLatin1String(key::name)).toString())
    , m_id(record.value(QLatin1String(key::id)).toUInt())
    , m_valId(record.value(QLatin1String(key::value)).toUInt())
{
}

QList<Trashcan*> Trashcan::selectByTable(const QString& table, QObject*, SafeSqlDatabase* db, bool* failed)
{
    QList<Trashcan*> entries;
    QSqlError error;
    const QString text = QStringLiteral("SELECT * FROM %1 WHERE %2=:name;")
                             .arg(sql::identifier(QLatin1String(key::deleteddata)), sql::identifier(QLatin1String(key::name)));
    const bool ran = records::run(
        db, text, {{QStringLiteral(":name"), table}}, records::Failures::Reported,
        [&](QSqlQuery& query) {
            while (query.next())
                entries << new Trashcan(query.record());
        },
        &error);
    // Without a connection every failure counts. With one, a missing list table leaves the flag
    // false, so an empty result then means there is no list.
    if (failed)
        *failed = !ran && (!db || !records::isMissingTable(error));
    return entries;
}
