#pragma once

#include "checkhelper.h"

class Sample;

/// The evaluation of a stored check (a sample): the same limits as a live check, derived from the
/// sample's accuracy and the first stored value.
class CheckValidator : public CheckHelper
{
public:
    /// The volumes come from `settings` (0 without settings).
    CheckValidator(SafeSqlDatabase* db, Settings* settings);

    /// Sets kind, limits and start values for the sample's check of its test, with `first` (the
    /// first stored value) standing for every sensor's reading, then folds `first` in. False when
    /// there is nothing to evaluate or a needed record is missing.
    bool initialize(Sample* sample, float first);

    /// kPa: the accuracy of the sensor the run used; 0 for a question.
    float accuracy = 0;
};
