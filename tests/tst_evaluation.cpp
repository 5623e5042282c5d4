// Check evaluation against real line, equipment and catalogue records on the private MariaDB
// server: the limits, start values and sensor of every device type and parameter for a live check
// and for a stored one, how readings fold in, and the missing-equipment texts of the error band.
#include "app/app.h"
#include "database/safesqldatabase.h"
#include "database/settings.h"
#include "diagnostic/checkinformation.h"
#include "records/algorithm/check.h"
#include "records/results/checkvalidator.h"
#include "records/results/data.h"
#include "records/results/sample.h"
#include "records/results/test.h"
#include "support/equipmentrig.h"

#include <QSignalSpy>
#include <QtTest>
#include <cmath>
#include <memory>

namespace {

using Kinds = CheckHelper::Kinds;
// One reading per sensor, indexed by sensor number. The three values differ, so the start value or
// extreme in a group shows which sensor it came from: 500 for sensor 0, 2.5 for sensor 1, 1.9 for
// sensor 2.
const QVector<float> liveReadings{500.0f, 2.5f, 1.9f};

/// The fields of the current kind's group, in declared order; empty for NONE.
QVector<float> groupOf(const CheckHelper& helper)
{
    // The order of the fields in each case is the order in which the data tables below write their
    // expected groups; the two have to change together.
    switch (helper.kind) {
    case CheckHelper::MINIMUM: {
        const auto& g = helper.minimumCheck;
        return {g.targetValue, g.loLimit, g.hiLimit, g.minValue};
    }
    case CheckHelper::MAXIMUM: {
        const auto& g = helper.maximumCheck;
        return {g.targetValue, g.loLimit, g.hiLimit, g.maxValue};
    }
    case CheckHelper::TIGHTNESS: {
        const auto& g = helper.tightnessCheck;
        return {g.startValue, g.delta, g.loLimit, g.hiLimit, g.expense, g.volume};
    }
    case CheckHelper::VALUE: {
        const auto& g = helper.valueCheck;
        return {g.targetValue, g.loLimit, g.hiLimit, g.minValue, g.maxValue};
    }
    default:
        return {};
    }
}

/// Every group, whatever the kind.
QVector<float> allGroups(const CheckHelper& helper)
{
    // The groups are separate members, so those of other kinds can be read too, and a value
    // written into the wrong group shows up. The result has 4 + 4 + 6 + 5 = 19 entries.
    const auto& n = helper.minimumCheck;
    const auto& x = helper.maximumCheck;
    const auto& t = helper.tightnessCheck;
    const auto& v = helper.valueCheck;
    return {n.targetValue, n.loLimit,    n.hiLimit, n.minValue, x.targetValue, x.loLimit, x.hiLimit,
            x.maxValue,    t.startValue, t.delta,   t.loLimit,  t.hiLimit,     t.expense, t.volume,
            v.targetValue, v.loLimit,    v.hiLimit, v.minValue, v.maxValue};
}

// Compares two groups field by field with a small tolerance, because the limits are computed in
// float and rarely hit the written decimals exactly.
bool near(const QVector<float>& actual, const QVector<float>& expected)
{
    // Groups of different kinds can differ in length. This check comes first because at() must not
    // be called past the end, and it also makes an empty group equal only to another empty one.
    if (actual.size() != expected.size())
        return false;
    for (int i = 0; i < actual.size(); ++i) {
        // The tolerance is relative for values above 1 and absolute below: 0.005 for an expected
        // 500, but 0.00001 for an expected expense of 0.0055. Without the lower bound of 1, an
        // expected 0 would allow no deviation at all.
        if (std::fabs(actual.at(i) - expected.at(i)) > 1e-5f * std::max(1.0f, std::fabs(expected.at(i))))
            return false;
    }
    return true;
}

// Nine significant digits are enough to tell any two different floats apart, so a failure message
// does not show two equal-looking numbers.
QString text(const QVector<float>& values)
{
    QStringList parts;
    for (const float value : values)
        parts << QString::number(double(value), 'g', 9);
    return parts.join(QStringLiteral(", "));
}

// A macro and not a function, because QVERIFY2 returns from the function it stands in: this way a
// mismatch ends the test method itself and is reported at its line. Both arguments occur twice in
// the expansion, so they should have no side effects.
#define COMPARE_GROUP(actual, expected)                                                                                \
    QVERIFY2(near(actual, expected),                                                                                   \
             qPrintable(QStringLiteral("got {%1}, expected {%2}").arg(text(actual), text(expected))))

// Translates a device and parameter of the rig into the check's id and loads that check. The
// record gets no parent, so the unique_ptr owns it; it is empty when nothing was loaded, and
// callers verify it before use.
std::unique_ptr<Check> loadCheck(unsigned device, unsigned parameter)
{
    return std::unique_ptr<Check>(Check::selectById(rig::checkId(device, parameter), SafeSqlDatabase::_main_db));
}

// Loads a test under the same terms as loadCheck: the caller owns it and has to verify it.
std::unique_ptr<Test> loadTest(unsigned id)
{
    return std::unique_ptr<Test>(Test::selectById(id, SafeSqlDatabase::_main_db));
}

} // namespace

// Qt Test calls initTestCase once before everything else, init before each test function and each
// data row, and cleanupTestCase once at the end. The rig and the App instance are shared by the
// tests in between, so a test that changes a setting has to put it back.
class TestEvaluation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void settingsReadAtConstruction();
    void liveLimits_data();
    void liveLimits();
    void checkWithoutDeviceChangesNothing();
    void folding_data();
    void folding();
    void storedLimits_data();
    void storedLimits();
    void withoutSettings();
};

void TestEvaluation::initTestCase()
{
    // The rig comes before the App, whose settings are expected to give the rig's values. If a
    // check in initTestCase fails, Qt Test runs none of the tests.
    QVERIFY(rig::install());
    App::create(nullptr, QStringLiteral("v1.1.1"), nullptr);
    QVERIFY(App::m_app);
}

void TestEvaluation::cleanupTestCase()
{
    App::destroy();
}

void TestEvaluation::init()
{
    // Runs before each data row too, so the sample stored by one row of storedLimits does not
    // carry over into the next.
    QVERIFY(rig::clearResults());
}

void TestEvaluation::settingsReadAtConstruction()
{
    // Built before the settings change further down, and kept to show afterwards that it still has
    // the old limit.
    CheckInformation info(SafeSqlDatabase::_main_db, App::m_app->settings());
    QCOMPARE(info.db, SafeSqlDatabase::_main_db);
    QCOMPARE(info.kind, CheckHelper::NONE);
    // 19 is the number of fields allGroups collects, so no group holds a value before the first
    // initialise.
    QCOMPARE(allGroups(info), QVector<float>(19, 0.0f));
    QCOMPARE(info.accuracy[0], rig::accuracy0);
    QCOMPARE(info.accuracy[1], rig::accuracy1);
    QCOMPARE(info.accuracy[2], rig::accuracy2);
    QCOMPARE(info.outputSensorsLimit, rig::outputSensorsLimit);
    QCOMPARE(info.inputVolume, rig::inputVolume);
    QCOMPARE(info.outputVolume, rig::outputVolume);
    QCOMPARE(info.sensor, uchar(0));

    // A change of the settings reaches the next evaluation object, not the one that exists.
    App::m_app->settings()->saveOutputSensorsLimit(6.0f);
    App::m_app->settings()->saveOutputVolume(0.75f);
    // Both objects are built while the changed values are in force. They cover the two evaluation
    // classes, the one for live checks and the one for stored checks.
    CheckValidator validator(SafeSqlDatabase::_main_db, App::m_app->settings());
    CheckInformation later(SafeSqlDatabase::_main_db, App::m_app->settings());
    // The settings are restored before anything is compared. A failing QCOMPARE returns at once,
    // and later tests would then run with a limit of 6 and a volume of 0.75.
    App::m_app->settings()->saveOutputSensorsLimit(rig::outputSensorsLimit);
    App::m_app->settings()->saveOutputVolume(rig::outputVolume);
    QCOMPARE(info.outputSensorsLimit, rig::outputSensorsLimit);
    QCOMPARE(later.outputSensorsLimit, 6.0f);
    QCOMPARE(validator.outputVolume, 0.75f);
    // The input volume was not changed, so it has to come through with the rig's value beside the
    // new output volume.
    QCOMPARE(validator.inputVolume, rig::inputVolume);
}

void TestEvaluation::liveLimits_data()
{
    // Selects the line under test: the equipped test has a device record for each device type, the
    // bare one lacks them, and the lineless one names a line that does not exist.
    QTest::addColumn<unsigned>("test");
    QTest::addColumn<unsigned>("device");
    QTest::addColumn<unsigned>("parameter");
    // For a tightness check the chosen reading becomes the start value, but not below 0. With -1
    // on sensor 0 the start is 0, the delta is the distance 1, and the expense for a volume of 5.5
    // is 1 * 5.5 / 1000 = 0.0055.
    QTest::addColumn<QVector<float>>("readings");
    // Decides between sensors 1 and 2 on the output side. A tightness check compares the fine
    // reading: 1.9 selects sensor 2, 8.1 selects sensor 1. A band check compares its upper limit:
    // 2.2 selects sensor 2 under the usual limit, but sensor 1 when the limit is 2.2 as well,
    // since it has to lie strictly below.
    QTest::addColumn<float>("limit");
    // When this is false, the row also expects kind 0 and an empty group; its sensor value is then
    // only a filler that the test does not check.
    QTest::addColumn<bool>("initialized");
    // Written as a plain number: 0 nothing to evaluate, 1 minimum, 2 maximum, 3 tightness, 4 value
    // with both extremes.
    QTest::addColumn<unsigned>("kind");
    QTest::addColumn<unsigned>("sensor");
    // A tightness band is the start value plus and minus the sensor's accuracy: 500 ± 3 for sensor
    // 0, 2.5 ± 2 for sensor 1, 1.9 ± 0.03 for sensor 2. Other bands are a percentage of the
    // target: 300 ± 5 % gives 285 to 315, and 5 ± 15 % gives 4.25 to 5.75. Their extremes begin at
    // the chosen sensor's reading.
    QTest::addColumn<QVector<float>>("group");
    // The texts sent with equipmentMissing, in order. An empty list is an expectation too: the
    // check must then fail or succeed silently.
    QTest::addColumn<QStringList>("errors");

    const unsigned equipped = rig::EquippedTest;
    const unsigned bare = rig::BareTest;
    const QVector<float> r = liveReadings;
    const float L = rig::outputSensorsLimit;
    const QStringList none;
    // Returns a pointer because a lambda with a deduced return type drops the reference that
    // newRow gives and would try to copy the row. The rows below dereference it to stream their
    // values.
    auto row = [](const char* name) { return &QTest::newRow(name); };

    // Devices (rig::DeviceId): 1 kit, 2 line, 3 regulator, 4 locker, 5 dumper, 6 input valve, 7 output valve,
    // 8 question, 9 type 8, 10 regulator without model.
    // Tightness groups: start, delta, lo, hi, expense, volume. Bands: target, lo, hi, extremes.
    *row("kit, input sensor") << equipped << 1u << 0u << r << L << true << 3u << 0u
                              << QVector<float>{500, 0, 497, 503, 0, 0.2f} << none;
    *row("kit, output: fine sensor below the limit")
        << equipped << 1u << 1u << r << L << true << 3u << 2u << QVector<float>{1.9f, 0, 1.87f, 1.93f, 0, 0.5f} << none;
    *row("kit, output: fine sensor at the limit uses sensor 1")
        << equipped << 1u << 1u << QVector<float>{500, 2.5f, 8.1f} << L << true << 3u << 1u
        << QVector<float>{2.5f, 0, 0.5f, 4.5f, 0, 0.5f} << none;
    *row("kit, parameter 2") << equipped << 1u << 2u << r << L << false << 0u << 0u << QVector<float>{} << none;

    *row("line input") << equipped << 2u << 0u << r << L << true << 4u << 0u << QVector<float>{300, 285, 315, 500, 500}
                       << none;
    *row("line output 2.0 kPa ±10 %: fine sensor")
        << equipped << 2u << 1u << r << L << true << 4u << 2u << QVector<float>{2, 1.8f, 2.2f, 1.9f, 1.9f} << none;
    *row("line output 300 kPa: sensor 1")
        << bare << 2u << 1u << r << L << true << 4u << 1u << QVector<float>{300, 270, 330, 2.5f, 2.5f} << none;
    *row("line output, limit equal to hiLimit: sensor 1")
        << equipped << 2u << 1u << r << 2.2f << true << 4u << 1u << QVector<float>{2, 1.8f, 2.2f, 2.5f, 2.5f} << none;
    *row("line that does not exist") << unsigned(rig::LinelessTest) << 2u << 0u << r << L << false << 0u << 0u
                                     << QVector<float>{} << none;
    *row("line, parameter 2") << equipped << 2u << 2u << r << L << false << 0u << 0u << QVector<float>{} << none;

    *row("regulator, normal band") << equipped << 3u << 0u << r << L << true << 4u << 2u
                                   << QVector<float>{2, 1.8f, 2.2f, 1.9f, 1.9f} << none;
    *row("regulator, dead band") << equipped << 3u << 1u << r << L << true << 4u << 2u
                                 << QVector<float>{2, 1.6f, 2.4f, 1.9f, 1.9f} << none;
    *row("regulator, tightness") << equipped << 3u << 2u << r << L << true << 3u << 2u
                                 << QVector<float>{1.9f, 0, 1.87f, 1.93f, 0, 1.5f} << none;
    *row("regulator, parameter 3") << equipped << 3u << 3u << r << L << false << 0u << 0u << QVector<float>{} << none;
    // The same text is expected whether the line has no regulator or its regulator has no model.
    // An unknown parameter alone gives no message: parameter 3 on the equipped test fails
    // silently, whereas parameter 4 on the bare test reports the regulator.
    const QStringList regulator{QStringLiteral("Regulator connected to line not found")};
    *row("regulator missing on the line")
        << bare << 3u << 0u << r << L << false << 0u << 0u << QVector<float>{} << regulator;
    *row("regulator missing, before the parameter is looked at")
        << bare << 3u << 4u << r << L << false << 0u << 0u << QVector<float>{} << regulator;
    *row("regulator whose model is missing")
        << equipped << 10u << 0u << r << L << false << 0u << 0u << QVector<float>{} << regulator;

    *row("locker, minimum") << equipped << 4u << 0u << r << L << true << 1u << 2u
                            << QVector<float>{4.5f, 4.05f, 4.95f, 1.9f} << none;
    *row("locker, maximum") << equipped << 4u << 1u << r << L << true << 2u << 2u
                            << QVector<float>{3, 2.85f, 3.15f, 1.9f} << none;
    *row("locker, valve tightness") << equipped << 4u << 2u << r << L << true << 3u << 2u
                                    << QVector<float>{1.9f, 0, 1.87f, 1.93f, 0, 2.5f} << none;
    *row("locker, membrane tightness") << equipped << 4u << 3u << r << L << true << 3u << 2u
                                       << QVector<float>{1.9f, 0, 1.87f, 1.93f, 0, 3.5f} << none;
    *row("locker, parameter 4") << equipped << 4u << 4u << r << L << false << 0u << 0u << QVector<float>{} << none;
    *row("locker missing on the line") << bare << 4u << 0u << r << L << false << 0u << 0u << QVector<float>{}
                                       << QStringList{QStringLiteral("Locker connected to line not found")};

    *row("dumper, opening") << equipped << 5u << 0u << r << L << true << 2u << 2u
                            << QVector<float>{5, 4.25f, 5.75f, 1.9f} << none;
    *row("dumper, closing side: 80 % up to 115 %")
        << equipped << 5u << 1u << r << L << true << 1u << 2u << QVector<float>{5, 4.0f, 5.75f, 1.9f} << none;
    *row("dumper, tightness") << equipped << 5u << 2u << r << L << true << 3u << 2u
                              << QVector<float>{1.9f, 0, 1.87f, 1.93f, 0, 4.5f} << none;
    *row("dumper missing on the line") << bare << 5u << 2u << r << L << false << 0u << 0u << QVector<float>{}
                                       << QStringList{QStringLiteral("Dumper connected to line not found")};

    *row("input valve, parameter 0") << equipped << 6u << 0u << r << L << true << 3u << 0u
                                     << QVector<float>{500, 0, 497, 503, 0, 5.5f} << none;
    *row("input valve, parameter 2") << equipped << 6u << 2u << r << L << true << 3u << 0u
                                     << QVector<float>{500, 0, 497, 503, 0, 5.5f} << none;
    *row("input valve below 0 starts at 0") << equipped << 6u << 1u << QVector<float>{-1, 2.5f, 1.9f} << L << true << 3u
                                            << 0u << QVector<float>{0, 1, -3, 3, 1 * 5.5f / 1000, 5.5f} << none;
    *row("output valve") << equipped << 7u << 1u << r << L << true << 3u << 2u
                         << QVector<float>{1.9f, 0, 1.87f, 1.93f, 0, 6.5f} << none;
    *row("output valve below 0 starts at 0")
        << equipped << 7u << 0u << QVector<float>{500, -0.3f, -0.2f} << L << true << 3u << 2u
        << QVector<float>{0, 0.2f, -0.03f, 0.03f, 0.2f * 6.5f / 1000, 6.5f} << none;
    *row("valve, parameter 3") << equipped << 7u << 3u << r << L << false << 0u << 0u << QVector<float>{} << none;
    *row("valve missing on the line: no message")
        << bare << 6u << 0u << r << L << false << 0u << 0u << QVector<float>{} << none;

    *row("question") << equipped << 8u << 0u << r << L << false << 0u << 0u << QVector<float>{} << none;
    *row("device type 8") << equipped << 9u << 0u << r << L << false << 0u << 0u << QVector<float>{} << none;
}

void TestEvaluation::liveLimits()
{
    QFETCH(unsigned, test);
    QFETCH(unsigned, device);
    QFETCH(unsigned, parameter);
    QFETCH(QVector<float>, readings);
    QFETCH(float, limit);
    QFETCH(bool, initialized);
    QFETCH(unsigned, kind);
    QFETCH(unsigned, sensor);
    QFETCH(QVector<float>, group);
    QFETCH(QStringList, errors);

    const std::unique_ptr<Test> tested = loadTest(test);
    const std::unique_ptr<Check> check = loadCheck(device, parameter);
    // The kit's input check serves as the earlier check: it succeeds for any test here and leaves
    // kind 3 and sensor 0 behind.
    const std::unique_ptr<Check> kitCheck = loadCheck(rig::KitDevice, 0);
    QVERIFY(tested && check && kitCheck);

    CheckInformation info(SafeSqlDatabase::_main_db, App::m_app->settings());
    // Overrides the limit in this object only; the settings shared with the other tests stay as
    // they are.
    info.outputSensorsLimit = limit;
    // An earlier check leaves a kind behind: a failed initialise must not keep it.
    QVERIFY(info.initialize(tested.get(), kitCheck.get(), liveReadings.constData()));
    // Attached after the first initialise, so that it records only what the check under test
    // reports.
    QSignalSpy spy(&info, &CheckHelper::equipmentMissing);

    // The same object is initialised a second time, as happens when one evaluation object goes
    // through several checks.
    QCOMPARE(info.initialize(tested.get(), check.get(), readings.constData()), initialized);
    QCOMPARE(unsigned(info.kind), kind);
    // After a failed initialise only the kind is relied on, so the sensor is compared for
    // successful rows alone.
    if (initialized)
        QCOMPARE(unsigned(info.sensor), sensor);
    COMPARE_GROUP(groupOf(info), group);
    // The whole list is compared, so a message sent twice or one too many fails as well as a
    // missing one.
    QCOMPARE(rig::errorTexts(spy), errors);
}

// The counterpart to a failed initialise in liveLimits: there the kind goes back to none, whereas
// a null check or one without a device leaves the previous evaluation fully in place.
void TestEvaluation::checkWithoutDeviceChangesNothing()
{
    const std::unique_ptr<Test> tested = loadTest(rig::EquippedTest);
    // The check record itself exists, as the QVERIFY below requires; it is its device that cannot
    // be found.
    const std::unique_ptr<Check> deviceless(
        Check::selectById(rig::checkId(rig::MissingDevice, 0), SafeSqlDatabase::_main_db));
    const std::unique_ptr<Check> locker = loadCheck(rig::LockerDevice, 0);
    QVERIFY(tested && deviceless && locker);

    CheckInformation info(SafeSqlDatabase::_main_db, App::m_app->settings());
    // Leaves a minimum check on sensor 2 behind. Neither value is the initial one, so a reset
    // would be noticed.
    QVERIFY(info.initialize(tested.get(), locker.get(), liveReadings.constData()));
    // Taken over all groups, so a write into a group that does not belong to the minimum check is
    // found too.
    const QVector<float> before = allGroups(info);
    QSignalSpy spy(&info, &CheckHelper::equipmentMissing);

    QVERIFY(!info.initialize(tested.get(), deviceless.get(), liveReadings.constData()));
    QVERIFY(!info.initialize(tested.get(), nullptr, liveReadings.constData()));
    QCOMPARE(info.kind, CheckHelper::MINIMUM);
    QCOMPARE(info.sensor, uchar(2));
    QCOMPARE(allGroups(info), before);
    // A missing device is not reported as missing equipment.
    QCOMPARE(spy.count(), 0);
}

void TestEvaluation::folding_data()
{
    QTest::addColumn<unsigned>("device");
    QTest::addColumn<unsigned>("parameter");
    QTest::addColumn<QVector<float>>("values");
    QTest::addColumn<QVector<float>>("group");

    // The check starts from the live reading 500. A reading of 498.5 gives a delta of 1.5 and,
    // with the volume 0.2, an expense of 1.5 * 0.2 / 1000 = 0.0003. The limits stay where
    // initialise put them.
    QTest::newRow("tightness: delta and expense of the latest reading")
        << 1u << 0u << QVector<float>{498.5f} << QVector<float>{500, 1.5f, 497, 503, 1.5f * 0.2f / 1000, 0.2f};
    // Delta and expense are recomputed from each reading and do not keep their largest value:
    // 498.5 gives 1.5, then 500 brings both back to 0.
    QTest::newRow("tightness: back at the start, delta 0 again")
        << 1u << 0u << QVector<float>{498.5f, 500} << QVector<float>{500, 0, 497, 503, 0, 0.2f};
    // The delta is a distance without sign: 504 lies 4 above the start and gives 4. The larger
    // distance of 10 from the reading 490 before it is forgotten.
    QTest::newRow("tightness: above the start")
        << 1u << 0u << QVector<float>{490, 504} << QVector<float>{500, 4, 497, 503, 4 * 0.2f / 1000, 0.2f};
    // The minimum begins at the live reading 1.9, not at the first folded value: 2.5 leaves it,
    // 1.2 lowers it, and 1.5 leaves it again.
    QTest::newRow("minimum keeps the lowest")
        << 4u << 0u << QVector<float>{2.5f, 1.2f, 1.5f} << QVector<float>{4.5f, 4.05f, 4.95f, 1.2f};
    // The mirror case: from 1.9 the value 1.5 changes nothing, 3.3 raises the maximum, and 2.0
    // leaves it.
    QTest::newRow("maximum keeps the highest")
        << 4u << 1u << QVector<float>{1.5f, 3.3f, 2.0f} << QVector<float>{3, 2.85f, 3.15f, 3.3f};
    // Both extremes begin at the live reading 500. 480 lowers the minimum, 510 raises the maximum,
    // and 495 lies between them and changes neither.
    QTest::newRow("value keeps both extremes")
        << 2u << 0u << QVector<float>{480, 510, 495} << QVector<float>{300, 285, 315, 480, 510};
    QTest::newRow("nothing to evaluate ignores readings") << 8u << 0u << QVector<float>{1, 2} << QVector<float>{};
}

void TestEvaluation::folding()
{
    QFETCH(unsigned, device);
    QFETCH(unsigned, parameter);
    QFETCH(QVector<float>, values);
    QFETCH(QVector<float>, group);

    const std::unique_ptr<Test> tested = loadTest(rig::EquippedTest);
    const std::unique_ptr<Check> check = loadCheck(device, parameter);
    QVERIFY(tested && check);
    // The same values again as data records, for the overload that takes a list. They have the
    // test object as parent, so an early return does not leak them for good.
    QList<Data*> points;
    for (const float value : values)
        points << new Data(rig::EquippedTest, check->id(), value, 0, this);

    // Two objects with the same start, one fed value by value and one with the whole list, to show
    // that both ways end in the same state.
    CheckInformation oneByOne(SafeSqlDatabase::_main_db, App::m_app->settings());
    CheckInformation asList(SafeSqlDatabase::_main_db, App::m_app->settings());
    // The result is not checked, because the question row is expected to fail here and still has
    // to go through the folding calls.
    oneByOne.initialize(tested.get(), check.get(), liveReadings.constData());
    asList.initialize(tested.get(), check.get(), liveReadings.constData());
    const QVector<float> before = allGroups(asList);
    for (const float value : values)
        oneByOne.addValue(value);
    asList.addValues(points);
    // Freed before the comparisons, as a failing one would return and leave the records in place
    // until the test object goes. The evaluation holds plain numbers by now.
    qDeleteAll(points);

    COMPARE_GROUP(groupOf(oneByOne), group);
    // Covers the groups of other kinds as well, so neither way of folding may write outside the
    // current group.
    QCOMPARE(allGroups(asList), allGroups(oneByOne));
    // With nothing to evaluate, readings must not touch any group. The comparison above would miss
    // this if both ways wrote the same wrong value.
    if (asList.kind == CheckHelper::NONE)
        QCOMPARE(allGroups(asList), before);
}

void TestEvaluation::storedLimits_data()
{
    QTest::addColumn<unsigned>("test");
    QTest::addColumn<unsigned>("device");
    QTest::addColumn<unsigned>("parameter");
    // Saved with the sample and used in place of the accuracies in the settings: 3 around a first
    // value of 500 gives 497 to 503, and 0.03 around 2 gives 1.97 to 2.03. There is no sensor
    // column, since no sensor is chosen for a stored check.
    QTest::addColumn<float>("accuracy");
    // Takes the place of the live reading: it is the start of a tightness check and the first
    // extreme of the others. Unlike a live start it may lie below 0: -0.2 stays and gives a band
    // from -0.23 to -0.17.
    QTest::addColumn<float>("first");
    QTest::addColumn<bool>("initialized");
    QTest::addColumn<unsigned>("kind");
    QTest::addColumn<QVector<float>>("group");
    // The stored check has shorter texts than the live one, without "connected to line". A missing
    // valve or line gives no message in either case.
    QTest::addColumn<QStringList>("errors");

    const unsigned equipped = rig::EquippedTest;
    const unsigned bare = rig::BareTest;
    const QStringList none;
    auto row = [](const char* name) { return &QTest::newRow(name); };

    *row("kit, input") << equipped << 1u << 0u << 3.0f << 500.0f << true << 3u
                       << QVector<float>{500, 0, 497, 503, 0, 0.2f} << none;
    *row("kit, output: the sample's accuracy and OUTPUT_VOLUME")
        << equipped << 1u << 1u << 0.03f << 1.9f << true << 3u << QVector<float>{1.9f, 0, 1.87f, 1.93f, 0, 0.5f}
        << none;
    *row("line output") << equipped << 2u << 1u << 0.03f << 1.9f << true << 4u
                        << QVector<float>{2, 1.8f, 2.2f, 1.9f, 1.9f} << none;
    *row("line output 300 kPa") << bare << 2u << 1u << 3.0f << 295.0f << true << 4u
                                << QVector<float>{300, 270, 330, 295, 295} << none;
    *row("regulator, tightness") << equipped << 3u << 2u << 0.03f << 2.0f << true << 3u
                                 << QVector<float>{2, 0, 1.97f, 2.03f, 0, 1.5f} << none;
    *row("locker, minimum") << equipped << 4u << 0u << 0.03f << 5.5f << true << 1u
                            << QVector<float>{4.5f, 4.05f, 4.95f, 5.5f} << none;
    *row("dumper, closing side") << equipped << 5u << 1u << 0.03f << 9.0f << true << 1u
                                 << QVector<float>{5, 4, 5.75f, 9} << none;
    *row("output valve from a stored 0") << equipped << 7u << 0u << 0.03f << 0.0f << true << 3u
                                         << QVector<float>{0, 0, -0.03f, 0.03f, 0, 6.5f} << none;
    *row("valve: a negative first value is not clamped") << equipped << 7u << 0u << 0.03f << -0.2f << true << 3u
                                                         << QVector<float>{-0.2f, 0, -0.23f, -0.17f, 0, 6.5f} << none;
    *row("regulator missing") << bare << 3u << 1u << 0.03f << 2.0f << false << 0u << QVector<float>{}
                              << QStringList{QStringLiteral("Regulator not found")};
    *row("locker missing") << bare << 4u << 1u << 0.03f << 2.0f << false << 0u << QVector<float>{}
                           << QStringList{QStringLiteral("Locker not found")};
    *row("dumper missing") << bare << 5u << 0u << 0.03f << 2.0f << false << 0u << QVector<float>{}
                           << QStringList{QStringLiteral("Dumper not found")};
    *row("valve missing: no message") << bare << 7u << 0u << 0.03f << 2.0f << false << 0u << QVector<float>{} << none;
    *row("line that does not exist") << unsigned(rig::LinelessTest) << 2u << 1u << 0.03f << 2.0f << false << 0u
                                     << QVector<float>{} << none;
    *row("locker, parameter 4") << equipped << 4u << 4u << 0.03f << 2.0f << false << 0u << QVector<float>{} << none;
    *row("question") << equipped << 8u << 0u << 0.0f << 0.0f << false << 0u << QVector<float>{} << none;
}

void TestEvaluation::storedLimits()
{
    QFETCH(unsigned, test);
    QFETCH(unsigned, device);
    QFETCH(unsigned, parameter);
    QFETCH(float, accuracy);
    QFETCH(float, first);
    QFETCH(bool, initialized);
    QFETCH(unsigned, kind);
    QFETCH(QVector<float>, group);
    QFETCH(QStringList, errors);

    // The validator receives only the sample and has to find the test, the check and the accuracy
    // through it, so the sample is stored for the given pair first.
    const std::unique_ptr<Sample> sample = rig::storedSample(test, rig::checkId(device, parameter), accuracy);
    QVERIFY(sample);
    CheckValidator validator(SafeSqlDatabase::_main_db, App::m_app->settings());
    // Connected before the only initialise call, as signals sent earlier would not be recorded.
    QSignalSpy spy(&validator, &CheckHelper::equipmentMissing);

    QCOMPARE(validator.initialize(sample.get(), first), initialized);
    // Checked for failing rows too: the accuracy is taken from the sample even when the equipment
    // is missing and no limits can be set.
    QCOMPARE(validator.accuracy, accuracy);
    QCOMPARE(unsigned(validator.kind), kind);
    COMPARE_GROUP(groupOf(validator), group);
    QCOMPARE(rig::errorTexts(spy), errors);
}

void TestEvaluation::withoutSettings()
{
    // The bare test is chosen so that the regulator and locker checks run into missing equipment,
    // which takes both classes through their error path without settings.
    const std::unique_ptr<Test> bare = loadTest(rig::BareTest);
    const std::unique_ptr<Check> regulator = loadCheck(rig::RegulatorDevice, 0);
    const std::unique_ptr<Check> kit = loadCheck(rig::KitDevice, 1);
    const std::unique_ptr<Sample> sample = rig::storedSample(rig::BareTest, rig::checkId(rig::LockerDevice, 0), 0.03f);
    QVERIFY(bare && regulator && kit && sample);

    // A null settings pointer is allowed for both classes. Everything they would read from it then
    // stays 0.
    CheckInformation info(SafeSqlDatabase::_main_db, nullptr);
    CheckValidator validator(SafeSqlDatabase::_main_db, nullptr);
    // The three calls run before the first comparison. The kit check uses the object whose
    // regulator check has just failed, so it also shows that a failure does not block the next
    // check.
    const bool regulatorStarted = info.initialize(bare.get(), regulator.get(), liveReadings.constData());
    const bool lockerStarted = validator.initialize(sample.get(), 5.0f);
    const bool kitStarted = info.initialize(bare.get(), kit.get(), liveReadings.constData());

    // Nothing read from settings: accuracies, limit and volumes stay 0.
    QCOMPARE(info.outputSensorsLimit, 0.0f);
    QCOMPARE(validator.inputVolume, 0.0f);
    QVERIFY(!regulatorStarted);
    QVERIFY(!lockerStarted);
    // The kit check needs no equipment on the line, so it starts even without settings.
    QVERIFY(kitStarted);
    // With a limit of 0 the fine reading 1.9 is not below it, so the output side falls back to
    // sensor 1.
    QCOMPARE(info.sensor, uchar(1));
    // An accuracy of 0 shrinks the band to the start value 2.5 itself, and the volume is 0. The
    // extra parentheses keep the preprocessor from splitting the braced list at its commas into
    // several macro arguments.
    COMPARE_GROUP(groupOf(info), (QVector<float>{2.5f, 0, 2.5f, 2.5f, 0, 0}));
}

// Unlike QTEST_GUILESS_MAIN, this creates a GUI application object when the test is linked with
// the Qt GUI modules.
QTEST_MAIN(TestEvaluation)
#include "tst_evaluation.moc"
