#include "interpolationscript.h"

#include "app/configuration.h"

#include <QDebug>
#include <QMetaEnum>
#include <QProcess>

namespace {

template <typename Enum>
const char* enumName(Enum value)
{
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

bool InterpolationScript::run(quint32 testId, quint32 checkId) const
{
    QProcess process;
    QObject::connect(&process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished),
                     [](int exitCode, QProcess::ExitStatus exitStatus) {
                         qDebug() << "Process finished with exit code:" << exitCode;
                         qDebug() << "Exit status:" << enumName(exitStatus);
                     });
    QObject::connect(&process, &QProcess::errorOccurred,
                     [](QProcess::ProcessError error) { qDebug() << "Error occurred:" << enumName(error); });

    process.setReadChannel(QProcess::StandardError);
    process.start(m_interpreter, {m_script, QString::number(testId), QString::number(checkId)},
                  QIODevice::ReadWrite);
    // The caller needs the resampled points in place before it goes on, however long that takes.
    const bool started = process.waitForStarted(-1);
    if (started)
        process.waitForFinished(-1);
    else {
        qDebug() << "Error starting process. Exit code:" << process.exitCode();
        qDebug() << "Error string:" << process.errorString();
    }
    qDebug() << "Python script output:" << process.readAllStandardOutput();
    return started && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}
