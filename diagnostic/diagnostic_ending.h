#pragma once

#include <QProcess>
#include <QString>

#include <memory>

/// A check of a run that has ended: what its sample needs while its points are still being
/// stored and then resampled by the script.
struct EndedCheck
{
    quint64 id = 0;
    quint32 testId = 0;
    quint32 checkId = 0;
    QString name;
    float accuracy = 0;
    quint32 crc = 0;
    quint32 lost = 0;
    // Running once the check's points are stored or given up.
    std::unique_ptr<QProcess> script;
    // Its run has stopped without it: it no longer holds the run or the screen.
    bool detached = false;
    // The server does not answer: its run has gone on without it, but does not go back over it.
    bool released = false;
};
