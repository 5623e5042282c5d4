/*
 * Runs programs through one QProcess member and turns its signals into finished or failedToStart;
 * detached programs bypass that member and emit neither.
 */
#include "commandrunner.h"

ProcessRunner::ProcessRunner(QObject* parent)
    : CommandRunner(parent)
{
    m_process.setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(&m_process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
                     [this](int code) { emit finished(code); });
    // Other errors are passed over here: after a crash, for instance, QProcess still emits
    // finished, which the connection above reports.
    QObject::connect(&m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            emit failedToStart(m_process.program());
    });
}

void ProcessRunner::start(const QString& program, const QStringList& arguments)
{
    m_process.start(program, arguments, QIODevice::NotOpen);
}

bool ProcessRunner::startDetached(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}
