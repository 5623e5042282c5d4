/*
 * Takes the sensor settings once at construction and hands them, with three current readings, to
 * the base class's initializeCheck, which sets up the evaluation.
 */
#include "checkinformation.h"

#include "database/settings.h"

CheckInformation::CheckInformation(SafeSqlDatabase* db, Settings* settings)
    : CheckHelper(db, settings)
{
    if (!settings)
        return;
    // Copied only here, so a setting changed later does not reach an existing object.
    for (uchar index = 0; index < 3; ++index)
        accuracy[index] = settings->sensorAccuracy(index);
    outputSensorsLimit = settings->outputSensorsLimit();
}

bool CheckInformation::initialize(Test* test, Check* check, const float* readings)
{
    // A non-null array must hold at least three values, as indices 0 to 2 are all read below.
    if (!readings)
        return false;
    const Start start{
        {readings[0], readings[1], readings[2]}, {accuracy[0], accuracy[1], accuracy[2]}, outputSensorsLimit, true};
    // Shown as they are: the run's own messages follow.
    const MissingTexts texts{QStringLiteral("Regulator connected to line not found"),
                             QStringLiteral("Locker connected to line not found"),
                             QStringLiteral("Dumper connected to line not found")};
    return initializeCheck(start, check, test, texts, sensor);
}
