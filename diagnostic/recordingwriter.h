#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPair>
#include <QThread>
#include <QVector>

#include <functional>

class RecordingWorker;
class SafeSqlDatabase;

/// Stores a diagnostic run's rows (data points, answers, samples, deletes, the test's end time)
/// on a database connection of its own in a thread of its own, strictly in the order they were
/// handed over, so the GUI thread never waits on the server. A write that fails is kept and tried
/// again, an insert storing only what its failed attempt did not (a lost answer never stores rows
/// twice): without limit while the server link is lost (up to `maxPendingPoints` unwritten points,
/// past which the oldest batch is dropped and counted lost), a bounded number of times when the
/// server answers with an error. Points that are finally given up count as lost for their check,
/// and so does a delete of its points that is given up; `mark` reports them.
class RecordingWriter : public QObject
{
    Q_OBJECT
public:
    /// Called in the GUI thread once a write is done: whether it was stored, and for a mark the
    /// points of its check lost since the check's previous mark.
    using Done = std::function<void(bool stored, quint32 lost)>;
    using Write = std::function<bool(SafeSqlDatabase* db)>;

    /// Ten minutes of one sensor at the simulated kit's 50 Hz.
    static constexpr int maxPendingPoints = 30000;

    explicit RecordingWriter(QObject* parent = nullptr);
    /// Tries every write still waiting once more, in order, then ends the thread.
    ~RecordingWriter() override;

    /// How long to wait before a failed write is tried again, and how many attempts a write has
    /// when the server answers with an error (a lost link is waited for without limit).
    void setRetry(int intervalMs, int attempts);

    /// Stores points of one check of one test, as (value, time) pairs in order.
    void storePoints(quint32 testId, quint32 checkId, const QVector<QPair<float, float>>& points);
    /// Runs `write` on the writer's connection after everything handed over before.
    /// `deletesRows`: the write deletes rows of the check. Once done, the check's earlier lost
    /// points no longer count; given up, the check's next measurement counts as incomplete.
    void write(quint32 testId, quint32 checkId, Write write, Done done = {}, bool deletesRows = false);
    /// As `write`, for an insert whose rows must not be stored twice: once an attempt failed (the
    /// link lost before the server answered, or a statement of it refused), `rest` runs in place of
    /// `insert` and stores only what is not stored yet.
    void insert(quint32 testId, quint32 checkId, Write insert, Write rest, Done done = {});
    /// `done` runs once everything handed over before is stored or given up, with the number of
    /// points of (test, check) lost since that check's previous mark.
    void mark(quint32 testId, quint32 checkId, Done done);

    /// For tests: runs on the writer's thread after each write that succeeded, before it counts as
    /// done; a false return makes it count as a write whose answer was lost.
    void setAfterWrite(Write hook);

    /// Whether writes are handed over and not yet done.
    bool pending() const { return m_outstanding > 0; }
    /// Whether writes wait for the server: a write failed and waits to be tried again, or more
    /// than five seconds of points are waiting.
    bool behind() const { return m_behind; }

signals:
    void behindChanged(bool behind);
    /// Every write handed over is done.
    void drained();
    /// A batch of points is done: whether stored, and the time from its hand-over (ms).
    void pointsDone(bool stored, double waitedMs);

private:
    using Points = QVector<QPair<float, float>>;
    void submit(quint32 testId, quint32 checkId, const Points& points, Write write, Write rest, Done done,
                bool deletesRows);
    void finished(quint64 id, bool stored, quint32 lost);
    void setStalled(bool stalled);
    void updateBehind();

    QThread m_thread;
    RecordingWorker* m_worker;
    quint64 m_nextId = 1;
    int m_outstanding = 0;
    QHash<quint64, Done> m_done;
    // When each batch of points was handed over, by job.
    QHash<quint64, qint64> m_handedOver;
    QElapsedTimer m_clock;
    bool m_stalled = false;
    bool m_behind = false;
};
