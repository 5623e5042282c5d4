/*
 * Replays a stored check: its points are loaded at once, run through the check's evaluation for
 * scale, limits and results, and only then sent to the chart in timer-driven batches. A question
 * takes a shorter path and only has its answer emitted. The steps share `m_points` and
 * `m_information`, so both must be filled before the scale is worked out, and that must be
 * finished before the timer starts using up the points.
 */
#include "viewer.h"

#include "checkinformation.h"
#include "database/safesqldatabase.h"
#include "database/settings.h"
#include "records/algorithm/check.h"
#include "records/algorithm/device.h"
#include "records/results/data.h"
#include "records/results/response.h"
#include "records/results/test.h"

#include <algorithm>
#include <memory>

namespace {

QString fixed(float value, int decimals)
{
    return QString::number(double(value), 'f', decimals);
}

} // namespace

Viewer::Viewer(Settings* settings, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
{
    m_timer.setInterval(tickInterval);
    connect(&m_timer, &QTimer::timeout, this, &Viewer::timeout);
}

Viewer::~Viewer()
{
    m_timer.stop();
    clearPoints();
}

// A null test, check or device returns before anything is touched, so a replay in progress goes
// on. Past these guards the old replay is gone, even if the new check turns out to have no points.
void Viewer::showCheckData(Test* test, Check* check)
{
    if (!test || !check)
        return;
    Device* device = check->device();
    if (!device)
        return;
    // Points still due from an earlier replay would land on the page of this check.
    m_timer.stop();
    m_information.reset();
    clearPoints();
    if (device->type() == Device::QUESTION) {
        showAnswer(test, check);
        return;
    }

    emit diagramVisibleChanged(true);
    emit diagramCleared();
    // Points left in the local list by a failed read are deleted and `m_points` stays empty, so a
    // failed read and a check without points end in the same message.
    QList<Data*> points;
    if (Data::selectByTestCheck(test->id(), check->id(), points, SafeSqlDatabase::_main_db))
        m_points = points;
    else
        qDeleteAll(points);
    if (m_points.isEmpty()) {
        emit errorHappend(tr("Data is empty."));
        return;
    }

    // The first stored value stands for every sensor's reading at the start of the check.
    const float first = m_points.first()->value();
    const float readings[3] = {first, first, first};
    // Connected before `initialize` so that a signal raised in there is passed on. The object
    // stays local until `initialize` succeeds; a failure destroys it on return and leaves
    // `m_information` null.
    auto information = std::make_unique<CheckInformation>(SafeSqlDatabase::_main_db, m_settings);
    connect(information.get(), &CheckHelper::equipmentMissing, this, &Viewer::equipmentMissing);
    if (!information->initialize(test, check, readings)) {
        clearPoints();
        emit errorHappend(tr("Used line device is not found. Notify algorithm developer."));
        emit logged(tr("Used line device is not found. Device ID: ") + QString::number(check->deviceId()) +
                        QStringLiteral("."),
                    Log::WARNING);
        return;
    }
    m_information = std::move(information);
    // Feeds the points to the evaluation, so it has to run before `defineCheckValues` reads the
    // results.
    defineScaleAndLimits();
    defineCheckValues();
    m_timer.start();
}

// Works from the stored range, so it still serves after the replay has used up its points.
void Viewer::setSourceScale()
{
    emit diagramScaleChanged(m_minTime, m_maxTime, m_minValue, m_maxValue);
    emit diagramRefreshed();
}

void Viewer::timeout()
{
    // With 250 points the ticks send 100, 100 and 50, and the third stops the timer. Each point is
    // deleted right after it is sent.
    const int count = std::min<int>(batchSize, m_points.size());
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<Data> point(m_points.takeFirst());
        emit diagramDataAdded(point->time(), point->value());
    }
    emit diagramRefreshed();
    if (m_points.isEmpty()) {
        m_timer.stop();
        m_information.reset();
    }
}

void Viewer::showAnswer(Test* test, Check* check)
{
    emit answersVisibleChanged(true);
    // A run stopped before the question was answered stored no response; the list stays empty.
    const std::unique_ptr<Response> response(
        Response::selectByTestCheck(test->id(), check->id(), SafeSqlDatabase::_main_db));
    Answer* answer = response ? response->answer() : nullptr;
    if (answer)
        emit answerAdded(answer->answer());
}

void Viewer::clearPoints()
{
    qDeleteAll(m_points);
    m_points.clear();
}

void Viewer::defineScaleAndLimits()
{
    CheckInformation& info = *m_information;
    m_minTime = m_points.first()->time();
    m_maxTime = m_points.last()->time();
    m_minValue = m_maxValue = m_points.first()->value();
    for (const Data* point : qAsConst(m_points)) {
        m_minValue = std::min(m_minValue, point->value());
        m_maxValue = std::max(m_maxValue, point->value());
        info.addValue(point->value());
    }

    float lo = 0;
    float hi = 0;
    switch (info.kind) {
    case CheckHelper::MINIMUM:
        lo = info.minimumCheck.loLimit;
        hi = info.minimumCheck.hiLimit;
        break;
    case CheckHelper::MAXIMUM:
        lo = info.maximumCheck.loLimit;
        hi = info.maximumCheck.hiLimit;
        break;
    case CheckHelper::TIGHTNESS:
        lo = info.tightnessCheck.loLimit;
        hi = info.tightnessCheck.hiLimit;
        break;
    case CheckHelper::VALUE:
        lo = info.valueCheck.loLimit;
        hi = info.valueCheck.hiLimit;
        break;
    case CheckHelper::NONE:
        break;
    }
    emit limitsChanged(lo, hi);
    // Widens the range to take in both limits. For NONE both are 0, which brings zero into view.
    m_minValue = std::min(lo, m_minValue);
    m_maxValue = std::max(hi, m_maxValue);

    const float window = 10 * (m_settings ? m_settings->sensorAccuracy(info.sensor) : 0.0f);
    const float span = m_maxValue - m_minValue;
    // A range narrower than ten times the sensor's accuracy is drawn around the first value
    // instead: accuracy 0.5 gives a window of 5, so a first value of 3 shows -2 to 8. Curve and
    // limits still fit, because the window exceeds their whole span. Otherwise a tenth of the span
    // is added on each side: 0 to 20 becomes -2 to 22.
    if (window > span) {
        const float first = m_points.first()->value();
        m_minValue = first - window;
        m_maxValue = first + window;
    } else {
        m_minValue -= span / 10;
        m_maxValue += span / 10;
    }
    setSourceScale();
}

void Viewer::defineCheckValues()
{
    const CheckInformation& info = *m_information;
    const int p = m_settings ? Settings::shownPrecision(m_settings->sensorPrecision(info.sensor)) : 0;
    switch (info.kind) {
    case CheckHelper::MINIMUM: {
        const auto& c = info.minimumCheck;
        emit minimumCheckChanged(fixed(c.loLimit, p), fixed(c.hiLimit, p), fixed(c.targetValue, p),
                                 fixed(c.minValue, p));
        break;
    }
    case CheckHelper::MAXIMUM: {
        const auto& c = info.maximumCheck;
        emit maximumCheckChanged(fixed(c.loLimit, p), fixed(c.hiLimit, p), fixed(c.targetValue, p),
                                 fixed(c.maxValue, p));
        break;
    }
    case CheckHelper::TIGHTNESS:
        // The expense keeps three decimals whatever the sensor's precision.
        emit tightnessCheckChanged(fixed(info.tightnessCheck.delta, p), fixed(info.tightnessCheck.expense, 3));
        break;
    case CheckHelper::VALUE: {
        const auto& c = info.valueCheck;
        emit valueCheckChanged(fixed(c.loLimit, p), fixed(c.hiLimit, p), fixed(c.targetValue, p),
                               fixed(c.minValue, p), fixed(c.maxValue, p));
        break;
    }
    case CheckHelper::NONE:
        break;
    }
}
