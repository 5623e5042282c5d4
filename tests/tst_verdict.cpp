// The verdict of samples and tests, recomputed from the data points and responses stored on the
// private MariaDB server against the limits of real line, equipment and catalogue records.
#include "app/app.h"
#include "database/safesqldatabase.h"
#include "records/results/response.h"
#include "records/results/sample.h"
#include "records/results/test.h"
#include "support/equipmentrig.h"
#include "support/recordfixture.h"

#include <QSignalSpy>
#include <QtTest>
#include <memory>

namespace {

bool storeResponse(unsigned test, unsigned check, unsigned answer)
{
    Response response(test, check, answer);
    return Response::insert(response, SafeSqlDatabase::_main_db);
}

} // namespace

class TestVerdict : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void sample_data();
    void sample();
    void sampleFollowsStoredResults();
    void sampleWithoutItsCheck();
    void testStopsAtFirstFailingSample();
    void testWithoutSamples();
    void unreadableVerdictIsNotAPass_data();
    void unreadableVerdictIsNotAPass();
    void measuredCheckWithoutSampleFails();
};

void TestVerdict::initTestCase()
{
    QVERIFY(rig::install());
    App::create(nullptr, QStringLiteral("v1.1.1"), nullptr);
    QVERIFY(App::m_app);
}

void TestVerdict::cleanupTestCase()
{
    App::destroy();
}

void TestVerdict::init()
{
    QVERIFY(rig::clearResults());
}

void TestVerdict::sample_data()
{
    QTest::addColumn<unsigned>("test");
    QTest::addColumn<unsigned>("device");
    QTest::addColumn<unsigned>("parameter");
    QTest::addColumn<float>("accuracy");
    QTest::addColumn<QList<float>>("values");
    QTest::addColumn<bool>("passes");
    QTest::addColumn<QStringList>("errors");

    const unsigned equipped = rig::EquippedTest;
    const unsigned bare = rig::BareTest;
    const QStringList none;
    auto row = [](const char* name) { return &QTest::newRow(name); };

    // Devices (rig::DeviceId): 1 kit, 2 line, 3 regulator, 4 locker, 5 dumper, 6 input valve, 7 output valve,
    // 8 question, 9 type 8, 10 regulator without model.
    // Line 1: output 2.0 ± 10 %; regulator 2.0 (normal 10 %, dead 20 %); locker 4.5 ± 10 % and
    // 3.0 ± 5 %; dumper opening 5.0 (+15 %, closing side from 80 %).
    *row("kit tightness without points, accuracy 3") << equipped << 1u << 0u << 3.0f << QList<float>{} << true << none;
    *row("kit tightness without points, negative accuracy")
        << equipped << 1u << 0u << -1.0f << QList<float>{} << false << none;
    *row("kit tightness: last value within accuracy")
        << equipped << 1u << 1u << 0.03f << QList<float>{1.9f, 1.99f, 1.92f} << true << none;
    *row("kit tightness: last value beyond accuracy")
        << equipped << 1u << 1u << 0.03f << QList<float>{1.9f, 1.95f} << false << none;
    *row("kit, parameter 2") << equipped << 1u << 2u << 0.03f << QList<float>{1, 100} << true << none;

    *row("line output within band") << equipped << 2u << 1u << 0.03f << QList<float>{2.0f, 1.85f, 2.15f} << true
                                    << none;
    *row("line output dips below band") << equipped << 2u << 1u << 0.03f << QList<float>{2.0f, 1.7f, 2.0f} << false
                                        << none;
    *row("line output rises above band") << equipped << 2u << 1u << 0.03f << QList<float>{2.0f, 2.3f} << false << none;
    *row("line output without points") << equipped << 2u << 1u << 0.03f << QList<float>{} << false << none;
    *row("line, parameter 2: whatever was stored")
        << equipped << 2u << 2u << 0.03f << QList<float>{1000} << true << none;
    *row("line that does not exist") << unsigned(rig::LinelessTest) << 2u << 0u << 3.0f << QList<float>{300} << false
                                     << none;

    *row("regulator normal band") << equipped << 3u << 0u << 0.03f << QList<float>{2.0f, 2.1f} << true << none;
    *row("regulator outside normal band")
        << equipped << 3u << 0u << 0.03f << QList<float>{2.0f, 2.25f} << false << none;
    *row("regulator dead band") << equipped << 3u << 1u << 0.03f << QList<float>{1.65f, 2.35f} << true << none;
    *row("regulator tightness 2.00 2.05 2.02: only the last counts")
        << equipped << 3u << 2u << 0.03f << QList<float>{2.00f, 2.05f, 2.02f} << true << none;
    *row("regulator tightness 2.00 2.02 2.04")
        << equipped << 3u << 2u << 0.03f << QList<float>{2.00f, 2.02f, 2.04f} << false << none;
    *row("regulator, parameter 3") << equipped << 3u << 3u << 0.03f << QList<float>{} << true << none;
    *row("regulator missing on the line") << bare << 3u << 0u << 0.03f << QList<float>{2.0f} << false
                                          << QStringList{QStringLiteral("Regulator not found")};
    *row("regulator missing, parameter 3 still passes")
        << bare << 3u << 3u << 0.03f << QList<float>{} << true << QStringList{QStringLiteral("Regulator not found")};

    *row("locker minimum 5.5 4.2 4.8") << equipped << 4u << 0u << 0.03f << QList<float>{5.5f, 4.2f, 4.8f} << true
                                       << none;
    *row("locker minimum 5.5 3.9") << equipped << 4u << 0u << 0.03f << QList<float>{5.5f, 3.9f} << false << none;
    *row("locker minimum never reached the band")
        << equipped << 4u << 0u << 0.03f << QList<float>{5.5f, 5.0f} << false << none;
    *row("locker maximum in band") << equipped << 4u << 1u << 0.03f << QList<float>{2.0f, 3.1f} << true << none;
    *row("locker maximum above band") << equipped << 4u << 1u << 0.03f << QList<float>{2.0f, 3.2f} << false << none;
    *row("locker maximum below band") << equipped << 4u << 1u << 0.03f << QList<float>{2.0f, 2.5f} << false << none;
    *row("locker valve tightness") << equipped << 4u << 2u << 0.03f << QList<float>{4.0f, 4.02f} << true << none;
    *row("locker membrane leaks") << equipped << 4u << 3u << 0.03f << QList<float>{4.0f, 4.1f} << false << none;
    *row("locker, parameter 4") << equipped << 4u << 4u << 0.03f << QList<float>{} << true << none;
    *row("locker missing on the line") << bare << 4u << 2u << 0.03f << QList<float>{4.0f} << false
                                       << QStringList{QStringLiteral("Locker not found")};

    *row("dumper opening in band") << equipped << 5u << 0u << 0.03f << QList<float>{4.0f, 5.0f} << true << none;
    *row("dumper opening above band") << equipped << 5u << 0u << 0.03f << QList<float>{4.0f, 6.0f} << false << none;
    *row("dumper closing side: minimum 9.0 has no upper limit")
        << equipped << 5u << 1u << 0.03f << QList<float>{9.0f} << true << none;
    *row("dumper closing side below 80 %")
        << equipped << 5u << 1u << 0.03f << QList<float>{9.0f, 3.9f} << false << none;
    *row("dumper tightness") << equipped << 5u << 2u << 0.03f << QList<float>{1.0f, 1.01f} << true << none;
    *row("dumper missing on the line") << bare << 5u << 1u << 0.03f << QList<float>{9.0f} << false
                                       << QStringList{QStringLiteral("Dumper not found")};

    *row("input valve without points") << equipped << 6u << 0u << 3.0f << QList<float>{} << false << none;
    *row("input valve tight") << equipped << 6u << 0u << 3.0f << QList<float>{500, 502.5f} << true << none;
    *row("output valve leaks") << equipped << 7u << 1u << 0.03f << QList<float>{0.5f, 0.4f} << false << none;
    *row("output valve, parameter 3") << equipped << 7u << 3u << 0.03f << QList<float>{0.5f, 0.4f} << true << none;
    *row("valve missing on the line: no message") << bare << 6u << 0u << 3.0f << QList<float>{500} << false << none;

    *row("device type 8") << equipped << 9u << 0u << 0.0f << QList<float>{} << true << none;
}

void TestVerdict::sample()
{
    QFETCH(unsigned, test);
    QFETCH(unsigned, device);
    QFETCH(unsigned, parameter);
    QFETCH(float, accuracy);
    QFETCH(QList<float>, values);
    QFETCH(bool, passes);
    QFETCH(QStringList, errors);

    const unsigned check = rig::checkId(device, parameter);
    QVERIFY(rig::storePoints(test, check, values));
    // Points of the same check in another test and of another check in this test do not count.
    QVERIFY(rig::storePoints(test == rig::BareTest ? rig::EquippedTest : rig::BareTest, check, {-100, 1000}));
    QVERIFY(rig::storePoints(test, rig::checkId(rig::KitDevice, 4), {-100, 1000}));
    const std::unique_ptr<Sample> stored = rig::storedSample(test, check, accuracy);
    QVERIFY(stored);
    QSignalSpy spy(App::m_app, &App::errorHappend);

    QCOMPARE(stored->ok(), passes);
    QCOMPARE(stored->property("ok").toBool(), passes);
    // Each read evaluates again, and says again what is missing.
    QStringList twice = errors;
    twice += errors;
    QCOMPARE(rig::errorTexts(spy), twice);
}

void TestVerdict::sampleFollowsStoredResults()
{
    const unsigned line = rig::checkId(rig::LineDevice, 1);
    const std::unique_ptr<Sample> measured = rig::storedSample(rig::EquippedTest, line, 0.03f);
    QVERIFY(measured);
    QVERIFY(!measured->ok());
    QVERIFY(rig::storePoints(rig::EquippedTest, line, {2.0f, 2.1f}));
    QVERIFY(measured->ok());
    QVERIFY(rig::storePoints(rig::EquippedTest, line, {2.5f}));
    QVERIFY(!measured->ok());

    const unsigned question = rig::checkId(rig::QuestionDevice, 0);
    const std::unique_ptr<Sample> asked = rig::storedSample(rig::EquippedTest, question, 0);
    QVERIFY(asked);
    QVERIFY(!asked->ok());
    QVERIFY(storeResponse(rig::EquippedTest, question + 1, 1)); // another check's answer
    QVERIFY(storeResponse(rig::BareTest, question, 1));         // another test's answer
    QVERIFY(!asked->ok());
    QVERIFY(storeResponse(rig::EquippedTest, question, 2));
    QVERIFY(asked->ok());

    // A question with another parameter passes without an answer.
    const std::unique_ptr<Sample> optional =
        rig::storedSample(rig::EquippedTest, rig::checkId(rig::QuestionDevice, 1), 0);
    QVERIFY(optional);
    QVERIFY(optional->ok());
}

void TestVerdict::sampleWithoutItsCheck()
{
    // A check gone from the configuration, a check whose device row is gone, and a sample that
    // was never stored (no connection to read its check from) all fail.
    const std::unique_ptr<Sample> deleted = rig::storedSample(rig::EquippedTest, 999, 3);
    const std::unique_ptr<Sample> deviceless =
        rig::storedSample(rig::EquippedTest, rig::checkId(rig::MissingDevice, 0), 3);
    QVERIFY(deleted && deviceless);
    Sample inMemory(rig::EquippedTest, rig::checkId(rig::KitDevice, 0), 3, 0);
    QVERIFY(!deleted->ok());
    QVERIFY(!deviceless->ok());
    QVERIFY(!inMemory.ok());
}

void TestVerdict::testStopsAtFirstFailingSample()
{
    // On the bare line a regulator sample says "Regulator not found" when it is evaluated: it
    // shows whether the verdict got that far.
    const unsigned lineCheck = rig::checkId(rig::LineDevice, 1);
    const unsigned kitCheck = rig::checkId(rig::KitDevice, 0);
    const unsigned regulatorCheck = rig::checkId(rig::RegulatorDevice, 0);
    QVERIFY(rig::storedSample(rig::BareTest, lineCheck, 3)); // no points: fails
    QVERIFY(rig::storedSample(rig::BareTest, regulatorCheck, 3));
    QVERIFY(rig::storedSample(rig::EquippedTest, kitCheck, 3)); // passes
    QVERIFY(rig::storedSample(rig::EquippedTest, regulatorCheck, 3));
    QVERIFY(rig::storePoints(rig::EquippedTest, regulatorCheck, {2.0f, 2.1f}));

    const std::unique_ptr<Test> bare(Test::selectById(rig::BareTest, SafeSqlDatabase::_main_db));
    const std::unique_ptr<Test> equipped(Test::selectById(rig::EquippedTest, SafeSqlDatabase::_main_db));
    QVERIFY(bare && equipped);
    QSignalSpy spy(App::m_app, &App::errorHappend);
    QVERIFY(!bare->ok());
    QCOMPARE(spy.count(), 0);
    QVERIFY(equipped->ok());
    QVERIFY(equipped->property("ok").toBool());

    // Once the first sample passes, the second is evaluated and fails.
    QVERIFY(rig::storePoints(rig::BareTest, lineCheck, {300}));
    QVERIFY(!bare->ok());
    QCOMPARE(rig::errorTexts(spy), QStringList{QStringLiteral("Regulator not found")});
}

void TestVerdict::testWithoutSamples()
{
    QVERIFY(rig::storedSample(rig::BareTest, rig::checkId(rig::LineDevice, 1), 3)); // fails
    const std::unique_ptr<Test> stored(Test::selectById(rig::BareTest, SafeSqlDatabase::_main_db));
    const std::unique_ptr<Test> withoutSamples(Test::selectById(rig::LinelessTest, SafeSqlDatabase::_main_db));
    QVERIFY(stored && withoutSamples);
    QVERIFY(!stored->ok());
    QVERIFY(withoutSamples->ok());
    // Built in memory: there is nothing to read its samples from, so nothing says it passed.
    Test inMemory(rig::EquippedTest, 1, 3, QDateTime(), QDateTime());
    QVERIFY(!inMemory.ok());
}

void TestVerdict::unreadableVerdictIsNotAPass_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("sampleReadable");
    QTest::newRow("samples") << "samples" << true;
    QTest::newRow("data") << "data" << false;
    QTest::newRow("responses") << "responses" << true;
}

void TestVerdict::unreadableVerdictIsNotAPass()
{
    QFETCH(QString, table);
    QFETCH(bool, sampleReadable);
    // The kit's own tightness passes on no points at all: a failed read of its points must not
    // pass for "none stored", and neither may a test whose samples cannot be read.
    const std::unique_ptr<Sample> kit = rig::storedSample(rig::EquippedTest, rig::checkId(rig::KitDevice, 0), 3);
    const std::unique_ptr<Test> stored(Test::selectById(rig::EquippedTest, SafeSqlDatabase::_main_db));
    QVERIFY(kit && stored);
    QVERIFY(kit->ok());
    QVERIFY(stored->ok());

    QVERIFY(fixture::exec(SafeSqlDatabase::_main_db, {QStringLiteral("RENAME TABLE %1 TO %1_away").arg(table)}));
    const bool testOk = stored->ok();
    const bool sampleOk = kit->ok();
    QVERIFY(fixture::exec(SafeSqlDatabase::_main_db, {QStringLiteral("RENAME TABLE %1_away TO %1").arg(table)}));
    QVERIFY(!testOk);
    QCOMPARE(sampleOk, sampleReadable);
    QVERIFY(stored->ok()); // read again once the table is back
}

void TestVerdict::measuredCheckWithoutSampleFails()
{
    // A passing kit sample, then a check that left points and a question that left an answer,
    // both without their sample (its write failed): the test is not ok, and the two checks are
    // listed as unrecorded samples that fail.
    const unsigned kitCheck = rig::checkId(rig::KitDevice, 0);
    const unsigned regulatorCheck = rig::checkId(rig::RegulatorDevice, 0);
    const std::unique_ptr<Test> equipped(Test::selectById(rig::EquippedTest, SafeSqlDatabase::_main_db));
    QVERIFY(equipped);
    QVERIFY(rig::storedSample(rig::EquippedTest, kitCheck, 3));
    QVERIFY(equipped->ok());
    QList<Sample*> unsampled;
    QVERIFY(Sample::selectUnsampled(rig::EquippedTest, unsampled, SafeSqlDatabase::_main_db));
    QVERIFY(unsampled.isEmpty());

    QVERIFY(rig::storePoints(rig::EquippedTest, regulatorCheck, {2.0f, 2.1f}));
    QVERIFY(storeResponse(rig::EquippedTest, 777, 1));
    QVERIFY(storeResponse(rig::BareTest, 778, 1)); // another test's answer counts there only
    QVERIFY(!equipped->ok());
    QVERIFY(Sample::selectUnsampled(rig::EquippedTest, unsampled, SafeSqlDatabase::_main_db));
    QCOMPARE(unsampled.size(), 2);
    QCOMPARE(unsampled.at(0)->checkId(), regulatorCheck < 777 ? regulatorCheck : 777u);
    for (Sample* sample : unsampled) {
        QCOMPARE(sample->testId(), unsigned(rig::EquippedTest));
        QVERIFY(!sample->recorded());
        QVERIFY(!sample->ok());
    }
    QVERIFY(unsampled.at(regulatorCheck < 777 ? 0 : 1)->check()); // its name can be shown
    qDeleteAll(unsampled);

    // Once the sample is there, the points are judged by it.
    QVERIFY(rig::storedSample(rig::EquippedTest, regulatorCheck, 3));
    QVERIFY(rig::storedSample(rig::EquippedTest, 777, 0));
    QVERIFY(Sample::selectUnsampled(rig::EquippedTest, unsampled, SafeSqlDatabase::_main_db));
    QVERIFY(unsampled.isEmpty());
}

QTEST_MAIN(TestVerdict)
#include "tst_verdict.moc"
