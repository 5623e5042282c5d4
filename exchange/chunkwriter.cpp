/*
 * Passes one chunk at a time from the calling thread to a writing thread and brings its outcome
 * back. `m_handed` stays set from `submit` until the insert has returned, which is what `collect`
 * waits for, while `m_busy` is used by the calling side alone.
 */
#include "chunkwriter.h"

#include <QMutexLocker>
#include <QThread>

namespace records {

ChunkWriter::ChunkWriter(std::function<bool(const QVector<QVariant>&)> insert)
    : m_insert(std::move(insert))
{
}

ChunkWriter::~ChunkWriter()
{
    if (!m_thread)
        return;
    {
        QMutexLocker locker(&m_mutex);
        m_stopped = true;
        m_changed.wakeAll();
    }
    // The thread takes the stop only once the chunk in hand is written.
    m_thread->wait();
}

void ChunkWriter::submit(QVector<QVariant> values)
{
    if (!m_thread) {
        m_thread.reset(QThread::create([this] { writeChunks(); }));
        m_thread->start();
    }
    QMutexLocker locker(&m_mutex);
    m_chunk = std::move(values);
    m_handed = true;
    m_busy = true;
    m_changed.wakeAll();
}

bool ChunkWriter::collect()
{
    if (!m_busy)
        return true;
    QMutexLocker locker(&m_mutex);
    while (m_handed)
        m_changed.wait(&m_mutex);
    m_busy = false;
    return m_written;
}

void ChunkWriter::writeChunks()
{
    QMutexLocker locker(&m_mutex);
    for (;;) {
        while (!m_handed && !m_stopped)
            m_changed.wait(&m_mutex);
        if (!m_handed)
            return;
        const QVector<QVariant> chunk = std::move(m_chunk);
        // The insert runs without the lock, so the calling thread is not held up on the mutex
        // meanwhile. The outcome is stored before `m_handed` is cleared, because `collect` reads
        // it as soon as it sees the flag down.
        locker.unlock();
        const bool written = m_insert(chunk);
        locker.relock();
        m_written = written;
        m_handed = false;
        m_changed.wakeAll();
    }
}

} // namespace records
