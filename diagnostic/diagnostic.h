#pragma once

#include "crc.h"
#include "database/log.h"
#include "interpolationscript.h"
#include "recordingwriter.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

class Check;
class CheckInformation;
class Data;
struct EndedCheck;
class iCase;
class ObjectLine;
class Settings;
class Step;
class Test;

/// One diagnostic run of a line: walks the steps of the line's template, shows each instruction,
/// measures each check on the kit's live readings or asks its question, and stores data points,
/// responses and samples under the test. Driven by the Diagnostic page and the controller.
class Diagnostic : public QObject
{
    Q_OBJECT
    /// The current step's index; -1 before the first step of a run.
    Q_PROPERTY(int stepIndex READ stepIndex NOTIFY stepIndexChanged)
    /// The number of steps loaded at the start of the run.
    Q_PROPERTY(int stepCount READ stepCount NOTIFY stepCountChanged)
    /// Whether the current step has a check; false without a current step.
    Q_PROPERTY(bool stepIsCheck READ stepIsCheck NOTIFY stepIsCheckChanged)

public:
    explicit Diagnostic(Settings* settings, QObject* parent = nullptr);
    ~Diagnostic() override;

    /// The kit used from now on; not owned.
    void setDevice(iCase* device);
    /// Begins a run of `line` recorded under `test`; neither is owned.
    void start(ObjectLine* line, Test* test);
    /// Ends the run: the running check is stored, the sensors are switched off, `stoped` follows.
    void stop();

    /// What runs the resampling after every finished check.
    void setInterpolationScript(const InterpolationScript& script) { m_script = script; }
    /// Where the run's rows are written, away from the GUI thread.
    RecordingWriter* writer() { return &m_writer; }
    /// Runs `then` once every row handed to the writer so far is stored or given up (at once
    /// when none waits); the samples of the checks that ended are stored by then.
    void whenStored(const std::function<void()>& then);

    Q_INVOKABLE uint sensorPrecision(uint index);
    Q_INVOKABLE float outputSensorsLimit();
    Q_INVOKABLE bool active();
    /// The Next button: the run goes on when the step's time is up.
    Q_INVOKABLE void nextStep();
    /// The Back button: asks first where measured data would be lost.
    Q_INVOKABLE void prevStep();
    /// The user chose an answer of the running question; only the first answer of a step counts.
    Q_INVOKABLE void setResponse(uint answerId);
    /// Whether the chart window follows the newest point.
    Q_INVOKABLE void setTracking(bool use);

    int stepIndex() const { return m_stepIndex; }
    int stepCount() const { return m_steps.size(); }
    bool stepIsCheck() const;

signals:
    void errorHappend(QString error);
    /// The check's evaluation did not find the line's equipment; for the error band.
    void equipmentMissing(const QString& text);
    /// Back would drop the current step's measured data: the yes/no answer goes to confirmClearData.
    void clearDataAsked(const QString& question);
    /// Back would drop the previous step's measured data: the answer goes to confirmClearPrevData.
    void clearPrevDataAsked(const QString& question);
    void logged(QString message, Log::Types type);
    void started();
    void stoped();
    void instructionChanged(QString instruction);
    void nextVisibleChanged(bool visible);
    void answersVisibleChanged(bool visible);
    void answerAdded(uint id, QString answer);
    void diagramVisibleChanged(bool visible);
    void diagramCleared();
    void diagramScaleChanged(float minTime, float maxTime, float minValue, float maxValue);
    void diagramDataAdded(float time, float value);
    void limitsChanged(float lo, float hi);
    void diagramRefreshed();
    void minimumCheckChanged(QString loLimit, QString hiLimit, QString targetValue);
    void maximumCheckChanged(QString loLimit, QString hiLimit, QString targetValue);
    void tightnessCheckChanged();
    void valueCheckChanged(QString loLimit, QString hiLimit, QString targetValue);
    void minimumCheckUpdated(QString minValue);
    void maximumCheckUpdated(QString maxValue);
    void tightnessCheckUpdated(QString delta, QString expense);
    void valueCheckDataUpdated(QString minValue, QString maxValue);
    void stepIndexChanged();
    void stepCountChanged();
    void stepIsCheckChanged();
    /// True from a check's end while the run waits for the check's points to be stored and for
    /// the script that resamples them, false once its sample is handed to the writer.
    void busyChanged(bool busy);

public slots:
    void setError(const QString& error);
    void setLog(const QString& message, Log::Types type);
    void setLog(const QString& message);
    void timeout();
    void addValue(uchar index, float value, uint time, bool reliable);
    void addValues();
    void confirmClearData(bool confirm);
    void confirmClearPrevData(bool confirm);

private:
    void gotoNext();
    void gotoPrev();
    void showInstruction();
    void setStepIndex(int index);
    Step* previousStep() const;
    static bool hasCheck(const Step* step);
    void askClearPrevData();

    // One check of the current step (diagnostic_check.cpp).
    void startCheck();
    /// Ends the running check: `cancel` deletes its points, otherwise its sample is stored.
    void stopCheck(bool cancel);
    /// Deletes what the test holds for the check of `step`, after the rows still being written.
    void removeCheck(Step* step);
    /// Ends a finished check: once its points are stored or given up the script resamples them,
    /// and when it has ended the sample is stored.
    void storeSample(quint32 checkId, const QString& name, float accuracy);
    /// A write of the run that failed: error band and ERROR line.
    void reportWriteFailure(const QString& text);
    /// What reports `text` when a write handed to the writer is finally not done.
    RecordingWriter::Done failureReport(const QString& text);
    void writerBehind(bool behind);
    /// The check's name for messages, or its id when the check is not loaded.
    static QString checkLabel(Check* check, quint32 checkId);
    /// Sends the running question's answers; false (and the run stopped) when it has none.
    bool addAnswers();
    void addDiagramData(QList<Data*>& list);
    void setDiagramScale(float time, float value);
    /// The lower and upper limit of the evaluation's kind; false for kind NONE.
    bool kindLimits(float& loLimit, float& hiLimit) const;
    void changeCheckData();
    void updateCheckValue();
    void clearDiagram();
    void refreshDiagram();
    void setDiagramVisible(bool visible);
    void setAnswersVisible(bool visible);
    // A finished check's sample (diagnostic_ending.cpp).
    /// Runs the script on the check's points once they are stored or given up.
    void checkStored(quint64 ending, quint32 lost);
    /// Stores the sample of the check whose points the script has resampled; goes on with the run
    /// if it waits for that.
    void scriptEnded(quint64 ending);
    /// Waits for the scripts that run and stores their checks' samples; checks whose points are
    /// still being stored no longer hold the run. Does not go on with the run.
    void finishEndings();
    /// Whether the run waits for an ended check's points or script.
    bool checkEnding() const;
    /// Whether a check of the running run waits for its points or its script, also one the run
    /// has gone on without.
    bool checkPending() const;
    /// The server does not answer: the ended checks whose points are still being stored no
    /// longer hold the run.
    void releaseEndings();
    EndedCheck* findEnding(quint64 ending) const;
    void setBusy(bool busy);
    /// Error band and WARNING line for a check that cannot start, then the run stops.
    void failCheck(const QString& error, const QString& warning);
    bool isQuestion(Check* check) const;
    QString sensorText(float value) const;

    Settings* m_settings;
    // Cleared by itself when the controller deletes the kit at logout.
    QPointer<iCase> m_device;
    ObjectLine* m_line = nullptr;
    // The controller owns the test; a test freed while the run holds it reads as none.
    QPointer<Test> m_test;
    // The id the run's rows are stored under, kept from the start of the run.
    quint32 m_testId = 0;
    QList<Step*> m_steps;
    Step* m_step = nullptr;
    Check* m_check = nullptr;
    int m_stepIndex = -1;
    bool m_nextRequest = false;
    bool m_active = false;
    uint m_precision[3] = {0, 0, 0};
    float m_accuracy[3] = {0, 0, 0};
    float m_outputSensorsLimit = 0;
    QTimer m_stepTimer;

    std::unique_ptr<CheckInformation> m_information;
    Crc m_crc;
    QList<Data*> m_buffer;
    QMutex m_bufferMutex;
    QTimer m_flushTimer;
    bool m_tracking = false;
    float m_minValue = 0;
    float m_maxValue = 0;
    InterpolationScript m_script;
    // The checks that have ended and whose samples are not yet handed to the writer, oldest
    // first; the run goes on when the last of its own has ended if it has been asked to.
    std::vector<std::unique_ptr<EndedCheck>> m_endings;
    quint64 m_nextEnding = 1;
    bool m_goOnAfterScript = false;
    bool m_busy = false;
    // Last: its thread ends first, with its last writes tried.
    RecordingWriter m_writer;
};
