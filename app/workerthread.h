#pragma once

#include <QObject>
#include <QThread>

/// Runs `job(worker)` once in a new thread of its own. When the job returns, the thread ends and
/// the thread and the worker are deleted; the worker's signals reach the GUI thread queued.
template <typename Worker, typename Job>
void runInOwnThread(Worker* worker, Job job)
{
    auto* thread = new QThread;
    worker->moveToThread(thread);
    QObject::connect(
        thread, &QThread::started, worker,
        [worker, thread, job] {
            job(worker);
            thread->quit();
        },
        Qt::DirectConnection);
    QObject::connect(thread, &QThread::finished, worker, &QObject::deleteLater);
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start(QThread::InheritPriority);
}
