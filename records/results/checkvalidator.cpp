#include "checkvalidator.h"

#include "records/results/sample.h"

CheckValidator::CheckValidator(SafeSqlDatabase* db, Settings* settings)
    : CheckHelper(db, settings)
{
}

bool CheckValidator::initialize(Sample* sample, float first)
{
    if (!sample)
        return false;
    accuracy = sample->accuracy();
    // Every sensor reads the first stored value, so whichever output sensor the table picks, the
    // start and band are the same; the stored value is already 0 where the reading was negative.
    const Start start{{first, first, first}, {accuracy, accuracy, accuracy}, 0, false};
    const MissingTexts texts{QObject::tr("Regulator not found"), QObject::tr("Locker not found"),
                             QObject::tr("Dumper not found")};
    uchar sensor = 0;
    return initializeCheck(start, sample->check(), sample->test(), texts, sensor);
}
