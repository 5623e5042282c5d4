#pragma once

#include <QMutex>
#include <QVariant>
#include <QVector>
#include <QWaitCondition>

#include <functional>
#include <memory>

class QThread;

namespace records {

/// Writes the chunks of a table copy on a thread of its own, one at a time, while the copy reads
/// and prepares the next one: the source's reading and the target's writing then overlap. The
/// copy hands a chunk and collects its outcome before it hands the next, so at most one chunk is
/// on its way and the target's statements keep their order.
class ChunkWriter
{
public:
    /// `insert(values)` writes one chunk, whole rows one after another; false when it failed.
    explicit ChunkWriter(std::function<bool(const QVector<QVariant>&)> insert);
    /// Waits for the chunk on its way, then ends the thread.
    ~ChunkWriter();
    ChunkWriter(const ChunkWriter&) = delete;
    ChunkWriter& operator=(const ChunkWriter&) = delete;

    /// Hands `values` to the writing thread. The outcome of the chunk before must be collected.
    void submit(QVector<QVariant> values);
    /// Whether a chunk was handed and its outcome is not collected yet.
    bool isBusy() const { return m_busy; }
    /// Waits for the chunk handed last: whether it was written (true when none was handed).
    bool collect();

private:
    void writeChunks();

    std::function<bool(const QVector<QVariant>&)> m_insert;
    bool m_busy = false;
    QMutex m_mutex;
    QWaitCondition m_changed;
    QVector<QVariant> m_chunk;
    bool m_handed = false;
    bool m_written = true;
    bool m_stopped = false;
    std::unique_ptr<QThread> m_thread;
};

} // namespace records
