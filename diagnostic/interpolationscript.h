#pragma once

#include <QString>

#include <functional>
#include <memory>

class QObject;
class QProcess;

/// Runs the script that moves a check's stored data points onto an even time grid. Its
/// interpreter and script come from the "[interpolation]" group of the configuration; tests point
/// them at a stand-in. Everything it reports goes to the debug output only.
class InterpolationScript
{
public:
    /// The configured interpreter and script ("/usr/bin/python3" and "/usr/bin/script.py" when
    /// the configuration names none).
    InterpolationScript();
    InterpolationScript(const QString& interpreter, const QString& script);

    QString interpreter() const { return m_interpreter; }
    QString script() const { return m_script; }

    /// Starts the script for one check of one test and returns at once; `ended` is called in
    /// `context`'s thread once the process has ended or failed to start, with true when it
    /// exited with code 0. The process must live until then.
    std::unique_ptr<QProcess> start(quint32 testId, quint32 checkId, QObject* context,
                                    std::function<void(bool ok)> ended) const;

private:
    QString m_interpreter;
    QString m_script;
};
