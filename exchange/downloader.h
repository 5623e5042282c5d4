#pragma once

#include "exchange/copychecks.h"
#include "database/log.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>

class SafeSqlDatabase;
class Settings;

/// Replaces the laptop's configuration (users, network, equipment, algorithms and six settings)
/// with the base station's, read from its database or from a configuration file, in a worker
/// thread of its own. Reports each step to the Download page, the progress, the activity log and
/// the error band.
class Downloader : public QObject, public records::CopyReport
{
    Q_OBJECT
public:
    /// Steps of a complete download: seventeen tables and the settings.
    static constexpr int stepCount = 18;
    /// Pause after each reported step, so the page shows the steps one by one.
    static constexpr unsigned long stepPauseMs = 250;

    explicit Downloader(Settings* settings = nullptr);

    void setUseFile(bool useFile);
    void setFileName(const QString& fileName);
    /// Writes the current configuration state to the Download page. GUI thread.
    void initialize();
    /// Whether the last run ended without replacing the configuration; false before any run.
    bool failed() const { return m_failed; }
    /// A source row that a table copy left out as deleted: a WARNING in the log.
    void warn(const QString& text) override;

public slots:
    void run();
    void setLog(const QString& message, Log::Types type);

signals:
    void errorHappend(QString error);
    void lockChanged(bool state);
    void logged(QString message, Log::Types type);
    void notified(QString message);
    void progressChanged(double percent);
    void finished();

private:
    void runViaNet();
    void runViaFile(const QString& url);
    /// `download` into a connection to the local database of this thread's own, so that the
    /// tables' transactions never take in statements of other threads.
    void downloadFrom(SafeSqlDatabase* source);
    void download(SafeSqlDatabase* source, SafeSqlDatabase* local);
    /// The seventeen tables and the settings, in one transaction on `local`: all of them change
    /// or none. Stops at the first failed step.
    bool replaceConfiguration(SafeSqlDatabase* source, SafeSqlDatabase* local);
    bool copySettings(SafeSqlDatabase* source, SafeSqlDatabase* local);
    /// Whether the users just copied into `local` leave someone who can log in; says so if not.
    bool someoneCanLogIn(SafeSqlDatabase* local);
    /// A source row refused or cut by a table copy: on the page, and in the error band and the
    /// failure's log lines when it refuses the table, or in the held log when it was cut.
    void remark(const QString& text, bool refusesTable);
    /// A download that changed nothing: `reason` on the page, in the error band and in the log.
    void reportUnchanged(const QString& reason);
    /// Writes a log line, or holds it while the configuration is replaced: lines of a replacement
    /// that is rolled back must not claim what was undone.
    void log(const QString& message, Log::Types type);
    void finishEntity(bool ok, const QString& okText, const QString& errorText);
    void removeExtraTests();
    void removeTest(quint32 id);
    void finish();
    void setError(const QString& error);
    void setLock(bool state);
    void notify(const QString& message);

    Settings* settings;
    bool useFile = false;
    QString fileName;
    int progressCount = 0;
    int progressTotal = 0;
    std::atomic<bool> m_failed{false};
    bool m_holdingLog = false;
    QList<QPair<QString, Log::Types>> m_heldLog;
    // Why the replacement failed, for the log once it is rolled back.
    QStringList m_failureLines;
};
