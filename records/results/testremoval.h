#pragma once

#include <QtGlobal>

class SafeSqlDatabase;

/// Deletes a test and its assistants, samples, data points and responses, in this order, on `db`
/// (null: the main connection). Every delete runs whatever the previous one gave; the result is
/// true only when all of them succeeded.
bool removeTestRows(quint32 testId, SafeSqlDatabase* db = nullptr);
