#include "recordingwriter.h"

#include "database/recordtable.h"
#include "database/safesqldatabase.h"
#include "records/results/data.h"

#include <QMetaObject>
#include <QQueue>
#include <QTimer>
#include <memory>

namespace {

// Batches of the 50 ms flush that may wait before the writer counts as behind: five seconds.
constexpr int behindAfterJobs = 100;

struct Job
{
    quint64 id = 0;
    quint32 testId = 0;
    quint32 checkId = 0;
    int points = 0;
    // For a batch of points: (value, time) in order.
    QVector<QPair<float, float>> values;
    bool deletesRows = false;
    // Null for a batch of points and for a mark.
    RecordingWriter::Write write;
    // For an insert: what stores only the rows not yet stored.
    RecordingWriter::Write rest;
    // An attempt failed: it may have stored some or all of the rows.
    bool attempted = false;
};

} // namespace

/// The writer's side in its own thread: the queue of writes, the connection and the retries.
class RecordingWorker : public QObject
{
    Q_OBJECT
public:
    RecordingWorker()
        : m_db(QStringLiteral("recording-%1").arg(quintptr(this)))
    {
        m_retry.setSingleShot(true);
        connect(&m_retry, &QTimer::timeout, this, &RecordingWorker::process);
    }

    void setRetry(int intervalMs, int attempts)
    {
        m_retry.setInterval(intervalMs);
        m_attempts = attempts;
    }

    void setAfterWrite(RecordingWriter::Write hook) { m_afterWrite = std::move(hook); }

    void add(const Job& job)
    {
        m_queue.enqueue(job);
        m_pendingPoints += job.points;
        dropOverflow();
        if (!m_retry.isActive())
            process();
    }

    /// The last chance before the thread ends: each write waiting is tried once more.
    void finish()
    {
        m_retry.stop();
        m_attempts = 0;
        m_finishing = true;
        process();
        m_db.close();
        thread()->quit();
    }

signals:
    void finished(quint64 id, bool stored, quint32 lost);
    void stalled(bool stalled);

private:
    using Key = QPair<quint32, quint32>;

    void process()
    {
        while (!m_queue.isEmpty()) {
            Job& job = m_queue.head();
            if (!job.write && job.values.isEmpty()) {
                const Job mark = m_queue.dequeue();
                // What runs after a mark (the interpolation script) may rewrite the check's rows.
                m_stored.remove(Key(mark.testId, mark.checkId));
                emit finished(mark.id, true, m_lost.take(Key(mark.testId, mark.checkId)));
                continue;
            }
            // A connection the server refused to open is waited for like a lost link.
            const bool open = m_db.isOpen() || m_db.linkLost() || m_db.openLocal();
            const bool written = open && run(job) && (!m_afterWrite || m_afterWrite(&m_db));
            job.attempted = true;
            if (written) {
                const Job done = m_queue.dequeue();
                m_pendingPoints -= done.points;
                const auto before = m_stored.find(Key(done.testId, done.checkId));
                if (done.points > 0 && before != m_stored.end())
                    *before += done.points;
                // The rows whose points were lost are gone: the check starts anew.
                if (done.deletesRows) {
                    m_lost.remove(Key(done.testId, done.checkId));
                    m_stored.remove(Key(done.testId, done.checkId));
                }
                m_failures = 0;
                setStalled(false);
                emit finished(done.id, true, 0);
                continue;
            }
            const bool linkLost = !open || m_db.linkLost();
            if (!m_finishing && (linkLost || ++m_failures < m_attempts)) {
                setStalled(true);
                m_retry.start();
                return;
            }
            giveUp();
        }
        setStalled(false);
    }

    void giveUp()
    {
        const Job job = m_queue.dequeue();
        m_failures = 0;
        m_pendingPoints -= job.points;
        if (job.points > 0 || job.deletesRows)
            m_lost[Key(job.testId, job.checkId)] += quint32(qMax(job.points, 1));
        // Some of its rows may have landed.
        if (job.points > 0)
            m_stored.remove(Key(job.testId, job.checkId));
        emit finished(job.id, false, 0);
    }

    /// Past the bound the oldest batch of points goes, counted lost: a server away for longer
    /// than that would otherwise take the laptop's memory.
    void dropOverflow()
    {
        for (int i = 0; m_pendingPoints > RecordingWriter::maxPendingPoints && i < m_queue.size();) {
            if (m_queue.at(i).points == 0) {
                ++i;
                continue;
            }
            if (i == 0)
                m_failures = 0;
            const Job job = m_queue.takeAt(i);
            m_pendingPoints -= job.points;
            m_lost[Key(job.testId, job.checkId)] += quint32(job.points);
            if (job.attempted)
                m_stored.remove(Key(job.testId, job.checkId));
            emit finished(job.id, false, 0);
        }
    }

    bool run(Job& job)
    {
        if (!job.values.isEmpty())
            return storePoints(job);
        return (job.attempted && job.rest ? job.rest : job.write)(&m_db);
    }

    /// Inserts a batch of points. The rows of a check that were there before it are counted at
    /// its first batch and followed from there: after an attempt that failed, the rows that landed
    /// (the batch's statements run in order, each whole or not at all) are the batch's first ones,
    /// and only the others are inserted.
    bool storePoints(Job& job)
    {
        const Key key(job.testId, job.checkId);
        auto before = m_stored.find(key);
        int from = 0;
        if (before == m_stored.end() || job.attempted) {
            int count = 0;
            if (!countPoints(key, count))
                return false;
            if (before == m_stored.end()) {
                before = m_stored.insert(key, count);
            } else {
                from = count - *before;
                if (from < 0 || from > job.points) {
                    // The rows changed beside the writer: which of the batch landed is unknown, so
                    // the batch is stored whole and its check counts as incomplete.
                    m_lost[key] += quint32(job.points);
                    *before = count;
                    from = 0;
                }
            }
        }
        QList<Data*> list;
        list.reserve(job.points - from);
        for (int i = from; i < job.points; ++i)
            list << new Data(job.testId, job.checkId, job.values.at(i).first, job.values.at(i).second);
        const bool stored = Data::insert(list, &m_db);
        qDeleteAll(list);
        return stored;
    }

    bool countPoints(const Key& key, int& count)
    {
        return records::run(&m_db, QStringLiteral("SELECT COUNT(*) FROM data WHERE test=:test AND checkup=:checkup;"),
                            {{QStringLiteral(":test"), key.first}, {QStringLiteral(":checkup"), key.second}},
                            records::Failures::Silent, [&count](QSqlQuery& query) {
                                if (query.next())
                                    count = query.value(0).toInt();
                            });
    }

    void setStalled(bool waiting)
    {
        if (m_stalled == waiting)
            return;
        m_stalled = waiting;
        emit stalled(waiting);
    }

    SafeSqlDatabase m_db;
    RecordingWriter::Write m_afterWrite;
    QQueue<Job> m_queue;
    QHash<Key, quint32> m_lost;
    // Rows of a check stored before its next batch; unknown (counted anew) at a check's start,
    // after a delete or a mark, and once a batch that may have landed in part is given up.
    QHash<Key, int> m_stored;
    QTimer m_retry{this};
    int m_attempts = 40;
    int m_failures = 0;
    int m_pendingPoints = 0;
    bool m_stalled = false;
    bool m_finishing = false;
};

RecordingWriter::RecordingWriter(QObject* parent)
    : QObject(parent)
    , m_worker(new RecordingWorker)
{
    setRetry(250, 40);
    m_clock.start();
    m_worker->moveToThread(&m_thread);
    connect(m_worker, &RecordingWorker::finished, this, &RecordingWriter::finished);
    connect(m_worker, &RecordingWorker::stalled, this, &RecordingWriter::setStalled);
    m_thread.setObjectName(QStringLiteral("recording"));
    m_thread.start();
}

RecordingWriter::~RecordingWriter()
{
    RecordingWorker* worker = m_worker;
    QMetaObject::invokeMethod(m_worker, [worker] { worker->finish(); }, Qt::QueuedConnection);
    m_thread.wait();
    delete m_worker;
}

void RecordingWriter::setRetry(int intervalMs, int attempts)
{
    RecordingWorker* worker = m_worker;
    QMetaObject::invokeMethod(
        m_worker, [worker, intervalMs, attempts] { worker->setRetry(intervalMs, attempts); }, Qt::QueuedConnection);
}

void RecordingWriter::storePoints(quint32 testId, quint32 checkId, const QVector<QPair<float, float>>& points)
{
    if (points.isEmpty())
        return;
    submit(testId, checkId, points, {}, {}, {}, false);
}

void RecordingWriter::write(quint32 testId, quint32 checkId, Write write, Done done, bool deletesRows)
{
    submit(testId, checkId, {}, std::move(write), {}, std::move(done), deletesRows);
}

void RecordingWriter::insert(quint32 testId, quint32 checkId, Write insert, Write rest, Done done)
{
    submit(testId, checkId, {}, std::move(insert), std::move(rest), std::move(done), false);
}

void RecordingWriter::setAfterWrite(Write hook)
{
    RecordingWorker* worker = m_worker;
    QMetaObject::invokeMethod(
        m_worker, [worker, hook] { worker->setAfterWrite(hook); }, Qt::QueuedConnection);
}

void RecordingWriter::mark(quint32 testId, quint32 checkId, Done done)
{
    submit(testId, checkId, {}, {}, {}, std::move(done), false);
}

void RecordingWriter::submit(quint32 testId, quint32 checkId, const Points& points, Write write, Write rest,
                             Done done, bool deletesRows)
{
    Job job;
    job.id = m_nextId++;
    job.testId = testId;
    job.checkId = checkId;
    job.points = points.size();
    job.values = points;
    job.deletesRows = deletesRows;
    job.write = std::move(write);
    job.rest = std::move(rest);
    if (done)
        m_done.insert(job.id, std::move(done));
    if (!points.isEmpty())
        m_handedOver.insert(job.id, m_clock.nsecsElapsed());
    ++m_outstanding;
    updateBehind();
    RecordingWorker* worker = m_worker;
    QMetaObject::invokeMethod(m_worker, [worker, job] { worker->add(job); }, Qt::QueuedConnection);
}

void RecordingWriter::finished(quint64 id, bool stored, quint32 lost)
{
    --m_outstanding;
    const Done done = m_done.take(id);
    const auto handedOver = m_handedOver.find(id);
    if (handedOver != m_handedOver.end()) {
        emit pointsDone(stored, double(m_clock.nsecsElapsed() - *handedOver) / 1e6);
        m_handedOver.erase(handedOver);
    }
    updateBehind();
    if (done)
        done(stored, lost);
    if (!pending())
        emit drained();
}

void RecordingWriter::setStalled(bool stalled)
{
    m_stalled = stalled;
    updateBehind();
}

void RecordingWriter::updateBehind()
{
    const bool behind = m_stalled || m_outstanding > behindAfterJobs;
    if (behind == m_behind)
        return;
    m_behind = behind;
    emit behindChanged(behind);
}

#include "recordingwriter.moc"
