#pragma once

#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>

/// Starts the system programs of the laptop component (network tools, power-off), one at a
/// time, and reports how each ended; `ProcessRunner` runs them for real, tests record them.
class CommandRunner : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    /// Starts `program` and returns at once; `finished` or `failedToStart` follows.
    virtual void start(const QString& program, const QStringList& arguments) = 0;
    /// Starts `program` on its own and never waits for it; false when it could not be started.
    virtual bool startDetached(const QString& program, const QStringList& arguments) = 0;

signals:
    /// The program started by `start` ended with this exit code, whatever the code says.
    void finished(int code);
    /// The program given to `start` could not be started; no `finished` follows.
    void failedToStart(const QString& program);
};

/// The real runner: one QProcess whose output goes to the application's own output streams.
class ProcessRunner : public CommandRunner
{
    Q_OBJECT
public:
    explicit ProcessRunner(QObject* parent = nullptr);

    void start(const QString& program, const QStringList& arguments) override;
    bool startDetached(const QString& program, const QStringList& arguments) override;

private:
    QProcess m_process;
};
