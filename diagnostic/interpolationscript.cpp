/*
 * Launches the configured interpreter on the interpolation script for one check and reports the
 * outcome through a callback. start() connects the handlers, launches the process without waiting
 * and hands its ownership to the caller; a finished process and one that failed to start reach the
 * callback by separate signals.
 */
#include "interpolationscript.h"

#include "config/configuration.h"

#include <QDebug>
#include <QMetaEnum>
#include <QProcess>

namespace {

template <typename Enum>
const char* enumName(Enum value)
{
    // Gives null for a value the enum does not name; the enum must be registered with Qt's
    // meta-object system.
    return QMetaEnum::fromType<Enum>().valueToKey(value);
}

} // namespace

InterpolationScript::InterpolationScript()
    : InterpolationScript(Configuration::value(QStringLiteral("interpolation/interpreter"), QStringLiteral("/usr/bin/python3")),
                          Configuration::value(QStringLiteral("interpolation/script"), QStringLiteral("/usr/bin/script.py")))
{
}

InterpolationScript::InterpolationScript(const QString& interpreter, const QString& script)
    : m_interpreter(interpreter)
    , m_script(script)
{
}

std::unique_ptr<QProcess> InterpolationScript::start(quint32 testId, quint32 checkId, QObject* context,
                                                     std::function<void(bool ok)> ended) const
{
    auto process = std::make_unique<QProcess>();
    // The handlers keep this plain pointer, since ownership moves to the caller on return.
    QProcess* running = process.get();
    QObject::connect(running, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), context,
                     [running, ended](int exitCode, QProcess::ExitStatus exitStatus) {
                         qDebug() << "Process finished with exit code:" << exitCode;
                         qDebug() << "Exit status:" << enumName(exitStatus);
                         qDebug() << "Python script output:" << running->readAllStandardOutput();
                         ended(exitStatus == QProcess::NormalExit && exitCode == 0);
                     });
    // QProcess sends no finished signal when the start fails, so this handler has to call ended
    // itself.
    QObject::connect(running, &QProcess::errorOccurred, context, [running, ended](QProcess::ProcessError error) {
        qDebug() << "Error occurred:" << enumName(error);
        // Any other error is followed by the end of the process.
        if (error != QProcess::FailedToStart)
            return;
        qDebug() << "Error starting process. Exit code:" << running->exitCode();
        qDebug() << "Error string:" << running->errorString();
        qDebug() << "Python script output:" << running->readAllStandardOutput();
        ended(false);
    });

    running->setReadChannel(QProcess::StandardError);
    // Started after both connections so that an early failure is not missed. The arguments go as a
    // list, without a shell: test 12 and check 7 arrive as "12" and "7" after the script's path.
    running->start(m_interpreter, {m_script, QString::number(testId), QString::number(checkId)}, QIODevice::ReadWrite);
    return process;
}
