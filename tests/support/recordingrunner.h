#pragma once

#include "kit/commandrunner.h"

/// A program runner that starts nothing: it writes down every command as one line ("program
/// arg1 arg2", "detached " in front for a detached start) and lets the test end the running
/// program with an exit code or make it fail to start.
class RecordingRunner : public CommandRunner
{
    Q_OBJECT
public:
    using CommandRunner::CommandRunner;

    void start(const QString& program, const QStringList& arguments) override;
    bool startDetached(const QString& program, const QStringList& arguments) override;

    /// Ends the running program with `code`; false when none runs.
    bool finish(int code);
    /// Reports that the running program could not be started; false when none runs.
    bool failStart();

    QStringList commands;
    /// Whether `startDetached` pretends to succeed.
    bool detachedStarts = true;
    bool running = false;

private:
    QString m_program;
};
