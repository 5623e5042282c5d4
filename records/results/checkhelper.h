#pragma once

#include "records/algorithm/check.h"

#include <QList>
#include <QObject>
#include <QString>

class Data;
class ObjectLine;
class SafeSqlDatabase;
class Settings;
class Test;

/// The evaluation state of one check: its kind, limits and target, the measured extremes, the
/// tightness difference and expense, and how each new reading changes them. The live and replayed
/// checks (CheckInformation) and the stored ones (CheckValidator) derive their limits from one
/// table of device types and parameters, kept here.
class CheckHelper : public QObject
{
    Q_OBJECT
public:
    enum Kinds : unsigned { NONE = 0, MINIMUM = 1, MAXIMUM = 2, TIGHTNESS = 3, VALUE = 4 };

    // Pressures, limits, extremes, start values and delta in kPa; volumes and expense in dm³.
    struct MinimumCheck {
        float targetValue;
        float loLimit;
        float hiLimit;
        float minValue;
    };
    struct MaximumCheck {
        float targetValue;
        float loLimit;
        float hiLimit;
        float maxValue;
    };
    struct TightnessCheck {
        float startValue;
        float delta;
        float loLimit;
        float hiLimit;
        float expense;
        float volume;
    };
    struct ValueCheck {
        float targetValue;
        float loLimit;
        float hiLimit;
        float minValue;
        float maxValue;
    };

    /// Reads the input and output volumes from `settings` (0 without settings).
    CheckHelper(SafeSqlDatabase* db, Settings* settings);

    /// Folds one reading into the results of the current kind.
    void addValue(float value);
    /// addValue with the value of each point, in list order.
    void addValues(QList<Data*>& list);

    /// Where the line's equipment records are looked up.
    SafeSqlDatabase* db;
    Kinds kind = NONE;
    /// Only the group of the current kind is meaningful; the others keep what they held.
    MinimumCheck minimumCheck{};
    MaximumCheck maximumCheck{};
    TightnessCheck tightnessCheck{};
    ValueCheck valueCheck{};
    float inputVolume = 0;
    float outputVolume = 0;

protected:
    /// What an evaluation starts from: a reading and an accuracy per sensor. A stored check gives
    /// its first value and its accuracy for all three, so the sensor choice does not matter there.
    struct Start {
        float reading[3];
        float accuracy[3];
        float outputSensorsLimit;
        /// Whether a valve tightness check starts from 0 when its reading is negative.
        bool clampValveStart;
    };
    /// The texts shown when the line's regulator, locker or dumper (or its model) is missing.
    struct MissingTexts {
        QString regulator;
        QString locker;
        QString dumper;
    };

    /// Sets kind, limits and start values for `check` of `test`'s line from the table of device
    /// types and parameters, then folds in the chosen sensor's reading, and gives that sensor.
    /// False when there is nothing to evaluate or a needed record is missing (kind NONE); a
    /// check without a device gives false and changes nothing.
    bool initializeCheck(const Start& start, Check* check, Test* test, const MissingTexts& texts, uchar& sensor);

private:
    bool initializeCase(const Start& start, Check::Parameters parameter, uchar& sensor);
    bool initializeObject(const Start& start, Check::Parameters parameter, ObjectLine* line, uchar& sensor);
    bool initializeRegulator(const Start& start, Check::Parameters parameter, quint32 lineId, quint32 deviceId,
                             const QString& missingText, uchar& sensor);
    bool initializeLocker(const Start& start, Check::Parameters parameter, quint32 lineId, quint32 deviceId,
                          const QString& missingText, uchar& sensor);
    bool initializeDumper(const Start& start, Check::Parameters parameter, quint32 lineId, quint32 deviceId,
                          const QString& missingText, uchar& sensor);
    bool initializeValve(const Start& start, Check::Parameters parameter, quint32 lineId, quint32 deviceId, bool output,
                         uchar& sensor);

    /// A tightness check from the chosen sensor's reading, within ∓ that sensor's accuracy.
    bool startTightness(const Start& start, bool output, float volume, bool valve, uchar& sensor);
    /// A MINIMUM, MAXIMUM or VALUE check with these limits, its extremes at the chosen sensor's reading.
    bool startBand(const Start& start, Kinds bandKind, float target, float loLimit, float hiLimit, bool output,
                   uchar& sensor);
    /// startBand with the limits target ∓ deviation percent of target.
    bool startBandAround(const Start& start, Kinds bandKind, float target, float deviation, bool output, uchar& sensor);
    /// Nothing to evaluate: kind NONE, false.
    bool none();
    /// Reports `text` through equipmentMissing; kind NONE, false.
    bool missing(const QString& text);

signals:
    /// The line's regulator, locker or dumper (or its model) that the check needs is not there;
    /// the text is meant for the error band.
    void equipmentMissing(const QString& text);
};
