/*
 * Removes a test together with its dependent rows, table by table, and combines the results into
 * one.
 */
#include "testremoval.h"

#include "database/safesqldatabase.h"
#include "records/results/assistant.h"
#include "records/results/data.h"
#include "records/results/response.h"
#include "records/results/sample.h"
#include "records/results/test.h"

bool removeTestRows(quint32 testId, SafeSqlDatabase* db)
{
    db = db ? db : SafeSqlDatabase::_main_db;
    bool removed = Test::deleteById(testId, db);
    // The delete stands left of && so that it runs even when removed is already false.
    removed = Assistant::deleteByTest(testId, db) && removed;
    removed = Sample::deleteByTest(testId, db) && removed;
    removed = Data::deleteByTest(testId, db) && removed;
    removed = Response::deleteByTest(testId, db) && removed;
    return removed;
}
