/*
 * Keeps the row of a test in a database where it is known by serial and source id together, while
 * that row has an id of its own. exist and bareRow look a test up by the pair, insert adds its row
 * and returns the new id, and remove deletes the row by the pair and its children by that id. The
 * statements run one by one, with no transaction opened here.
 */
#include "externaltest.h"

#include "database/recordtable.h"
#include "records/results/test.h"

#include <QSqlError>

// Test 7 of serial 3 and test 7 of serial 4 are different tests, so both values are matched.
bool ExternalTest::exist(const Test& test, quint32 serial, SafeSqlDatabase* db, bool* failed)
{
    bool counted = false;
    quint32 count = 0;
    records::run(db, QStringLiteral("SELECT COUNT(*) as count FROM tests WHERE serial=:serial AND source_id=:source_id;"),
                 {{QStringLiteral(":serial"), serial}, {QStringLiteral(":source_id"), test.id()}},
                 records::Failures::Silent, [&](QSqlQuery& query) {
                     // COUNT gives a row even when nothing matches, so a missing row means the
                     // statement failed, not that the test is absent.
                     counted = query.next();
                     if (counted)
                         count = query.value(QStringLiteral("count")).toUInt();
                 });
    if (failed)
        *failed = !counted;
    return counted && count != 0;
}

// Finds a row of the test that has no assistants, samples, responses or data. A result of 0 means
// either no such row or a failed statement, and `failed` tells them apart; unlike in exist, it
// must not be null.
quint32 ExternalTest::bareRow(const Test& test, quint32 serial, SafeSqlDatabase* db, bool* failed)
{
    quint32 id = 0;
    *failed = !records::run(
        db,
        QStringLiteral("SELECT t.id FROM tests t WHERE t.serial=:serial AND t.source_id=:source_id "
                       "AND NOT EXISTS (SELECT 1 FROM assistants a WHERE a.test = t.id) "
                       "AND NOT EXISTS (SELECT 1 FROM samples s WHERE s.test = t.id) "
                       "AND NOT EXISTS (SELECT 1 FROM responses r WHERE r.test = t.id) "
                       "AND NOT EXISTS (SELECT 1 FROM data d WHERE d.test = t.id) LIMIT 1;"),
        {{QStringLiteral(":serial"), serial}, {QStringLiteral(":source_id"), test.id()}}, records::Failures::Silent,
        [&](QSqlQuery& query) {
            if (query.next())
                id = query.value(0).toUInt();
        });
    return id;
}

quint32 ExternalTest::insert(const Test& test, quint32 serial, float inputVolume, float outputVolume,
                             SafeSqlDatabase* db)
{
    // An invalid end time is bound as NULL.
    return records::insertReturningId(
        db,
        QStringLiteral("INSERT INTO tests(serial, source_id, line, user, input_volume, output_volume, date, hdate) "
                       "VALUES (:serial, :source_id, :line, :user, :input_volume, :output_volume, :date, :hdate);"),
        {{QStringLiteral(":serial"), serial},
         {QStringLiteral(":source_id"), test.id()},
         {QStringLiteral(":line"), test.lineId()},
         {QStringLiteral(":user"), test.userId()},
         {QStringLiteral(":input_volume"), inputVolume},
         {QStringLiteral(":output_volume"), outputVolume},
         {QStringLiteral(":date"), test.date()},
         {QStringLiteral(":hdate"), test.hdate()}});
}

bool ExternalTest::remove(const Test& test, quint32 serial, quint32 targetId, SafeSqlDatabase* db)
{
    // The test's row goes first: once it is gone the test is uploaded again next time, and
    // children left under its old id are keyed by no row.
    bool removed = records::run(db, QStringLiteral("DELETE FROM tests WHERE serial=:serial AND source_id=:source_id;"),
                                {{QStringLiteral(":serial"), serial}, {QStringLiteral(":source_id"), test.id()}},
                                records::Failures::Silent);
    // Without the row's id the children cannot be addressed, so the result covers the tests row
    // alone.
    if (targetId == 0)
        return removed;
    for (const char* table : {"assistants", "samples", "data", "responses"}) {
        // A table that is not there holds nothing of the test (its absence may be what failed).
        QSqlError error;
        // A table name cannot be bound as a value, so it is put into the text from the fixed list
        // above.
        const bool ran = records::run(db, QStringLiteral("DELETE FROM %1 WHERE test=:test;").arg(QLatin1String(table)),
                                      {{QStringLiteral(":test"), targetId}}, records::Failures::Silent, {}, &error);
        // One failure makes the final result false, yet the loop goes on, so the remaining tables
        // are still cleared.
        removed = (ran || records::isMissingTable(error)) && removed;
    }
    return removed;
}
