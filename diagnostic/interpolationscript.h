#pragma once

#include <QString>

/// Runs the script that moves a check's stored data points onto an even time grid, and waits
/// for it. Its interpreter and script come from the "[interpolation]" group of the configuration;
/// tests point them at a stand-in. Everything it reports goes to the debug output only.
class InterpolationScript
{
public:
    /// The configured interpreter and script ("/usr/bin/python3" and "/usr/bin/script.py" when
    /// the configuration names none).
    InterpolationScript();
    InterpolationScript(const QString& interpreter, const QString& script);

    QString interpreter() const { return m_interpreter; }
    QString script() const { return m_script; }

    /// Runs the script for one check of one test and returns when it has ended, whatever its
    /// outcome; true when it started and exited with code 0.
    bool run(quint32 testId, quint32 checkId) const;

private:
    QString m_interpreter;
    QString m_script;
};
