#include "diagnostic.h"

#include "checkinformation.h"
#include "diagnostic_ending.h"
#include "database/safesqldatabase.h"
#include "database/settings.h"
#include "kit/icase.h"
#include "records/algorithm/step.h"
#include "records/network/keyword.h"
#include "records/network/objectline.h"
#include "records/results/data.h"
#include "records/results/test.h"

namespace {
constexpr int FLUSH_INTERVAL = 50;
constexpr int POLL_INTERVAL = 200;
} // namespace

Diagnostic::Diagnostic(Settings* settings, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
{
    m_stepTimer.setSingleShot(true);
    m_flushTimer.setInterval(FLUSH_INTERVAL);
    connect(&m_flushTimer, &QTimer::timeout, this, &Diagnostic::addValues);
    connect(&m_writer, &RecordingWriter::behindChanged, this, &Diagnostic::writerBehind);
}

void Diagnostic::whenStored(const std::function<void()>& then)
{
    if (!m_writer.pending() && m_endings.empty()) {
        then();
        return;
    }
    // An ended check hands its sample to the writer when its script has ended, and the writer
    // drains again after that.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(&m_writer, &RecordingWriter::drained, this, [this, connection, then] {
        if (!m_endings.empty())
            return;
        QObject::disconnect(*connection);
        then();
    });
}

void Diagnostic::writerBehind(bool behind)
{
    // The run goes on: the readings, the chart, the instructions and the next step do not wait
    // for the server.
    if (behind) {
        const QString text = tr("The database does not answer: measured data waits and is stored when it is back.");
        setError(text);
        setLog(text, Log::WARNING);
        releaseEndings();
    } else {
        setLog(tr("Measured data is stored again."));
    }
}

Diagnostic::~Diagnostic()
{
    // The ended checks' samples whose scripts run are handed to the writer before the run goes;
    // nobody listens any more.
    blockSignals(true);
    finishEndings();
    m_stepTimer.stop();
    m_flushTimer.stop();
    if (m_device)
        disconnect(m_device, nullptr, this, nullptr);
    qDeleteAll(m_buffer);
    qDeleteAll(m_steps);
}

void Diagnostic::setDevice(iCase* device)
{
    if (m_device && m_device != device)
        disconnect(m_device, nullptr, this, nullptr);
    m_device = device;
}

void Diagnostic::start(ObjectLine* line, Test* test)
{
    // A run still going on is ended first, so its check is stored and leaves the kit and timers.
    if (m_active)
        stop();
    if (!m_information) {
        m_information = std::make_unique<CheckInformation>(SafeSqlDatabase::_main_db, m_settings);
        connect(m_information.get(), &CheckHelper::equipmentMissing, this, &Diagnostic::equipmentMissing);
    }
    m_check = nullptr;
    m_line = line;
    m_test = test;
    m_testId = test ? test->id() : 0;

    for (uchar i = 0; i < 3; ++i) {
        m_precision[i] = m_settings ? Settings::shownPrecision(m_settings->sensorPrecision(i)) : 0;
        m_accuracy[i] = m_settings ? m_settings->sensorAccuracy(i) : 0;
        if (m_device)
            m_device->setPower(i, true);
    }
    m_outputSensorsLimit = m_settings ? m_settings->outputSensorsLimit() : 0;
    if (m_device)
        m_device->setTime(0);

    qDeleteAll(m_steps);
    m_steps.clear();
    if (m_line)
        Step::selectByTemplate(m_line->templateId(), m_steps, SafeSqlDatabase::_main_db);

    connect(&m_stepTimer, &QTimer::timeout, this, &Diagnostic::timeout, Qt::UniqueConnection);
    emit stepCountChanged();

    setLog(tr("Diagnostic is run."));
    emit started();
    m_active = true;

    setStepIndex(-1);
    gotoNext();
}

void Diagnostic::stop()
{
    // A run that has already ended is not ended (and its end reported) a second time.
    if (!m_active)
        return;
    m_active = false;
    m_stepTimer.stop();
    stopCheck(false);
    // The run's end is reported after the samples whose scripts run are handed to the writer;
    // a check whose points still wait for the server is not waited for.
    finishEndings();
    disconnect(&m_stepTimer, &QTimer::timeout, this, &Diagnostic::timeout);

    m_step = nullptr;
    m_check = nullptr;
    qDeleteAll(m_steps);
    m_steps.clear();

    if (m_device) {
        for (uchar i = 0; i < 3; ++i)
            m_device->setPower(i, false);
    }
    setLog(tr("Diagnostic is stopped."));
    emit stoped();
}

uint Diagnostic::sensorPrecision(uint index)
{
    return index < 3 ? m_precision[index] : 0;
}

float Diagnostic::outputSensorsLimit()
{
    return m_outputSensorsLimit;
}

bool Diagnostic::active()
{
    return m_active;
}

void Diagnostic::nextStep()
{
    m_nextRequest = true;
}

bool Diagnostic::stepIsCheck() const
{
    return hasCheck(m_step);
}

bool Diagnostic::hasCheck(const Step* step)
{
    return step && step->checkId() != 0;
}

Step* Diagnostic::previousStep() const
{
    const int index = m_stepIndex - 1;
    return index >= 0 && index < m_steps.size() ? m_steps.at(index) : nullptr;
}

void Diagnostic::prevStep()
{
    // While an ended check's points are stored and resampled the run stays where it is: its
    // sample is still to come.
    if (!m_active || m_stepIndex <= 0 || checkPending())
        return;
    if (hasCheck(m_step))
        emit clearDataAsked(tr("Data measured will be lost. Continue?"));
    else if (!hasCheck(previousStep()))
        gotoPrev();
    else
        askClearPrevData();
}

void Diagnostic::askClearPrevData()
{
    emit clearPrevDataAsked(tr("Data measured in the previous step will be lost. Continue?"));
}

void Diagnostic::confirmClearData(bool confirm)
{
    // The answer may come after the run has ended; then there is nothing to go back in.
    if (!confirm || !m_active || checkPending())
        return;
    if (!hasCheck(previousStep()))
        gotoPrev();
    else
        askClearPrevData();
}

void Diagnostic::confirmClearPrevData(bool confirm)
{
    if (confirm && m_active && !checkPending())
        gotoPrev();
}

void Diagnostic::setStepIndex(int index)
{
    m_stepIndex = index;
    emit stepIndexChanged();
}

void Diagnostic::showInstruction()
{
    const quint32 lineId = m_line ? m_line->id() : 0;
    emit instructionChanged(Keyword::substitute(lineId, m_step->message(), SafeSqlDatabase::_main_db));
}

void Diagnostic::gotoNext()
{
    stopCheck(false);
    // The next step comes once the ended check's points are stored and resampled, unless the
    // server does not answer.
    if (m_writer.behind())
        releaseEndings();
    if (checkEnding()) {
        m_goOnAfterScript = true;
        return;
    }
    emit nextVisibleChanged(false);
    m_nextRequest = false;

    setStepIndex(m_stepIndex + 1);
    if (m_stepIndex >= m_steps.size()) {
        stop();
        return;
    }
    m_step = m_steps.at(m_stepIndex);
    showInstruction();

    if (hasCheck(m_step)) {
        startCheck();
        if (!m_active)
            return;
    }
    m_stepTimer.start(m_step->timeoutMilliseconds());
    emit stepIsCheckChanged();
}

void Diagnostic::gotoPrev()
{
    if (m_stepIndex <= 0)
        return;
    // The earlier step's results go first. The writer deletes them after the rows it still
    // holds; a delete it gives up marks that check's next measurement incomplete.
    Step* previous = m_steps.at(m_stepIndex - 1);
    if (hasCheck(previous))
        removeCheck(previous);
    stopCheck(true);
    emit nextVisibleChanged(false);
    m_nextRequest = false;

    setStepIndex(m_stepIndex - 1);
    m_step = previous;
    showInstruction();

    if (hasCheck(m_step)) {
        startCheck();
        if (!m_active)
            return;
    }
    emit stepIsCheckChanged();
    m_stepTimer.start(m_step->timeoutMilliseconds());
}

void Diagnostic::timeout()
{
    if (!m_active || !m_step)
        return;
    if (!m_check || !isQuestion(m_check)) {
        if (m_step->confirm() != Step::CONFIRM) {
            gotoNext();
            return;
        }
        emit nextVisibleChanged(true);
    }
    if (m_nextRequest) {
        gotoNext();
        return;
    }
    m_stepTimer.start(POLL_INTERVAL);
}

void Diagnostic::setError(const QString& error)
{
    emit errorHappend(error);
}

void Diagnostic::setLog(const QString& message, Log::Types type)
{
    emit logged(message, type);
}

void Diagnostic::setLog(const QString& message)
{
    setLog(message, Log::INFORMATION);
}
