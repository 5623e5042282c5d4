/*
 * Works out what a check is measured against and keeps its running result. initializeCheck
 * branches on the device type and parameter, reads the nominal values from the line or its
 * equipment record, and ends in startTightness, startBand or none. The first two fill one result
 * group and then set the kind. That kind, shared by all the methods, decides which group addValue
 * updates with later readings, so a check has to be initialized before values are added.
 */
#include "checkhelper.h"

#include "database/settings.h"
#include "records/network/lineequipment.h"
#include "records/network/objectline.h"
#include "records/results/data.h"
#include "records/results/test.h"

#include <cmath>
#include <memory>

CheckHelper::CheckHelper(SafeSqlDatabase* db, Settings* settings)
    : db(db)
{
    // Without settings both volumes stay 0, and a CASE tightness check then gives an expense of 0
    // whatever the pressure difference.
    if (settings) {
        inputVolume = settings->inputVolume();
        outputVolume = settings->outputVolume();
    }
}

// The extremes need a real starting value, which startBand takes from the first reading; from the
// initial 0 a minimum would never rise to positive readings.
void CheckHelper::addValue(float value)
{
    switch (kind) {
    case MINIMUM:
        if (value < minimumCheck.minValue)
            minimumCheck.minValue = value;
        break;
    case MAXIMUM:
        if (value > maximumCheck.maxValue)
            maximumCheck.maxValue = value;
        break;
    case TIGHTNESS:
        // Both follow the latest reading, not the largest difference seen.
        tightnessCheck.delta = std::fabs(value - tightnessCheck.startValue);
        // With a start of 300, a reading of 295 and a volume of 20, delta is 5 and expense is 5 *
        // 20 / 1000 = 0.1.
        tightnessCheck.expense = tightnessCheck.delta * tightnessCheck.volume / 1000;
        break;
    case VALUE:
        if (value < valueCheck.minValue)
            valueCheck.minValue = value;
        if (value > valueCheck.maxValue)
            valueCheck.maxValue = value;
        break;
    // Readings are dropped without an error when there is nothing to evaluate.
    case NONE:
        break;
    }
}

// For a tightness check only the last point shows in the result, so the list has to be in
// measuring order.
void CheckHelper::addValues(QList<Data*>& list)
{
    for (const Data* point : list)
        addValue(point->value());
}

bool CheckHelper::initializeCheck(const Start& start, Check* check, Test* test, const MissingTexts& texts,
                                  uchar& sensor)
{
    Device* device = check ? check->device() : nullptr;
    if (!device)
        return false;
    // A sample whose test is gone, or a line that is gone, finds no equipment.
    const quint32 lineId = test ? test->lineId() : 0;
    const Check::Parameters parameter = check->parameter();
    // The choice is made in a local, so the caller's sensor keeps its value when the check cannot
    // start.
    uchar chosen = 0;
    bool started = false;
    switch (device->type()) {
    case Device::CASE:
        started = initializeCase(start, parameter, chosen);
        break;
    case Device::OBJECT:
        started = initializeObject(start, parameter, test ? test->line() : nullptr, chosen);
        break;
    case Device::REGULATOR:
        started = initializeRegulator(start, parameter, lineId, device->id(), texts.regulator, chosen);
        break;
    case Device::LOCKER:
        started = initializeLocker(start, parameter, lineId, device->id(), texts.locker, chosen);
        break;
    case Device::DUMPER:
        started = initializeDumper(start, parameter, lineId, device->id(), texts.dumper, chosen);
        break;
    case Device::INPUT_VALVE:
    case Device::OUTPUT_VALVE:
        // Both valve types share one method; the type only decides whether an output sensor is
        // read.
        started =
            initializeValve(start, parameter, lineId, device->id(), device->type() == Device::OUTPUT_VALVE, chosen);
        break;
    default:
        started = none();
        break;
    }
    if (!started)
        return false;
    sensor = chosen;
    // For a band this changes nothing, as its extremes already hold the same reading.
    addValue(start.reading[chosen]);
    return true;
}

bool CheckHelper::initializeCase(const Start& start, Check::Parameters parameter, uchar& sensor)
{
    switch (parameter) {
    case Check::PARAMETER_0:
        return startTightness(start, false, inputVolume, false, sensor);
    case Check::PARAMETER_1:
        return startTightness(start, true, outputVolume, false, sensor);
    default:
        return none();
    }
}

// A missing line ends in NONE without equipmentMissing; only regulators, lockers and dumpers
// report a text.
bool CheckHelper::initializeObject(const Start& start, Check::Parameters parameter, ObjectLine* line, uchar& sensor)
{
    if (!line)
        return none();
    switch (parameter) {
    case Check::PARAMETER_0:
        return startBandAround(start, VALUE, line->inputPressure(), line->inputDeviation(), false, sensor);
    case Check::PARAMETER_1:
        return startBandAround(start, VALUE, line->outputPressure(), line->outputDeviation(), true, sensor);
    default:
        return none();
    }
}

bool CheckHelper::initializeRegulator(const Start& start, Check::Parameters parameter, quint32 lineId, quint32 deviceId,
                                      const QString& missingText, uchar& sensor)
{
    // The record is owned here and deleted on return, so the model is used only while the record
    // lives and just numbers go into the result groups.
    const std::unique_ptr<LineRegulator> row(LineRegulator::selectByLineDevice(lineId, deviceId, db));
    Regulator* model = row ? row->regulator() : nullptr;
    if (!model)
        return missing(missingText);
    // The nominal pressure comes from the line's record and the deviation from the model.
    // Parameters 0 and 1 share the same target and differ only in band width.
    switch (parameter) {
    case Check::PARAMETER_0:
        return startBandAround(start, VALUE, row->outPressure(), model->normalDeviation(), true, sensor);
    case Check::PARAMETER_1:
        return startBandAround(start, VALUE, row->outPressure(), model->deadDeviation(), true, sensor);
    case Check::PARAMETER_2:
        return startTightness(start, true, row->valveVolume(), false, sensor);
    default:
        return none();
    }
}

bool CheckHelper::initializeLocker(const Start& start, Check::Parameters parameter, quint32 lineId, quint32 deviceId,
                                   const QString& missingText, uchar& sensor)
{
    const std::unique_ptr<LineLocker> row(LineLocker::selectByLineDevice(lineId, deviceId, db));
    Locker* model = row ? row->locker() : nullptr;
    if (!model)
        return missing(missingText);
    // The lower pressure is judged by the smallest reading and the upper one by the largest, hence
    // MINIMUM and MAXIMUM.
    switch (parameter) {
    case Check::PARAMETER_0:
        return startBandAround(start, MINIMUM, row->loPressure(), model->loDeviation(), true, sensor);
    case Check::PARAMETER_1:
        return startBandAround(start, MAXIMUM, row->hiPressure(), model->hiDeviation(), true, sensor);
    case Check::PARAMETER_2:
        return startTightness(start, true, row->valveVolume(), false, sensor);
    case Check::PARAMETER_3:
        return startTightness(start, true, row->membraneVolume(), false, sensor);
    default:
        return none();
    }
}

bool CheckHelper::initializeDumper(const Start& start, Check::Parameters parameter, quint32 lineId, quint32 deviceId,
                                   const QString& missingText, uchar& sensor)
{
    const std::unique_ptr<LineDumper> row(LineDumper::selectByLineDevice(lineId, deviceId, db));
    Dumper* model = row ? row->dumper() : nullptr;
    if (!model)
        return missing(missingText);
    const float open = row->openPressure();
    switch (parameter) {
    case Check::PARAMETER_0:
        return startBandAround(start, MAXIMUM, open, model->openDeviation(), true, sensor);
    case Check::PARAMETER_1:
        // The closing side: from the closing deviation up to the opening band's upper edge.
        return startBand(start, MINIMUM, open, (model->closeDeviation() * open) / 100,
                         ((model->openDeviation() + 100) * open) / 100, true, sensor);
    case Check::PARAMETER_2:
        return startTightness(start, true, row->valveVolume(), false, sensor);
    default:
        return none();
    }
}

bool CheckHelper::initializeValve(const Start& start, Check::Parameters parameter, quint32 lineId, quint32 deviceId,
                                  bool output, uchar& sensor)
{
    const std::unique_ptr<LineValve> row(LineValve::selectByLineDevice(lineId, deviceId, db));
    // A valve without a record gives NONE silently, and no model is needed because only the volume
    // is used.
    if (!row)
        return none();
    switch (parameter) {
    case Check::PARAMETER_0:
    case Check::PARAMETER_1:
    case Check::PARAMETER_2:
        return startTightness(start, output, row->volume(), true, sensor);
    default:
        return none();
    }
}

bool CheckHelper::startTightness(const Start& start, bool output, float volume, bool valve, uchar& sensor)
{
    // Input checks read sensor 0. Output checks read sensor 2 while its own reading is below the
    // limit, otherwise sensor 1: with a limit of 100, a reading of 60 picks 2, while 100 or 120
    // picks 1.
    sensor = output && start.outputSensorsLimit > start.reading[2] ? 2 : output ? 1 : 0;
    float startValue = start.reading[sensor];
    if (valve && start.clampValveStart && startValue < 0)
        startValue = 0;
    const float accuracy = start.accuracy[sensor];
    // The values follow the field order of TightnessCheck. The limits surround the start value
    // after clamping: a start of 300 with an accuracy of 2 gives 298 to 302.
    tightnessCheck = {startValue, 0, startValue - accuracy, startValue + accuracy, 0, volume};
    kind = TIGHTNESS;
    return true;
}

bool CheckHelper::startBand(const Start& start, Kinds bandKind, float target, float loLimit, float hiLimit, bool output,
                            uchar& sensor)
{
    // Here the band's upper edge is compared, not the current reading, so sensor 2 is picked only
    // if the whole band lies below its limit. With a limit of 100, an edge of 99 picks 2 and an
    // edge of 100 picks 1.
    sensor = output && start.outputSensorsLimit > hiLimit ? 2 : output ? 1 : 0;
    const float reading = start.reading[sensor];
    switch (bandKind) {
    case MINIMUM:
        minimumCheck = {target, loLimit, hiLimit, reading};
        break;
    case MAXIMUM:
        maximumCheck = {target, loLimit, hiLimit, reading};
        break;
    // VALUE lands here and tracks both extremes, so they start from the same reading.
    default:
        valueCheck = {target, loLimit, hiLimit, reading, reading};
        break;
    }
    kind = bandKind;
    return true;
}

bool CheckHelper::startBandAround(const Start& start, Kinds bandKind, float target, float deviation, bool output,
                                  uchar& sensor)
{
    // A target of 300 with a deviation of 10 percent gives a tolerance of 30 and limits of 270 and
    // 330.
    const float tolerance = (target * deviation) / 100;
    return startBand(start, bandKind, target, target - tolerance, target + tolerance, output, sensor);
}

bool CheckHelper::none()
{
    // Clearing the kind keeps addValue from updating the group of an earlier check, whose numbers
    // remain in place.
    kind = NONE;
    return false;
}

bool CheckHelper::missing(const QString& text)
{
    // A directly connected slot runs before none(), so it still sees the previous kind.
    emit equipmentMissing(text);
    return none();
}
