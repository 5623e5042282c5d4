/*
 * Keeps one pretended run at a time: start opens it, and finish or failStart closes it with the
 * matching signal.
 */
#include "recordingrunner.h"

void RecordingRunner::start(const QString& program, const QStringList& arguments)
{
    commands.append((QStringList(program) + arguments).join(QLatin1Char(' ')));
    m_program = program;
    running = true;
}

bool RecordingRunner::startDetached(const QString& program, const QStringList& arguments)
{
    commands.append(QStringLiteral("detached ") + (QStringList(program) + arguments).join(QLatin1Char(' ')));
    return detachedStarts;
}

bool RecordingRunner::finish(int code)
{
    if (!running)
        return false;
    // Cleared before the signal, so a slot that calls start from it does not have its new run
    // wiped afterwards.
    running = false;
    emit finished(code);
    return true;
}

bool RecordingRunner::failStart()
{
    if (!running)
        return false;
    running = false;
    emit failedToStart(m_program);
    return true;
}
