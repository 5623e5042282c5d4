/*
 * Stores the record of each finished check in the samples table and works out whether the check
 * passed. The verdict itself is not stored: ok() loads the check, its device and the saved points,
 * feeds the points to a CheckValidator and lets passes() compare the figures that matter for the
 * device type and parameter. Question checks need just a stored response. Samples read through
 * parse carry their connection, which the lazy loaders and ok() depend on. selectUnsampled lists
 * checks that left results but no row, marked so that ok() rejects them.
 */
#include "sample.h"

#include "database/recordtable.h"
#include "database/schemaupgrade.h"
#include "records/results/checkvalidator.h"
#include "records/results/data.h"
#include "records/results/response.h"
#include "records/results/verdictcontext.h"

#include <memory>

namespace {

// The lost count is not among these columns, so the list insert leaves it to the column's default;
// the single insert below writes it.
const records::StatementTable<Sample> table(
    "samples", {QStringLiteral("test"), QStringLiteral("checkup"), QStringLiteral("accuracy"), QStringLiteral("crc")},
    [](Sample& s) { return sql::Row{s.testId(), s.checkId(), s.accuracy(), s.crc()}; });

bool tight(const CheckValidator& validator)
{
    // The limit is inclusive: with an accuracy of 0.5, a delta of 0.5 passes and 0.6 fails.
    return validator.accuracy >= validator.tightnessCheck.delta;
}

bool withinValueBand(const CheckValidator& validator)
{
    // Both extremes must lie inside the limits, ends included: for limits 2 to 3, readings from 2
    // to 3 pass, while a maximum of 3.1 fails.
    const CheckHelper::ValueCheck& band = validator.valueCheck;
    return band.minValue >= band.loLimit && band.maxValue <= band.hiLimit;
}

/// The verdict of a measured check of device type `type` and parameter `parameter`; `ready` when
/// points were stored and the validator initialised. The group compared follows the type and
/// parameter, not the validator's kind. A comparison with a NaN is false, so the sample fails.
bool passes(quint32 type, quint32 parameter, bool ready, const CheckValidator& validator)
{
    const CheckHelper::MinimumCheck& minimum = validator.minimumCheck;
    const CheckHelper::MaximumCheck& maximum = validator.maximumCheck;
    // Parameters without a criterion pass through the "parameter > n" terms, and device types not
    // listed pass too. For a LOCKER, parameter 0 checks the minimum, 1 the maximum, 2 and 3 the
    // tightness, and 4 passes even with no points.
    switch (type) {
    case Device::CASE:
        // The kit's own tightness passes without stored points: delta 0 then.
        return parameter > 1 || tight(validator);
    case Device::OBJECT:
        return parameter > 1 || (ready && withinValueBand(validator));
    case Device::REGULATOR:
        if (parameter <= 1)
            return ready && withinValueBand(validator);
        return parameter > 2 || (ready && tight(validator));
    case Device::LOCKER:
        if (parameter == 0)
            return ready && minimum.loLimit <= minimum.minValue && minimum.minValue <= minimum.hiLimit;
        if (parameter == 1)
            return ready && maximum.loLimit <= maximum.maxValue && maximum.maxValue <= maximum.hiLimit;
        return parameter > 3 || (ready && tight(validator));
    case Device::DUMPER:
        if (parameter == 0)
            return ready && maximum.loLimit <= maximum.maxValue && maximum.maxValue <= maximum.hiLimit;
        // Only the lower limit is compared here, unlike the LOCKER's minimum, which is bounded on
        // both sides.
        if (parameter == 1)
            return ready && minimum.minValue >= minimum.loLimit;
        return parameter > 2 || (ready && tight(validator));
    case Device::INPUT_VALVE:
    case Device::OUTPUT_VALVE:
        return parameter > 2 || (ready && tight(validator));
    default:
        return true;
    }
}

} // namespace

Sample::Sample(quint32 testId, quint32 checkId, float accuracy, quint32 crc, QObject* parent)
    : QObject(parent)
    , m_testId(testId)
    , m_checkId(checkId)
    , m_accuracy(accuracy)
    , m_crc(crc)
{
}

void Sample::changeTestId(quint32 testId)
{
    m_testId = testId;
    // The cached test belongs to the old id. Deleting it also invalidates pointers that test()
    // returned earlier. The check stays cached, as its id does not change.
    delete m_test;
    m_test = nullptr;
}

Check* Sample::check()
{
    if (!m_check && m_connection)
        m_check = Check::selectById(m_checkId, m_connection, this);
    return m_check;
}

Test* Sample::test()
{
    if (!m_test && m_connection)
        m_test = Test::selectById(m_testId, m_connection, this);
    return m_test;
}

bool Sample::ok()
{
    // What the verdict would read is incomplete without the sample: never a pass.
    if (!m_recorded || m_lost > 0)
        return false;
    // A sample built in memory ends here as a failure, because check() has no connection to load
    // from. Past this point m_connection is set.
    Check* check = this->check();
    Device* device = check ? check->device() : nullptr;
    if (!device)
        return false;
    const quint32 type = device->type();
    const quint32 parameter = check->parameter();
    if (type == Device::QUESTION) {
        if (parameter != 0)
            return true;
        const std::unique_ptr<Response> response(Response::selectByTestCheck(m_testId, m_checkId, m_connection));
        return response != nullptr;
    }

    // Points that cannot be read are not "no points": the kit's own tightness would pass on none.
    records::OwnedList<Data> points;
    if (!Data::selectByTestCheck(m_testId, m_checkId, points.items, m_connection))
        return false;
    VerdictContext* context = VerdictContext::current();
    CheckValidator validator(m_connection, context ? context->settings() : nullptr);
    // Connected before initialize and addValues run, so that a signal raised by either one reaches
    // the context.
    if (context)
        QObject::connect(&validator, &CheckHelper::equipmentMissing, context, &VerdictContext::equipmentMissing);
    // With no points the validator starts from 0; ready then keeps that 0 from counting as a
    // measurement, except for a CASE, whose branch ignores ready.
    const float first = points.items.isEmpty() ? 0 : points.items.first()->value();
    const bool initialized = validator.initialize(this, first);
    validator.addValues(points.items);
    const bool ready = initialized && !points.items.isEmpty();
    return passes(type, parameter, ready, validator);
}

Sample* Sample::parse(QSqlQuery query, SafeSqlDatabase* db, QObject* parent)
{
    Sample* sample = new Sample(query.value(QStringLiteral("test")).toUInt(),
                                query.value(QStringLiteral("checkup")).toUInt(),
                                query.value(QStringLiteral("accuracy")).toFloat(),
                                query.value(QStringLiteral("crc")).toUInt(), parent);
    // A result set without this column, such as the one from selectUnsampled, gives an invalid
    // variant and so 0.
    sample->m_lost = query.value(QStringLiteral("lost")).toUInt();
    sample->m_connection = db;
    return sample;
}

bool Sample::insert(Sample& sample, SafeSqlDatabase* db)
{
    return table.execute(
        QStringLiteral("INSERT INTO samples(test, checkup, accuracy, crc, lost) "
                       "VALUES (:test, :checkup, :accuracy, :crc, :lost);"),
        {{QStringLiteral(":test"), sample.m_testId},
         {QStringLiteral(":checkup"), sample.m_checkId},
         {QStringLiteral(":accuracy"), sample.m_accuracy},
         {QStringLiteral(":crc"), sample.m_crc},
         {QStringLiteral(":lost"), sample.m_lost}},
        db);
}

bool Sample::insertMissing(Sample& sample, SafeSqlDatabase* db)
{
    // The accuracy is not part of the match, so a row that differs in it alone counts as already
    // stored. If the probe fails, nothing is inserted and the result is false.
    bool found = false;
    const bool read = records::run(
        db,
        QStringLiteral("SELECT 1 FROM samples WHERE test=:test AND checkup=:checkup AND crc=:crc AND lost=:lost LIMIT 1;"),
        {{QStringLiteral(":test"), sample.m_testId},
         {QStringLiteral(":checkup"), sample.m_checkId},
         {QStringLiteral(":crc"), sample.m_crc},
         {QStringLiteral(":lost"), sample.m_lost}},
        records::Failures::Silent, [&](QSqlQuery& query) { found = query.next(); });
    return read && (found || insert(sample, db));
}

bool Sample::addLostColumn()
{
    return schemaupgrade::samplesLostColumn();
}

bool Sample::insert(QList<Sample*>& list, SafeSqlDatabase* db)
{
    return table.insert(list, db);
}

bool Sample::selectByTest(quint32 testId, QList<Sample*>& list, SafeSqlDatabase* db, QObject* parent)
{
    return table.selectList(QStringLiteral("SELECT * FROM samples WHERE test=:test AND checkup>=0;"),
                            {{QStringLiteral(":test"), testId}}, list, db, parent);
}

// A check with both points and a response comes out once, as UNION drops duplicates. With points
// for checks 4 and 7, a response for 9 and a sample for 4, the list is 7, 9. The zero columns
// supply the accuracy and crc that parse reads by name.
bool Sample::selectUnsampled(quint32 testId, QList<Sample*>& list, SafeSqlDatabase* db, QObject* parent)
{
    // NOT EXISTS rather than NOT IN over a derived table: the server answers the latter wrongly
    // as a prepared statement (no rows).
    const bool read = table.selectList(
        QStringLiteral(
            "SELECT DISTINCT data.test AS test, data.checkup AS checkup, 0 AS accuracy, 0 AS crc FROM data "
            "WHERE data.test=:dataTest AND NOT EXISTS (SELECT 1 FROM samples "
            "WHERE samples.test=data.test AND samples.checkup=data.checkup) "
            "UNION SELECT DISTINCT responses.test, responses.checkup, 0, 0 FROM responses "
            "WHERE responses.test=:responseTest AND responses.checkup>=0 AND NOT EXISTS (SELECT 1 FROM samples "
            "WHERE samples.test=responses.test AND samples.checkup=responses.checkup) "
            "ORDER BY checkup;"),
        {{QStringLiteral(":dataTest"), testId}, {QStringLiteral(":responseTest"), testId}}, list, db, parent);
    // Marks the whole list, not just what this call added, so the caller should not pass one that
    // already holds recorded samples.
    for (Sample* sample : list)
        sample->m_recorded = false;
    return read;
}

bool Sample::deleteByTest(quint32 testId, SafeSqlDatabase* db)
{
    return table.execute(QStringLiteral("DELETE FROM samples WHERE test=:test;"), {{QStringLiteral(":test"), testId}},
                         db);
}

bool Sample::deleteByTestAndCheckUp(quint32 testId, quint32 checkId, SafeSqlDatabase* db)
{
    return table.execute(QStringLiteral("DELETE FROM samples WHERE test=:test AND checkup=:checkup;"),
                         {{QStringLiteral(":test"), testId}, {QStringLiteral(":checkup"), checkId}}, db);
}
