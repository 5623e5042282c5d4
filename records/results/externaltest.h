#pragma once

#include <QtGlobal>

class SafeSqlDatabase;
class Test;

/// A local test's row in an upload target (the base station's database or a data file), known
/// there by the laptop's serial and the local test id.
class ExternalTest
{
public:
    /// Whether the target holds the test under `serial`. False when it does not, and also when
    /// the question could not be answered; `failed` (optional) tells the two apart, so a caller
    /// never uploads a test twice because the check failed.
    static bool exist(const Test& test, quint32 serial, SafeSqlDatabase* db, bool* failed = nullptr);
    /// The target's id of the test's row under `serial` when that row keys nothing in
    /// assistants, samples, data and responses: what an upload killed in the middle leaves in
    /// tables without transactions. 0 when there is no such row; `failed` tells when the question
    /// could not be answered.
    static quint32 bareRow(const Test& test, quint32 serial, SafeSqlDatabase* db, bool* failed);
    /// Writes the test's row with the serial and the volumes in force (dm³); the end time is NULL
    /// when the test has none. The row's id in the target, 0 on failure.
    static quint32 insert(const Test& test, quint32 serial, float inputVolume, float outputVolume, SafeSqlDatabase* db);
    /// Deletes the test's row under `serial` and every row that `targetId` (its id in the
    /// target) keys in assistants, samples, data and responses: what a failed upload wrote into
    /// tables that a rollback does not reach. Every delete runs; true when all of them did.
    static bool remove(const Test& test, quint32 serial, quint32 targetId, SafeSqlDatabase* db);
};
