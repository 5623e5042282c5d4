// The check replay against stored checks on the private MariaDB server: batches per tick, the
// scale and limits, the final check values, a question's answer, and the failure paths.
#include "app/app.h"
#include "database/safesqldatabase.h"
#include "diagnostic/viewer.h"
#include "records/algorithm/check.h"
#include "records/results/response.h"
#include "records/results/test.h"
#include "support/equipmentrig.h"
#include "support/pagestandins.h"
#include "support/recordfixture.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

namespace {

// A regulator device of the template that no line has, so its evaluation finds no equipment.
const unsigned unequippedDevice = 12;
// Id of the check row tied to that device. Points stored under it let a replay get as far as the
// evaluation, which is where it has to fail.
const unsigned unequippedCheck = 120;

/// Every signal of the viewer as one line of text, in the order they came.
class Recorder
{
public:
    // Each connection uses m_context as its receiver, so the lambdas, which capture this, are cut
    // off when the recorder goes out of scope. The viewer outlives the recorders, and several of
    // them may listen to it at once.
    explicit Recorder(Viewer* viewer)
    {
        // One event, one time and one value are added per point, so the three lists stay in step
        // and times.at(i) belongs to values.at(i).
        QObject::connect(viewer, &Viewer::diagramDataAdded, &m_context, [this](float time, float value) {
            events << QStringLiteral("data");
            times << time;
            values << value;
        });
        QObject::connect(viewer, &Viewer::diagramRefreshed, &m_context, [this] { events << QStringLiteral("refresh"); });
        QObject::connect(viewer, &Viewer::diagramCleared, &m_context, [this] { events << QStringLiteral("cleared"); });
        // The bool is formatted as a number, so the event reads "diagram 1" when shown and
        // "diagram 0" when hidden.
        QObject::connect(viewer, &Viewer::diagramVisibleChanged, &m_context,
                         [this](bool visible) { events << QStringLiteral("diagram %1").arg(visible); });
        QObject::connect(viewer, &Viewer::answersVisibleChanged, &m_context,
                         [this](bool visible) { events << QStringLiteral("answers %1").arg(visible); });
        QObject::connect(viewer, &Viewer::answerAdded, &m_context,
                         [this](const QString& answer) { events << QStringLiteral("answer ") + answer; });
        QObject::connect(viewer, &Viewer::errorHappend, &m_context,
                         [this](const QString& error) { events << QStringLiteral("error ") + error; });
        // Stored in the order min time, max time, min value, max value. A later signal overwrites
        // the earlier one, so only the last scale is kept.
        QObject::connect(viewer, &Viewer::diagramScaleChanged, &m_context,
                         [this](float minTime, float maxTime, float minValue, float maxValue) {
                             events << QStringLiteral("scale");
                             scale = {minTime, maxTime, minValue, maxValue};
                         });
        QObject::connect(viewer, &Viewer::limitsChanged, &m_context, [this](float lo, float hi) {
            events << QStringLiteral("limits");
            limits = {lo, hi};
        });
        // The four check panels share one event name. The first entry of checkValues tells which
        // signal came, so a single list comparison covers both the kind and the texts.
        QObject::connect(viewer, &Viewer::minimumCheckChanged, &m_context,
                         [this](QString a, QString b, QString c, QString d) { panel({"minimum", a, b, c, d}); });
        QObject::connect(viewer, &Viewer::maximumCheckChanged, &m_context,
                         [this](QString a, QString b, QString c, QString d) { panel({"maximum", a, b, c, d}); });
        QObject::connect(viewer, &Viewer::tightnessCheckChanged, &m_context,
                         [this](QString a, QString b) { panel({"tightness", a, b}); });
        QObject::connect(viewer, &Viewer::valueCheckChanged, &m_context,
                         [this](QString a, QString b, QString c, QString d, QString e) {
                             panel({"value", a, b, c, d, e});
                         });
    }

    /// The events with each run of "data" folded into "data xN".
    QStringList folded() const
    {
        QStringList result;
        int run = 0;
        for (const QString& event : events) {
            if (event == QLatin1String("data")) {
                ++run;
                continue;
            }
            // A run is written out just before the event that ends it: data, data, refresh becomes
            // "data x2", "refresh".
            if (run)
                result << QStringLiteral("data x%1").arg(run);
            run = 0;
            result << event;
        }
        // A run at the very end has no following event to write it out.
        if (run)
            result << QStringLiteral("data x%1").arg(run);
        return result;
    }

    QStringList events;
    QList<float> times;
    QList<float> values;
    QVector<float> scale;
    QVector<float> limits;
    QStringList checkValues;

private:
    // Replaces the previous texts, so checkValues holds the last panel while events counts all of
    // them.
    void panel(const QStringList& texts)
    {
        events << QStringLiteral("panel");
        checkValues = texts;
    }

    // Declared last and so destroyed first: the connections end before the lists they write to are
    // gone.
    QObject m_context;
};

// Takes ownership of the object that selectById returns. Tests hand the viewer the raw pointer and
// keep the unique_ptr until their end.
std::unique_ptr<Test> test(unsigned id)
{
    return std::unique_ptr<Test>(Test::selectById(id, SafeSqlDatabase::_main_db));
}

std::unique_ptr<Check> check(unsigned id)
{
    return std::unique_ptr<Check>(Check::selectById(id, SafeSqlDatabase::_main_db));
}

// Compares within a relative tolerance, because limits and scales are computed in float. A size
// mismatch fails, so a recording left empty because its signal never came can't pass.
bool near(const QVector<float>& actual, const QVector<float>& expected)
{
    if (actual.size() != expected.size())
        return false;
    for (int i = 0; i < actual.size(); ++i) {
        // The tolerance is 0.0001 of the expected value but never under 0.0001: 330 allows 0.033,
        // and an expected 0, such as the start of the time axis, still allows 0.0001.
        if (std::fabs(actual.at(i) - expected.at(i)) > 1e-4f * std::max(1.0f, std::fabs(expected.at(i))))
            return false;
    }
    return true;
}

} // namespace

// Qt Test calls initTestCase once, init before each test function and data row, and
// cleanupTestCase at the end. All tests share one App and its viewer, so each builds its own
// recorder to see only its own signals.
class TestViewer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void replaysInBatchesOfHundred();
    void scaleAndCheckValues_data();
    void scaleAndCheckValues();
    void newReplayReplacesTheRunningOne();
    void questionShowsStoredAnswer();
    void checkWithoutPoints();
    void failedEvaluationNamesTheDevice();
    void missingEquipmentReachesTheErrorBand();
    void drivesTheViewerPage();

private:
    // Valid only between App::create and App::destroy, since it dereferences App::m_app.
    Viewer* viewer() const { return App::m_app->viewer(); }
};

// If a check fails here, Qt Test skips the test functions, so none of them runs without the app or
// the extra rows.
void TestViewer::initTestCase()
{
    QVERIFY(rig::install());
    QVERIFY(fixture::fill(SafeSqlDatabase::_main_db, QStringLiteral("devices"),
                          {QStringLiteral("id"), QStringLiteral("template"), QStringLiteral("type"), QStringLiteral("name")},
                          {{unequippedDevice, 1, 2, QStringLiteral("unequipped regulator")}}));
    // Values match the column names by position: id 120, template 1, the name, device 12,
    // parameter 0, then both visibility flags set to 1.
    QVERIFY(fixture::fill(SafeSqlDatabase::_main_db, QStringLiteral("checks"),
                          QString::fromLatin1("id template name device parameter diagram_visible protocol_visible")
                              .split(QLatin1Char(' ')),
                          {{unequippedCheck, 1, QStringLiteral("unequipped"), unequippedDevice, 0, 1, 1}}));
    App::create(nullptr, QStringLiteral("v1.1.1"), nullptr);
    QVERIFY(App::m_app);
    QVERIFY(viewer());
}

void TestViewer::cleanupTestCase()
{
    App::destroy();
}

// Several tests use the same test and check ids, and checkWithoutPoints expects to find none
// stored, so results must not carry over.
void TestViewer::init()
{
    QVERIFY(rig::clearResults());
}

void TestViewer::replaysInBatchesOfHundred()
{
    // Line 2: output 300 kPa ± 10 %, read on sensor 1 (accuracy 2, precision 1).
    QList<float> stored;
    // Cycles through 290 to 310, so the smallest and largest values are known, and neighbouring
    // points differ, which lets the later comparison catch a wrong order.
    for (int i = 0; i < 250; ++i)
        stored << 290.0f + float(i % 21);
    const unsigned lineCheck = rig::checkId(rig::LineDevice, 1);
    QVERIFY(rig::storePoints(rig::BareTest, lineCheck, stored));
    auto t = test(rig::BareTest);
    auto c = check(lineCheck);

    Recorder recorder(viewer());
    // Points arrive only once the event loop runs, and the test first enters it in QTRY_COMPARE,
    // so the events up to the panel can be compared straight away.
    viewer()->showCheckData(t.get(), c.get());
    // The panel already holds the final values before the first point is drawn.
    QCOMPARE(recorder.folded(), QStringList({"diagram 1", "cleared", "limits", "scale", "refresh", "panel"}));
    // Limits 300 ∓ 10 %, the nominal 300, then the smallest and largest stored value, with one
    // decimal as the sensor's precision is 1.
    QCOMPARE(recorder.checkValues, QStringList({"value", "270.0", "330.0", "300.0", "290.0", "310.0"}));

    QTRY_COMPARE(recorder.values.size(), 250);
    // Gives surplus points or refreshes time to arrive, which would make the lists below too long.
    QTest::qWait(50);
    // Skips the six events checked above. 250 points make batches of 100, 100 and 50, each
    // followed by one refresh.
    QCOMPARE(recorder.folded().mid(6), QStringList({"data x100", "refresh", "data x100", "refresh", "data x50", "refresh"}));
    QCOMPARE(recorder.values, stored);
    QCOMPARE(recorder.times.first(), 0.0f);
    // Points lie 0.05 apart starting from 0, so the last of 250 is at 249 × 0.05 = 12.45.
    QVERIFY(qFuzzyCompare(recorder.times.last(), 0.05f * 249));

    // The limits stretch the scale, which is widened by a tenth of its span on each side.
    QVERIFY(near(recorder.limits, {270, 330}));
    // The values lie inside the limits, so the span is 330 − 270 = 60 and a tenth of it, 6, gives
    // 264 to 336. The time axis isn't widened.
    QVERIFY(near(recorder.scale, {0, 0.05f * 249, 264, 336}));

    // The target button brings the same scale back after the replay.
    recorder.events.clear();
    // Emptied so that the comparison below can't pass on the scale from the replay.
    recorder.scale.clear();
    viewer()->setSourceScale();
    QCOMPARE(recorder.events, QStringList({"scale", "refresh"}));
    QVERIFY(near(recorder.scale, {0, 0.05f * 249, 264, 336}));
}

void TestViewer::scaleAndCheckValues_data()
{
    // Column names and types must match the QFETCH lines of scaleAndCheckValues, and rows are
    // streamed in this order. The enum ids are therefore cast to unsigned in the rows.
    QTest::addColumn<unsigned>("testId");
    QTest::addColumn<unsigned>("checkId");
    QTest::addColumn<QList<float>>("values");
    QTest::addColumn<QVector<float>>("limits");
    // Value axis only. In the minimum row, values and limits together run from 3.9 to 4.95, a span
    // of 1.05, so 0.105 on each side gives 3.795 to 5.055. In the maximum row, 2.85 to 3.3 widens
    // by 0.045 to 2.805 to 3.345.
    QTest::addColumn<QVector<float>>("valueScale");
    // The kind of panel, then its texts. The last one is the smallest value in the minimum row,
    // 3.900, and the largest in the maximum row, 3.300; the tightness delta is last minus first,
    // 104 − 100.
    QTest::addColumn<QStringList>("panel");

    // Input tightness on sensor 0 (accuracy 3, precision 1): limits 100 ∓ 3; everything lies
    // within 10 × 3 of the first value, so the scale is 100 ∓ 30. The delta follows the last value.
    QTest::newRow("tightness, narrow") << unsigned(rig::EquippedTest) << rig::checkId(rig::KitDevice, 0)
                                       << QList<float>{100, 110, 90, 104} << QVector<float>{97, 103}
                                       << QVector<float>{70, 130}
                                       << QStringList{"tightness", "4.0", "0.001"};
    // Locker low pressure 4.5 ∓ 10 % on the fine sensor 2 (accuracy 0.03, precision 3).
    QTest::newRow("minimum, widened") << unsigned(rig::EquippedTest) << rig::checkId(rig::LockerDevice, 0)
                                      << QList<float>{4.6f, 4.2f, 3.9f, 4.4f} << QVector<float>{4.05f, 4.95f}
                                      << QVector<float>{3.795f, 5.055f}
                                      << QStringList{"minimum", "4.050", "4.950", "4.500", "3.900"};
    // Locker high pressure 3.0 ∓ 5 %, sensor 2: the lower limit lies below every value.
    QTest::newRow("maximum, lower limit outside")
        << unsigned(rig::EquippedTest) << rig::checkId(rig::LockerDevice, 1) << QList<float>{2.95f, 3.3f, 2.96f}
        << QVector<float>{2.85f, 3.15f} << QVector<float>{2.805f, 3.345f}
        << QStringList{"maximum", "2.850", "3.150", "3.000", "3.300"};
}

void TestViewer::scaleAndCheckValues()
{
    QFETCH(unsigned, testId);
    QFETCH(unsigned, checkId);
    QFETCH(QList<float>, values);
    QFETCH(QVector<float>, limits);
    QFETCH(QVector<float>, valueScale);
    QFETCH(QStringList, panel);

    QVERIFY(rig::storePoints(testId, checkId, values));
    auto t = test(testId);
    auto c = check(checkId);
    Recorder recorder(viewer());
    viewer()->showCheckData(t.get(), c.get());
    // value() yields 0 where at() would assert, so the message can be built even if no limits
    // came.
    QVERIFY2(near(recorder.limits, limits), qPrintable(QString::number(recorder.limits.value(0)) + " " +
                                                         QString::number(recorder.limits.value(1))));
    // The time axis ends at the last point: four values end at 0.15, three at 0.1.
    const QVector<float> expectedScale{0, 0.05f * float(values.size() - 1), valueScale.at(0), valueScale.at(1)};
    QVERIFY2(near(recorder.scale, expectedScale),
             qPrintable(QString::number(recorder.scale.value(2)) + " " + QString::number(recorder.scale.value(3))));
    // near() has already confirmed both sizes, so at() stays in range here.
    QVERIFY(recorder.scale.at(2) <= limits.at(0) && recorder.scale.at(3) >= limits.at(1));
    QCOMPARE(recorder.checkValues, panel);
    // Also lets the replay draw its last point before the next row starts on the same viewer.
    QTRY_COMPARE(recorder.values, values);
}

void TestViewer::newReplayReplacesTheRunningOne()
{
    QList<float> many;
    // At 100 points per tick this takes ten ticks, enough to interrupt the replay halfway.
    for (int i = 0; i < 1000; ++i)
        many << 300.0f;
    const unsigned lineCheck = rig::checkId(rig::LineDevice, 1);
    const unsigned kitCheck = rig::checkId(rig::KitDevice, 0);
    QVERIFY(rig::storePoints(rig::BareTest, lineCheck, many));
    QVERIFY(rig::storePoints(rig::EquippedTest, kitCheck, {1, 2, 3}));
    auto bare = test(rig::BareTest);
    auto equipped = test(rig::EquippedTest);
    auto line = check(lineCheck);
    auto kit = check(kitCheck);

    Recorder recorder(viewer());
    // showCheckData emits one refresh itself before returning. wait() counts only signals that
    // come while it waits, so it returns on a real replay tick.
    QSignalSpy ticks(viewer(), &Viewer::diagramRefreshed);
    viewer()->showCheckData(bare.get(), line.get());
    // Taken at its first tick, while most of its points wait.
    QVERIFY(ticks.wait(5000));
    QVERIFY(recorder.values.size() < 1000);
    recorder.values.clear();
    viewer()->showCheckData(equipped.get(), kit.get());
    QTRY_COMPARE(recorder.values, QList<float>({1, 2, 3}));
    // A leftover batch of the first replay would add values of 300 in this time.
    QTest::qWait(50);
    QCOMPARE(recorder.values, QList<float>({1, 2, 3}));

    // A question opened meanwhile ends the replay too.
    recorder.values.clear();
    ticks.clear();
    viewer()->showCheckData(bare.get(), line.get());
    QVERIFY(ticks.wait(5000));
    auto question = check(rig::checkId(rig::QuestionDevice, 0));
    viewer()->showCheckData(equipped.get(), question.get());
    // Read before the event loop runs again, so any point drawn after the question opened shows up
    // as a difference.
    const int drawn = recorder.values.size();
    QTest::qWait(50);
    QCOMPARE(recorder.values.size(), drawn);
    // Had the replay already finished, the count would stay the same anyway and prove nothing.
    QVERIFY(drawn < 1000);
}

void TestViewer::questionShowsStoredAnswer()
{
    const unsigned question = rig::checkId(rig::QuestionDevice, 0);
    auto t = test(rig::EquippedTest);
    auto c = check(question);

    // A run stopped before the answer stored none: the list is shown empty.
    Recorder unanswered(viewer());
    viewer()->showCheckData(t.get(), c.get());
    QCOMPARE(unanswered.events, QStringList({"answers 1"}));

    // The stored answer 2 is the one the viewer shows as "No".
    Response response(rig::EquippedTest, question, 2);
    QVERIFY(Response::insert(response, SafeSqlDatabase::_main_db));
    // Starts with an empty list. The first recorder is still connected and gets the same events,
    // but is no longer read.
    Recorder answered(viewer());
    viewer()->showCheckData(t.get(), c.get());
    QCOMPARE(answered.events, QStringList({"answers 1", "answer No"}));
}

void TestViewer::checkWithoutPoints()
{
    auto t = test(rig::EquippedTest);
    auto c = check(rig::checkId(rig::KitDevice, 0));
    // The viewer's error is also expected in the app's own signal, so both ends are checked.
    QSignalSpy band(App::m_app, &App::errorHappend);
    Recorder recorder(viewer());
    viewer()->showCheckData(t.get(), c.get());
    // The diagram is cleared before the error, so no curve of an earlier check remains beside the
    // message.
    QCOMPARE(recorder.events, QStringList({"diagram 1", "cleared", "error Data is empty."}));
    QCOMPARE(rig::errorTexts(band), QStringList({"Data is empty."}));

    // Nothing to show for no test, no check or a check whose device is gone.
    recorder.events.clear();
    // The check itself must load; otherwise the third call below would only repeat the null check
    // case.
    auto deviceless = check(rig::checkId(rig::MissingDevice, 0));
    QVERIFY(deviceless);
    viewer()->showCheckData(nullptr, c.get());
    viewer()->showCheckData(t.get(), nullptr);
    viewer()->showCheckData(t.get(), deviceless.get());
    QVERIFY(recorder.events.isEmpty());
}

void TestViewer::failedEvaluationNamesTheDevice()
{
    QVERIFY(rig::storePoints(rig::EquippedTest, unequippedCheck, {2.0f, 2.1f}));
    auto t = test(rig::EquippedTest);
    auto c = check(unequippedCheck);
    QSignalSpy logged(viewer(), &Viewer::logged);
    Recorder recorder(viewer());
    viewer()->showCheckData(t.get(), c.get());
    QCOMPARE(recorder.events,
             QStringList({"diagram 1", "cleared", "error Used line device is not found. Notify algorithm developer."}));
    QCOMPARE(logged.count(), 1);
    // The text for the user leaves out the device, while the log entry carries its id, here
    // unequippedDevice.
    QCOMPARE(logged.at(0).at(0).toString(), QStringLiteral("Used line device is not found. Device ID: 12."));
    QCOMPARE(logged.at(0).at(1).value<Log::Types>(), Log::WARNING);
    // Two points are stored, so a replay started despite the error would draw them within this
    // wait.
    QTest::qWait(30);
    QVERIFY(recorder.values.isEmpty());
}

void TestViewer::missingEquipmentReachesTheErrorBand()
{
    // The bare line has no regulator: the evaluation names it in the controller's error band,
    // then the viewer reports the check it cannot show.
    const unsigned regulatorCheck = rig::checkId(rig::RegulatorDevice, 0);
    QVERIFY(rig::storePoints(rig::BareTest, regulatorCheck, {2.0f, 2.1f}));
    auto t = test(rig::BareTest);
    auto c = check(regulatorCheck);
    // Watches the app rather than the viewer, because the first message comes from the evaluation.
    // The list comparison also fixes the order of the two.
    QSignalSpy band(App::m_app, &App::errorHappend);
    viewer()->showCheckData(t.get(), c.get());
    QCOMPARE(rig::errorTexts(band), QStringList({"Regulator connected to line not found",
                                                 "Used line device is not found. Notify algorithm developer."}));
}

void TestViewer::drivesTheViewerPage()
{
    const unsigned kitCheck = rig::checkId(rig::KitDevice, 0);
    QVERIFY(rig::storePoints(rig::EquippedTest, kitCheck, {100, 110, 90, 104}));
    auto t = test(rig::EquippedTest);
    auto c = check(kitCheck);

    pages::StandIns s;
    // Published before the page loads, so that its bindings find dataViewer from the start.
    s.harness.publish(QStringLiteral("dataViewer"), viewer());
    QQuickItem* page = s.harness.load(QStringLiteral("Viewer"));
    QVERIFY(page);
    // Drops the calls made while loading, so the chart calls counted below come from the replay.
    s.log.calls.clear();
    viewer()->showCheckData(t.get(), c.get());
    QTRY_COMPARE(s.log.calls.filter(QStringLiteral("chart.addDataPoint")).size(), 4);

    // The tightness panel is recognised by its "expense" property, as the search goes over all
    // items without a name. If several had it, the last would be taken.
    QQuickItem* tightness = nullptr;
    for (QQuickItem* item : pages::findItems(page, QString()))
        if (item->property("expense").isValid())
            tightness = item;
    QVERIFY(tightness);
    QVERIFY(tightness->isVisible());
    QCOMPARE(tightness->property("delta").toString(), QStringLiteral("4.0"));
    QCOMPARE(tightness->property("expense").toString(), QStringLiteral("0.001"));
    QVERIFY(!s.log.calls.filter(QStringLiteral("chart.setRangeY")).isEmpty());
    // Checked last, so it covers warnings from loading the page as well as from the replay.
    QVERIFY2(s.harness.warnings().isEmpty(), qPrintable(s.harness.warnings().join('\n')));
}

// Supplies main() with the application object that the event loop waits depend on. The moc include
// after it is needed because a Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestViewer)
#include "tst_viewer.moc"
