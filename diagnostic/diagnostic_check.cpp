/*
 * Runs a single check from start to end and turns its readings into stored points, a live diagram
 * and a checksum. startCheck either offers a question's answers or prepares a measurement; from
 * then on addValue collects readings in m_buffer, and addValues empties that buffer into the
 * checksum, m_information, the writer and the diagram. stopCheck flushes what is left before it
 * queues the deletion or hands over to storeSample, since the writer works through its queue in
 * order. m_check is set only while a check runs, and m_information describes the current
 * measurement, so the display methods need startCheck to have initialized it.
 */
#include "checkinformation.h"
#include "database/safesqldatabase.h"
#include "diagnostic.h"
#include "kit/icase.h"
#include "records/algorithm/answer.h"
#include "records/algorithm/check.h"
#include "records/algorithm/device.h"
#include "records/algorithm/step.h"
#include "records/results/data.h"
#include "records/results/response.h"
#include "records/results/sample.h"
#include "records/results/test.h"

#include <QMutexLocker>
#include <algorithm>
#include <cmath>

namespace {

/// Whether a window edge has moved by 1 % of its old place. The old edge divides with its sign:
/// an old edge of 0 moves unless the new one is 0 too, an edge below 0 never moves.
bool edgeMoved(float newEdge, float oldEdge)
{
    return std::fabs(newEdge - oldEdge) / oldEdge >= 0.01f;
}

} // namespace

bool Diagnostic::isQuestion(Check* check) const
{
    // A missing check or device counts as no question, so stopCheck and removeCheck then treat the
    // check as a measurement.
    Device* device = check ? check->device() : nullptr;
    return device && device->type() == Device::QUESTION;
}

QString Diagnostic::sensorText(float value) const
{
    // The number of decimals belongs to the sensor of the current measurement, so m_information
    // must be initialized first.
    return QString::number(value, 'f', int(m_precision[m_information->sensor]));
}

void Diagnostic::failCheck(const QString& error, const QString& warning)
{
    setError(error);
    setLog(warning, Log::WARNING);
    stop();
}

QString Diagnostic::checkLabel(Check* check, quint32 checkId)
{
    return check ? check->name() : QString::number(checkId);
}

void Diagnostic::reportWriteFailure(const QString& text)
{
    setError(text);
    setLog(text, Log::ERROR);
}

void Diagnostic::startCheck()
{
    m_check = m_step->check();
    // Reset for each check, so that the code storeSample reads covers only this check's points or
    // answer.
    m_crc.reset();
    if (!m_check) {
        setError(tr("Used check is not found. Notify algorithm developer."));
        setLog(tr("Used check is not found. Check ID: ") + QString::number(m_step->checkId()) + QStringLiteral("."),
               Log::WARNING);
        stop();
        return;
    }
    setLog(tr("The check is run: ") + m_check->name() + QStringLiteral("."));

    Device* device = m_check->device();
    const QString deviceId = QString::number(m_check->deviceId()) + QStringLiteral(".");
    if (!device) {
        failCheck(tr("Used template device is not found. Notify algorithm developer."),
                  tr("Used template device is not found. Device ID: ") + deviceId);
        return;
    }
    // A question has no sensor: it leaves before m_information, the diagram and the flush timer
    // are touched.
    if (device->type() == Device::QUESTION) {
        setAnswersVisible(true);
        addAnswers();
        return;
    }

    static const float noReadings[3] = {0, 0, 0};
    // Without a connected device the check is still set up, from three zero pressures.
    const float* readings = m_device ? m_device->pressures() : noReadings;
    if (!m_information->initialize(m_test, m_check, readings)) {
        failCheck(tr("Used line device is not found. Notify algorithm developer."),
                  tr("Used line device is not found. Device ID: ") + deviceId);
        return;
    }
    if (m_device)
        m_device->setTime(0);
    m_tracking = true;
    clearDiagram();
    // Reads the limits and the sensor from m_information, so it has to follow initialize().
    changeCheckData();
    setDiagramVisible(true);
    if (m_device)
        connect(m_device, &iCase::valueChanged, this, &Diagnostic::addValue, Qt::UniqueConnection);
    {
        // Points left from an earlier measurement are dropped before the timer starts; addValues
        // files a whole batch under the check of its first point.
        QMutexLocker locker(&m_bufferMutex);
        qDeleteAll(m_buffer);
        m_buffer.clear();
    }
    m_flushTimer.start();
}

bool Diagnostic::addAnswers()
{
    QList<Answer*> answers;
    Answer::selectByCheck(m_check->id(), answers, SafeSqlDatabase::_main_db);
    for (Answer* answer : answers)
        emit answerAdded(answer->id(), answer->answer());
    const bool any = !answers.isEmpty();
    // The list owns the answers; the signals passed on only their id and text, so they can be
    // freed here.
    qDeleteAll(answers);
    if (!any)
        failCheck(tr("Answer list is empty. Notify algorithm developer."), tr("Answer list is empty."));
    return any;
}

void Diagnostic::stopCheck(bool cancel)
{
    // m_check is cleared at the end, so a second call for the same check does nothing.
    if (!m_check)
        return;
    Check* check = m_check;
    float accuracy = 0;
    if (isQuestion(check)) {
        setAnswersVisible(false);
    } else {
        // Stays 0 for a question. A measurement takes the accuracy of its sensor, or entry 0 when
        // there is no m_information.
        accuracy = m_accuracy[m_information ? m_information->sensor : 0];
        if (m_device)
            disconnect(m_device, &iCase::valueChanged, this, &Diagnostic::addValue);
        setDiagramVisible(false);
        // The order matters: with the signal disconnected and the timer stopped, this last flush
        // hands over the remaining points, and they enter the writer's queue ahead of the delete
        // or mark below.
        m_flushTimer.stop();
        addValues();
    }

    // Copied because the write runs later in the writer's thread, when m_testId and m_check may
    // already belong to something else.
    const quint32 testId = m_testId;
    const quint32 checkId = check->id();
    const QString name = check->name();
    if (cancel) {
        // After the check's last points: a delete that is given up leaves the check incomplete.
        m_writer.write(
            testId, checkId,
            [testId, checkId](SafeSqlDatabase* db) { return Data::deleteByTestAndCheckup(testId, checkId, db); },
            failureReport(tr("Measured data of the check %1 is not removed.").arg(name)), true);
        setLog(tr("The check is cancel."));
    } else {
        storeSample(checkId, name, accuracy);
    }
    m_check = nullptr;
}

RecordingWriter::Done Diagnostic::failureReport(const QString& text)
{
    // Runs when the writer has stored the job or given it up, so the text is captured by value;
    // success is silent.
    return [this, text](bool stored, quint32) {
        if (!stored)
            reportWriteFailure(text);
    };
}

void Diagnostic::removeCheck(Step* step)
{
    const quint32 testId = m_testId;
    const quint32 checkId = step->checkId();
    Check* check = step->check();
    const QString label = checkLabel(check, checkId);
    // The sample goes first; while it stays, its points or answer stay with it. Each delete that
    // is given up leaves the check's next measurement incomplete, so it cannot pass over old rows.
    m_writer.write(
        testId, checkId,
        [testId, checkId](SafeSqlDatabase* db) { return Sample::deleteByTestAndCheckUp(testId, checkId, db); },
        failureReport(tr("The sample of the check %1 is not removed.").arg(label)), true);
    // The kind of check decides which table holds its rows: answers for a question, points for a
    // measurement.
    if (isQuestion(check)) {
        m_writer.write(
            testId, checkId,
            [testId, checkId](SafeSqlDatabase* db) { return Response::deleteByTestAndCheckUp(testId, checkId, db); },
            failureReport(tr("The answer to the check %1 is not removed.").arg(label)), true);
    } else {
        m_writer.write(
            testId, checkId,
            [testId, checkId](SafeSqlDatabase* db) { return Data::deleteByTestAndCheckup(testId, checkId, db); },
            failureReport(tr("Measured data of the check %1 is not removed.").arg(label)), true);
    }
    setLog(tr("Remove check."));
}

void Diagnostic::addValue(uchar index, float value, uint time, bool reliable)
{
    if (!m_check || !m_information || index != m_information->sensor)
        return;
    // An unreliable or negative reading is kept as 0 rather than skipped, so the curve has a point
    // at that time: -0.3 becomes 0. Time arrives in milliseconds and is stored in seconds, 1500 as
    // 1.5.
    const float stored = (!reliable || value < 0) ? 0.0f : value;
    QMutexLocker locker(&m_bufferMutex);
    m_buffer.append(new Data(m_testId, m_step->checkId(), stored, float(time) / 1000.0f));
}

void Diagnostic::addValues()
{
    if (m_buffer.isEmpty())
        return;
    // Only this thread appends to the buffer, so reading it before taking the lock is safe.
    m_crc.push(m_buffer);
    // Must come before updateCheckValue() below, which shows the extremes and deltas held in
    // m_information.
    m_information->addValues(m_buffer);
    {
        QMutexLocker locker(&m_bufferMutex);
        // The writer keeps a batch it cannot store and tries again; what is finally lost is
        // reported when the check ends.
        QVector<QPair<float, float>> points;
        // The writer gets plain copies, value first and time second, because the Data objects are
        // deleted at the end of this block.
        points.reserve(m_buffer.size());
        for (const Data* point : qAsConst(m_buffer))
            points.append({point->value(), point->time()});
        m_writer.storePoints(m_testId, m_buffer.first()->checkId(), points);
        addDiagramData(m_buffer);
        if (m_tracking)
            setDiagramScale(m_buffer.last()->time(), m_buffer.last()->value());
        refreshDiagram();
        qDeleteAll(m_buffer);
        m_buffer.clear();
    }
    updateCheckValue();
}

void Diagnostic::addDiagramData(QList<Data*>& list)
{
    // Time goes first here, the reverse of the pairs handed to the writer.
    for (const Data* point : list)
        emit diagramDataAdded(point->time(), point->value());
}

void Diagnostic::setDiagramScale(float time, float value)
{
    float loLimit = 0;
    float hiLimit = 0;
    if (!kindLimits(loLimit, hiLimit))
        return;
    const float span = hiLimit - loLimit;
    // The window reaches at least ten accuracies to each side of the value. Limits 2 and 5 with
    // accuracy 0.1 give max(1, 3) = 3, so a value of 4 is shown from 1 to 7; accuracy 0.5 would
    // widen that to 5 each way.
    const float half = std::max(10.0f * m_accuracy[m_information->sensor], span);
    // The window stays at 0 to 25 s until 20 s have passed, then slides along with 5 s free ahead:
    // at 50 s it spans 30 to 55.
    const float minTime = time < 20.0f ? 0.0f : time - 20.0f;
    const float maxTime = time < 20.0f ? 25.0f : time + 5.0f;
    const float minValue = value - half;
    const float maxValue = value + half;
    // Small changes keep the old edges so the diagram does not jitter; once one edge has moved
    // enough, both are replaced, which keeps the window centred on the value.
    if (edgeMoved(minValue, m_minValue) || edgeMoved(maxValue, m_maxValue)) {
        m_minValue = minValue;
        m_maxValue = maxValue;
    }
    emit diagramScaleChanged(minTime, maxTime, m_minValue, m_maxValue);
}

bool Diagnostic::kindLimits(float& loLimit, float& hiLimit) const
{
    // For any other kind the outputs stay untouched and false tells the callers to emit nothing.
    const CheckInformation& info = *m_information;
    switch (info.kind) {
    case CheckHelper::MINIMUM:
        loLimit = info.minimumCheck.loLimit;
        hiLimit = info.minimumCheck.hiLimit;
        return true;
    case CheckHelper::MAXIMUM:
        loLimit = info.maximumCheck.loLimit;
        hiLimit = info.maximumCheck.hiLimit;
        return true;
    case CheckHelper::TIGHTNESS:
        loLimit = info.tightnessCheck.loLimit;
        hiLimit = info.tightnessCheck.hiLimit;
        return true;
    case CheckHelper::VALUE:
        loLimit = info.valueCheck.loLimit;
        hiLimit = info.valueCheck.hiLimit;
        return true;
    default:
        return false;
    }
}

void Diagnostic::changeCheckData()
{
    const CheckInformation& info = *m_information;
    float loLimit = 0;
    float hiLimit = 0;
    if (!kindLimits(loLimit, hiLimit))
        return;
    const QString lo = sensorText(loLimit);
    const QString hi = sensorText(hiLimit);
    // kindLimits has already turned away other kinds, so the last branch can only be VALUE.
    // Tightness sends no texts of its own; its limits go out with limitsChanged.
    if (info.kind == CheckHelper::MINIMUM)
        emit minimumCheckChanged(lo, hi, sensorText(info.minimumCheck.targetValue));
    else if (info.kind == CheckHelper::MAXIMUM)
        emit maximumCheckChanged(lo, hi, sensorText(info.maximumCheck.targetValue));
    else if (info.kind == CheckHelper::TIGHTNESS)
        emit tightnessCheckChanged();
    else
        emit valueCheckChanged(lo, hi, sensorText(info.valueCheck.targetValue));
    emit limitsChanged(loLimit, hiLimit);
}

void Diagnostic::updateCheckValue()
{
    const CheckInformation& info = *m_information;
    switch (info.kind) {
    case CheckHelper::MINIMUM:
        emit minimumCheckUpdated(sensorText(info.minimumCheck.minValue));
        break;
    case CheckHelper::MAXIMUM:
        emit maximumCheckUpdated(sensorText(info.maximumCheck.maxValue));
        break;
    case CheckHelper::TIGHTNESS:
        // The expense has three fixed decimals, independent of the sensor's precision.
        emit tightnessCheckUpdated(sensorText(info.tightnessCheck.delta),
                                   QString::number(info.tightnessCheck.expense, 'f', 3));
        break;
    case CheckHelper::VALUE:
        emit valueCheckDataUpdated(sensorText(info.valueCheck.minValue), sensorText(info.valueCheck.maxValue));
        break;
    default:
        break;
    }
}

void Diagnostic::setResponse(uint answerId)
{
    // Only the first answer counts: m_nextRequest is set below and blocks further ones while it
    // stays set.
    if (m_nextRequest || !m_check)
        return;
    const quint32 testId = m_testId;
    const quint32 checkId = m_check->id();
    // An answer that is finally not stored leaves the question without one: it fails.
    const auto storing = [testId, checkId, answerId](bool (*store)(Response&, SafeSqlDatabase*)) {
        // Builds the same write around either store function: the writer runs insert first and
        // insertMissing after a failed attempt, which may have landed. Everything is captured by
        // value, as it runs in the writer's thread.
        return [testId, checkId, answerId, store](SafeSqlDatabase* db) {
            Response response(testId, checkId, answerId);
            return store(response, db);
        };
    };
    m_writer.insert(testId, checkId, storing(&Response::insert), storing(&Response::insertMissing),
                    failureReport(tr("The answer to the check %1 is not stored.").arg(m_check->name())));
    // The answer id takes the place of the points in the checksum that storeSample reads.
    m_crc.push(answerId);
    m_nextRequest = true;
}

void Diagnostic::setTracking(bool use)
{
    // When off, new points are still drawn and stored, but the diagram's window no longer follows
    // them.
    m_tracking = use;
}

void Diagnostic::clearDiagram()
{
    emit diagramCleared();
}

void Diagnostic::refreshDiagram()
{
    emit diagramRefreshed();
}

void Diagnostic::setDiagramVisible(bool visible)
{
    emit diagramVisibleChanged(visible);
}

void Diagnostic::setAnswersVisible(bool visible)
{
    emit answersVisibleChanged(visible);
}
