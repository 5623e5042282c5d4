#pragma once

#include "records/results/checkhelper.h"

class Check;
class Test;

/// The evaluation of a live or replayed check: limits from the line, its equipment and the
/// catalogue, start values from the kit's current readings, and the sensor whose readings count.
class CheckInformation : public CheckHelper
{
public:
    /// Reads the sensors' accuracies, the output-sensors limit and the volumes once, from
    /// `settings` (0 without settings).
    CheckInformation(SafeSqlDatabase* db, Settings* settings);

    /// Sets kind, limits, start values and sensor for `check` of `test` from `readings` (one per
    /// sensor), then folds in the chosen sensor's reading. False when there is nothing to
    /// evaluate or a needed record is missing (the missing equipment is shown in the error band).
    bool initialize(Test* test, Check* check, const float* readings);

    /// kPa, per sensor.
    float accuracy[3] = {0, 0, 0};
    /// kPa: an output check below it uses the fine sensor 2.
    float outputSensorsLimit = 0;
    /// 0, 1 or 2: the sensor whose readings the check uses.
    uchar sensor = 0;
};
