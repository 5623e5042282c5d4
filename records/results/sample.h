#pragma once

#include "records/algorithm/check.h"
#include "records/results/test.h"

#include <QList>
#include <QObject>
#include <QSqlQuery>

class SafeSqlDatabase;

/// The record of one finished check of a test: the accuracy in force and the checksum of what
/// was recorded. A sample is found by its test and check.
class Sample : public QObject
{
    Q_OBJECT
    Q_PROPERTY(quint32 testId READ testId CONSTANT)
    Q_PROPERTY(quint32 checkId READ checkId CONSTANT)
    Q_PROPERTY(float accuracy READ accuracy CONSTANT)
    Q_PROPERTY(quint32 crc READ crc CONSTANT)
    Q_PROPERTY(Check* check READ check CONSTANT)
    /// The verdict, computed anew from the stored points or response at every read.
    Q_PROPERTY(bool ok READ ok CONSTANT)
public:
    Sample(quint32 testId, quint32 checkId, float accuracy, quint32 crc, QObject* parent = nullptr);

    quint32 testId() const { return m_testId; }
    quint32 checkId() const { return m_checkId; }
    /// kPa; 0 for a question.
    float accuracy() const { return m_accuracy; }
    quint32 crc() const { return m_crc; }
    /// How many measured points of the check could not be stored; a check that lost any is
    /// incomplete and never passes. Kept on the laptop only.
    quint32 lost() const { return m_lost; }
    void setLost(quint32 lost) { m_lost = lost; }
    /// Re-keys the object to another test; the stored row is unchanged, and the next test() loads
    /// the new test.
    void changeTestId(quint32 testId);
    /// The check and the test, loaded from the connection the sample was read from on first
    /// request; null for a sample built in memory or a row that does not exist (then asked again).
    Check* check();
    Test* test();
    /// Whether the check passed: recomputed at every call from the data points stored for it (or,
    /// for a question, its response) against the limits of its check. A sample whose check or
    /// device is gone fails, and so does a check that lost points, a check whose points cannot be
    /// read, and a check that left points or a response but no sample. The line volumes come from
    /// the installed VerdictContext, which also reports equipment the evaluation cannot find.
    bool ok();
    /// Whether the sample row exists; false for a check listed by selectUnsampled.
    bool recorded() const { return m_recorded; }

    static Sample* parse(QSqlQuery query, SafeSqlDatabase* db, QObject* parent);
    static bool insert(Sample& sample, SafeSqlDatabase* db);
    /// As `insert`, for a sample that may be stored already (an insert whose answer was lost):
    /// true without a statement when a row of its test, check, checksum and lost points exists.
    static bool insertMissing(Sample& sample, SafeSqlDatabase* db);
    /// Stores the samples in list order, accuracies with 6 significant digits.
    static bool insert(QList<Sample*>& list, SafeSqlDatabase* db);
    static bool selectByTest(quint32 testId, QList<Sample*>& list, SafeSqlDatabase* db, QObject* parent = nullptr);
    /// The checks of the test that left data points or a response but have no sample row (its
    /// write failed), in check order, as samples that are not recorded and never pass.
    static bool selectUnsampled(quint32 testId, QList<Sample*>& list, SafeSqlDatabase* db, QObject* parent = nullptr);
    static bool deleteByTest(quint32 testId, SafeSqlDatabase* db);
    static bool deleteByTestAndCheckUp(quint32 testId, quint32 checkId, SafeSqlDatabase* db);
    /// Gives an older samples table its column of lost points; true when it has it.
    static bool addLostColumn();

private:
    SafeSqlDatabase* m_connection = nullptr;
    quint32 m_testId;
    quint32 m_checkId;
    float m_accuracy;
    quint32 m_crc;
    quint32 m_lost = 0;
    Check* m_check = nullptr;
    Test* m_test = nullptr;
    bool m_recorded = true;
};
