// The database dump: asking for the file, the dump thread and the status lines it leads to.
#include "app.h"

#include "database/sql.h"
#include "dumpworker.h"
#include "workerthread.h"

#include <QDateTime>
#include <QDir>
#include <QUrl>

// Dumps the local database to a file in two steps, with the page's save dialog in between. The
// first step only proposes a path and returns; the page answers through saveDumpFile, which hands
// the work to a worker in its own thread. The worker's signals come back to the handlers below,
// which switch the uploading state and report the outcome.
void App::uploadDumpFile()
{
    // The page's own touch dialog asks, typed on the on-screen keyboard; a desktop dialog would
    // open under the keyboard.
    const QString proposed = QDir::homePath() + QStringLiteral("/dump_talvomera-laptop_")
                             + QDateTime::currentDateTime().toString(QStringLiteral("yyyy.MM.dd_hh.mm"));
    emit dumpFileRequested(tr("Save Dump File"), proposed, QStringLiteral("SQL files (*.sql)"));
}

void App::saveDumpFile(const QString& chosen)
{
    const QString filePath = chosen.startsWith(QLatin1String("file:")) ? QUrl(chosen).toLocalFile() : chosen;
    if (filePath.isEmpty()) {
        qDebug("filePath not privided. Aborting upload.");
        return;
    }

    auto* worker = new DumpWorker(m_externalTools.mysqldump, QLatin1String(key::db_user), key::db_password());
    // Queued, so the handlers run in the controller's thread rather than the worker's.
    connect(worker, &DumpWorker::loadingStarted, this, &App::handleUploadDumpStarted, Qt::QueuedConnection);
    connect(worker, &DumpWorker::processExiteCodeNotNormal, this, &App::handleErrorOcurred, Qt::QueuedConnection);
    connect(worker, &DumpWorker::loadingFinished, this, &App::handleUploadingDumpFinished, Qt::QueuedConnection);
    connect(worker, &DumpWorker::processFailed, this, &App::handleUploadDumpFailed, Qt::QueuedConnection);
    // The path is captured by value because this method can return before the dump reads it.
    runInOwnThread(worker, [filePath](DumpWorker* dump) { dump->uploadDumpToFile(filePath); });
}

void App::handleUploadDumpStarted(const QString& filePath)
{
    notify(tr("Uploading dump started. File will be saved: %1").arg(filePath));
    emit dumpUploadingStateChanged(true);
}

void App::handleUploadingDumpFinished()
{
    emit dumpUploadingStateChanged(false);
    notify(tr("Uploading dump finished."));
}

void App::handleErrorOcurred(int exitCode, const QString& errorString)
{
    emit dumpUploadingStateChanged(false);
    // Passing both strings to one arg call fills them in a single pass, so a "%1" inside the error
    // text is not replaced.
    notify(tr("Process exit code: %1, %2").arg(QString::number(exitCode), errorString));
}

// Reports through the error band, whereas an exit code goes to the status lines.
void App::handleUploadDumpFailed(const QString& reason)
{
    emit dumpUploadingStateChanged(false);
    setError(tr("Uploading dump failed: %1").arg(reason));
}
