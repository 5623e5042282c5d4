#pragma once

#include "database/log.h"

#include <QHash>
#include <QObject>
#include <QPair>
#include <QString>
#include <QVector>

class SafeSqlDatabase;
class Settings;
class Test;

/// Sends the laptop's recorded tests, each with its assistants, samples, data points and
/// responses, to the base station's database or into a new data file, in a worker thread of its
/// own. A test goes to a target once: the target knows it by the laptop's serial and the local
/// test id. Each test is written in one transaction, so a test counts as uploaded only once it is
/// there whole; a failed one is reported and tried again next time.
class Uploader : public QObject
{
    Q_OBJECT
public:
    explicit Uploader(Settings* settings = nullptr);

    void setUseFile(bool useFile);
    /// The data file of the next file run: `folder` (a URL) + "/talvomera_" + serial + "_" +
    /// the current local time + ".tvd". GUI thread.
    void setFileName(const QString& folder);
    QString dataFileName() const { return fileName; }
    /// Writes the current state (base station, number of tests) to the Upload page. GUI thread.
    void initialize();

public slots:
    void run();

signals:
    void errorHappend(QString error);
    void lockChanged(bool state);
    void logged(QString message, Log::Types type);
    void notified(QString message);
    void progressChanged(double percent);
    void finished();

private:
    /// Where one test stands in the run, for its page lines and its share of the percentage.
    struct Position
    {
        int index;
        int total;
        QString lineName;
        double step;
    };

    /// The stored points of one local test by check id, each check's as (value, time) in the
    /// order they were inserted, already rounded as the target stores them.
    struct TestPoints
    {
        quint32 testId = 0;
        bool read = false;
        QHash<quint32, QVector<QPair<double, double>>> byCheck;
    };

    void runViaNet();
    void runViaFile(const QString& url);
    /// Sends every local test that `target` lacks. True when every test is at the target
    /// afterwards, false when the tests could not be read or one of them failed.
    bool upload(SafeSqlDatabase* local, SafeSqlDatabase* target);
    /// Writes one test with its children and `points` into `target` in one transaction; false
    /// (rolled back) when any part of it failed. `progress` is the percentage before the test;
    /// `newId` receives the test's id at the target once its row is written (0 before);
    /// `incomplete` whether a check of it lost points or has points but no sample.
    bool uploadTest(Test& test, quint32 serial, SafeSqlDatabase* local, SafeSqlDatabase* target,
                    const Position& position, double progress, TestPoints points, quint32& newId,
                    bool& incomplete);
    /// Whether the target's row of `test` is what an interrupted upload left without its rows, for
    /// a test that has rows; such a row is removed, so that the test is uploaded again.
    /// `checkFailed` is set when that could not be found out or the row could not be removed.
    bool leftIncomplete(const Test& test, quint32 serial, SafeSqlDatabase* local, SafeSqlDatabase* target,
                        const Position& position, bool* checkFailed);
    /// One statement for all points of a test; safe to run in another thread.
    static TestPoints readPoints(SafeSqlDatabase* local, quint32 testId);
    quint32 serialNumber() const;
    void finish();
    void setError(const QString& error);
    void setLog(const QString& message, Log::Types type);
    void setLock(bool state);
    void notify(const QString& message);

    Settings* settings;
    bool useFile = false;
    QString fileName;
};
