#include "diagnostic.h"
#include "diagnostic_ending.h"

#include "records/results/sample.h"

#include <QProcess>
#include <algorithm>

void Diagnostic::storeSample(quint32 checkId, const QString& name, float accuracy)
{
    auto ending = std::make_unique<EndedCheck>();
    ending->id = m_nextEnding++;
    ending->testId = m_testId;
    ending->checkId = checkId;
    ending->name = name;
    ending->accuracy = accuracy;
    // The checksum covers the points as recorded; the script resamples them once they are all
    // stored, and the sample, which says how many were lost, follows when it has ended.
    ending->crc = m_crc.code();
    const quint64 id = ending->id;
    m_endings.push_back(std::move(ending));
    setBusy(true);
    m_writer.mark(m_testId, checkId, [this, id](bool, quint32 lost) { checkStored(id, lost); });
}

void Diagnostic::checkStored(quint64 id, quint32 lost)
{
    EndedCheck* ending = findEnding(id);
    if (!ending)
        return;
    ending->lost = lost;
    if (lost > 0) {
        reportWriteFailure(tr("Measured data of the check %1 is incomplete: %2 points were lost. The check "
                              "counts as failed.")
                               .arg(ending->name)
                               .arg(lost));
    }
    // Its end is handled after the process's signal has returned, so the process can go at once;
    // an end already handled (a stop waited for it) is not handled again.
    ending->script = m_script.start(ending->testId, ending->checkId, this, [this, id](bool) {
        QMetaObject::invokeMethod(this, [this, id] { scriptEnded(id); }, Qt::QueuedConnection);
    });
}

void Diagnostic::scriptEnded(quint64 id)
{
    const auto found = std::find_if(m_endings.begin(), m_endings.end(),
                                    [id](const std::unique_ptr<EndedCheck>& ending) { return ending->id == id; });
    if (found == m_endings.end())
        return;
    const std::unique_ptr<EndedCheck> ending = std::move(*found);
    m_endings.erase(found);

    const quint32 testId = ending->testId;
    const quint32 checkId = ending->checkId;
    const float accuracy = ending->accuracy;
    const quint32 crc = ending->crc;
    const quint32 lost = ending->lost;
    // A write tried again after its answer was lost stores the sample only if it did not land.
    const auto storing = [=](bool (*store)(Sample&, SafeSqlDatabase*)) {
        return [=](SafeSqlDatabase* db) {
            Sample sample(testId, checkId, accuracy, crc);
            sample.setLost(lost);
            return store(sample, db);
        };
    };
    m_writer.insert(testId, checkId, storing(&Sample::insert), storing(&Sample::insertMissing),
                    failureReport(tr("The sample of the check %1 is not stored.").arg(ending->name)));
    setLog(tr("The check is finished."));

    if (checkEnding())
        return;
    setBusy(false);
    if (m_goOnAfterScript) {
        m_goOnAfterScript = false;
        if (m_active)
            gotoNext();
    }
}

void Diagnostic::finishEndings()
{
    m_goOnAfterScript = false;
    std::vector<quint64> running;
    for (const std::unique_ptr<EndedCheck>& ending : m_endings) {
        if (ending->script)
            running.push_back(ending->id);
        else
            ending->detached = true; // its points still wait for the server: it ends on its own
    }
    for (const quint64 id : running) {
        if (EndedCheck* ending = findEnding(id))
            ending->script->waitForFinished(-1);
        // A process that never started may end without a signal.
        scriptEnded(id);
    }
    setBusy(false);
}

bool Diagnostic::checkEnding() const
{
    return std::any_of(m_endings.begin(), m_endings.end(), [](const std::unique_ptr<EndedCheck>& ending) {
        return !ending->detached && !ending->released;
    });
}

bool Diagnostic::checkPending() const
{
    return std::any_of(m_endings.begin(), m_endings.end(),
                       [](const std::unique_ptr<EndedCheck>& ending) { return !ending->detached; });
}

void Diagnostic::releaseEndings()
{
    for (const std::unique_ptr<EndedCheck>& ending : m_endings) {
        if (!ending->script)
            ending->released = true;
    }
    if (checkEnding())
        return; // a script runs: the server answered, and the run waits for its end
    setBusy(false);
    if (m_goOnAfterScript) {
        m_goOnAfterScript = false;
        if (m_active)
            gotoNext();
    }
}

EndedCheck* Diagnostic::findEnding(quint64 id) const
{
    for (const std::unique_ptr<EndedCheck>& ending : m_endings) {
        if (ending->id == id)
            return ending.get();
    }
    return nullptr;
}

void Diagnostic::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    emit busyChanged(busy);
}
