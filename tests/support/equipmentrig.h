#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class QSignalSpy;
class Sample;

/// A local database for the evaluation and verdict tests: one template whose devices cover every
/// device type, a checks row for every (device, parameter 0..4), a line with every piece of
/// equipment and its catalogue models, a line without equipment, and tests on them.
namespace rig {

// Template devices, by type.
enum DeviceId : unsigned {
    KitDevice = 1,
    LineDevice = 2,
    RegulatorDevice = 3,
    LockerDevice = 4,
    DumperDevice = 5,
    InputValveDevice = 6,
    OutputValveDevice = 7,
    QuestionDevice = 8,
    UnknownTypeDevice = 9,        // type 8
    ModelessRegulatorDevice = 10, // its line row names a regulator model that does not exist
    MissingDevice = 50,           // no devices row
};

// Tests.
enum TestId : unsigned {
    EquippedTest = 1, // line 1: output 2.0 kPa ± 10 %, every piece of equipment
    BareTest = 2,     // line 2: output 300 kPa ± 10 %, no equipment rows
    LinelessTest = 3, // a line that does not exist
};

/// The settings in force: SENSOR1_ACCURACY and OUTPUT_VOLUME differ from the seed values so that
/// each sensor's accuracy and each volume can be told apart.
const float accuracy0 = 3.0f;
const float accuracy1 = 2.0f;
const float accuracy2 = 0.03f;
const float inputVolume = 0.2f;
const float outputVolume = 0.5f;
const float outputSensorsLimit = 8.1f;

/// The checks row of a device and parameter.
inline unsigned checkId(unsigned device, unsigned parameter)
{
    return device * 10 + parameter;
}

/// A fresh installed local database holding the rig, the main connection on it.
bool install();

/// The texts an error-band spy received, in order.
QStringList errorTexts(const QSignalSpy& spy);

/// Empties the samples, data and responses tables.
bool clearResults();
/// Stores a sample of a check of a test and reads it back (remembering the main connection).
std::unique_ptr<Sample> storedSample(unsigned test, unsigned check, float accuracy);
/// Stores `values` as the data points of a check of a test, one batch per call.
bool storePoints(unsigned test, unsigned check, const QList<float>& values);

} // namespace rig
