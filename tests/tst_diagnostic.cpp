// The diagnostic run on an installed local database with the simulated kit: the step and timer
// flow, what a question and a measuring check store, going back, stopping, checks that cannot
// start, and the chart window and panel texts of a measuring check.
#include "app/app.h"
#include "app/question.h"
#include "database/safesqldatabase.h"
#include "database/setting.h"
#include "database/settings.h"
#include "diagnostic/crc.h"
#include "diagnostic/diagnostic.h"
#include "kit/democase.h"
#include "records/network/objectline.h"
#include "records/results/data.h"
#include "records/results/response.h"
#include "records/results/sample.h"
#include "records/results/test.h"
#include "support/kitrig.h"
#include "support/recordfixture.h"
#include "support/testdatabase.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// Templates: 1 a question, a tightness check on the input sensor and a step without a check;
// 2 a step whose check does not exist; 3 a check whose template device does not exist; 4 a
// question without answers.
enum : unsigned { QuestionCheck = 20, TightnessCheck = 10, MissingCheck = 77, DevicelessCheck = 40, MuteCheck = 50 };

QStringList columns(const char* names)
{
    return QString::fromLatin1(names).split(QLatin1Char(' '));
}

bool fill(const char* table, const char* names, const QList<QVariantList>& rows)
{
    return fixture::fill(SafeSqlDatabase::_main_db, QString::fromLatin1(table), columns(names), rows);
}

bool install()
{
    return testdb::freshInstalledDatabase() &&
           fill("objectlines",
                "id object template name input_pressure input_deviation output_pressure output_deviation",
                {{1, 1, 1, QStringLiteral("Main"), 300.0f, 5.0f, 2.0f, 10.0f},
                 {2, 1, 2, QStringLiteral("Lost check"), 300.0f, 5.0f, 2.0f, 10.0f},
                 {3, 1, 3, QStringLiteral("Lost device"), 300.0f, 5.0f, 2.0f, 10.0f},
                 {4, 1, 4, QStringLiteral("Mute"), 300.0f, 5.0f, 2.0f, 10.0f}}) &&
           fill("keywords", "id line keyline word", {{1, 1, QStringLiteral("tap"), QStringLiteral("K-7")}}) &&
           fill("devices", "id template type name",
                {{1, 1, 0, QStringLiteral("kit")}, {2, 1, 7, QStringLiteral("question")}, {3, 4, 7, QStringLiteral("mute")}}) &&
           fill("checks", "id template name device parameter diagram_visible protocol_visible",
                {{unsigned(TightnessCheck), 1, QStringLiteral("Tightness"), 1, 0, 1, 1},
                 {unsigned(QuestionCheck), 1, QStringLiteral("Gas smell"), 2, 0, 1, 1},
                 {unsigned(DevicelessCheck), 3, QStringLiteral("Deviceless"), 99, 0, 1, 1},
                 {unsigned(MuteCheck), 4, QStringLiteral("Mute"), 3, 0, 1, 1}}) &&
           fill("answers", "id checkup answer",
                {{1, unsigned(QuestionCheck), QStringLiteral("Yes")}, {2, unsigned(QuestionCheck), QStringLiteral("No")}}) &&
           fill("steps", "id template checkup order_index timeout confirm message",
                {{1, 1, unsigned(QuestionCheck), 0, 0.1f, 0, QStringLiteral("Smell at {tap}?")},
                 {2, 1, unsigned(TightnessCheck), 1, 0.3f, 1, QStringLiteral("Close {tap}")},
                 {3, 1, 0, 2, 0.0004f, 0, QStringLiteral("Done")},
                 {4, 2, unsigned(MissingCheck), 0, 0.1f, 0, QStringLiteral("Lost")},
                 {5, 3, unsigned(DevicelessCheck), 0, 0.1f, 0, QStringLiteral("Lost")},
                 {6, 4, unsigned(MuteCheck), 0, 0.1f, 0, QStringLiteral("Mute")}}) &&
           fixture::exec(SafeSqlDatabase::_main_db,
                         {QStringLiteral("DELETE FROM tests"), QStringLiteral("DELETE FROM samples"),
                          QStringLiteral("DELETE FROM data"), QStringLiteral("DELETE FROM responses")});
}

QList<std::shared_ptr<Sample>> samples(quint32 test)
{
    QList<Sample*> list;
    Sample::selectByTest(test, list, SafeSqlDatabase::_main_db);
    QList<std::shared_ptr<Sample>> held;
    for (Sample* s : list)
        held << std::shared_ptr<Sample>(s);
    return held;
}

std::shared_ptr<Sample> sampleOf(quint32 test, quint32 check)
{
    for (const auto& s : samples(test)) {
        if (s->checkId() == check)
            return s;
    }
    return nullptr;
}

QList<Data*> points(quint32 test, quint32 check)
{
    QList<Data*> list;
    Data::selectByTestCheck(test, check, list, SafeSqlDatabase::_main_db);
    return list;
}

int pointCount(quint32 test, quint32 check)
{
    QList<Data*> list = points(test, check);
    const int n = list.size();
    qDeleteAll(list);
    return n;
}

quint32 answerCode(uint answer)
{
    Crc code;
    code.push(answer);
    return code.code();
}

bool exec(const QString& statement)
{
    return fixture::exec(SafeSqlDatabase::_main_db, {statement});
}

QStringList lines(const QSignalSpy& spy, int type = -1)
{
    QStringList list;
    for (const QList<QVariant>& arguments : spy) {
        if (type < 0 || arguments.value(1).value<Log::Types>() == Log::Types(type))
            list << arguments.at(0).toString();
    }
    return list;
}

QList<quint32> responses(quint32 test)
{
    QList<Response*> list;
    Response::selectByTest(test, list, SafeSqlDatabase::_main_db);
    QList<quint32> answers;
    for (Response* r : list)
        answers << r->answerId();
    qDeleteAll(list);
    return answers;
}

} // namespace

class TestDiagnostic : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void wholeRunStoresEveryCheck();
    void stopDuringMeasuringStoresWhatWasMeasured();
    void runWaitsForTheScriptWithTheScreenAlive();
    void startWhileRunningEndsThePreviousRun();
    void measuringOnTheBluetoothKit();
    void checkThatCannotStartStopsTheRun_data();
    void checkThatCannotStartStopsTheRun();
    void backFromMeasuringToQuestion();
    void readingsFlushesAndChartWindow();
    void failedWriteOfAMeasuringCheck_data();
    void failedWriteOfAMeasuringCheck();
    void answerThatWasNotStoredCanBeGivenAgain();
    void backWhoseDeletesFail();
    void storedPrecisionTheReadOutsCannotShow();

private:
    /// A new test of `line` and a run object on the kit, with the stand-in script.
    void prepare(quint32 line);
    /// Starts the run of line 1, answers its question and waits for `points` measured points.
    bool measuring(int points);
    QStringList scriptCalls() const;

    QTemporaryDir m_dir;
    std::unique_ptr<DemoCase> m_kit;
    std::unique_ptr<Diagnostic> m_run;
    std::unique_ptr<ObjectLine> m_line;
    std::unique_ptr<Test> m_test;
};

void TestDiagnostic::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(install());
    App::create(nullptr, QStringLiteral("v1.1.1"), nullptr);
    QVERIFY(App::m_app);
    QVERIFY(App::m_app->diagnostic());
    // The controller's run reports into the error band.
    QSignalSpy errors(App::m_app, &App::errorHappend);
    App::m_app->diagnostic()->setError(QStringLiteral("boom"));
    QCOMPARE(errors.count(), 1);

    QFile script(m_dir.filePath(QStringLiteral("script.sh")));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("echo \"$1 $2\" >> '%1'\n").arg(m_dir.filePath(QStringLiteral("calls"))).toUtf8());
    script.close();
    // The same, then it waits until the test opens the gate (or 60 s have passed).
    QFile gated(m_dir.filePath(QStringLiteral("gated.sh")));
    QVERIFY(gated.open(QIODevice::WriteOnly));
    gated.write(QStringLiteral("echo \"$1 $2\" >> '%1'\n"
                               "i=0; while [ ! -e '%2' ] && [ $i -lt 600 ]; do sleep 0.1; i=$((i+1)); done\n")
                    .arg(m_dir.filePath(QStringLiteral("calls")), m_dir.filePath(QStringLiteral("gate")))
                    .toUtf8());
}

void TestDiagnostic::cleanupTestCase()
{
    App::destroy();
}

void TestDiagnostic::init()
{
    QFile::remove(m_dir.filePath(QStringLiteral("calls")));
    QFile::remove(m_dir.filePath(QStringLiteral("gate")));
    m_kit = std::make_unique<DemoCase>();
    m_kit->connect();
    m_kit->setValueNotification(true);
    m_kit->setValue(0, 500.0f);
}

void TestDiagnostic::cleanup()
{
    if (m_run)
        m_run->stop();
    m_run.reset();
    m_kit.reset();
}

void TestDiagnostic::prepare(quint32 line)
{
    Test fresh(0, line, 3, QDateTime(), QDateTime());
    const quint32 id = Test::insert(fresh, SafeSqlDatabase::_main_db);
    QVERIFY(id != 0);
    m_test.reset(Test::selectById(id, SafeSqlDatabase::_main_db));
    QVERIFY(m_test);
    m_line.reset(m_test->line());
    QVERIFY(m_line);
    m_line->setParent(nullptr);
    m_run = std::make_unique<Diagnostic>(App::m_app->settings());
    m_run->setDevice(m_kit.get());
    m_run->setInterpolationScript(InterpolationScript(QStringLiteral("/bin/sh"), m_dir.filePath(QStringLiteral("script.sh"))));
}

bool TestDiagnostic::measuring(int points)
{
    m_run->start(m_line.get(), m_test.get());
    m_run->setResponse(1);
    const quint32 test = m_test->id();
    return QTest::qWaitFor([this] { return m_run->stepIndex() == 1; }, 2000) &&
           QTest::qWaitFor([test, points] { return pointCount(test, TightnessCheck) >= points; }, 3000);
}

QStringList TestDiagnostic::scriptCalls() const
{
    QFile file(m_dir.filePath(QStringLiteral("calls")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void TestDiagnostic::wholeRunStoresEveryCheck()
{
    prepare(1);
    QSignalSpy instructions(m_run.get(), &Diagnostic::instructionChanged);
    QSignalSpy answers(m_run.get(), &Diagnostic::answerAdded);
    QSignalSpy answersVisible(m_run.get(), &Diagnostic::answersVisibleChanged);
    QSignalSpy nextVisible(m_run.get(), &Diagnostic::nextVisibleChanged);
    QSignalSpy diagramVisible(m_run.get(), &Diagnostic::diagramVisibleChanged);
    QSignalSpy tightness(m_run.get(), &Diagnostic::tightnessCheckChanged);
    QSignalSpy limits(m_run.get(), &Diagnostic::limitsChanged);
    QSignalSpy stopped(m_run.get(), &Diagnostic::stoped);
    QSignalSpy logs(m_run.get(), &Diagnostic::logged);
    const quint32 test = m_test->id();

    m_run->start(m_line.get(), m_test.get());
    QVERIFY(m_run->active());
    QCOMPARE(m_run->stepCount(), 3);
    QCOMPARE(m_run->stepIndex(), 0);
    QVERIFY(m_run->stepIsCheck());
    QCOMPARE(instructions.last().at(0).toString(), QStringLiteral("Smell at K-7?"));
    QCOMPARE(answersVisible.last().at(0).toBool(), true);
    QCOMPARE(answers.count(), 2);
    QCOMPARE(answers.at(1).at(1).toString(), QStringLiteral("No"));

    // Only the first answer counts; the question waits for its time before moving on.
    m_run->setResponse(2);
    m_run->setResponse(1);
    QCOMPARE(m_run->stepIndex(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(m_run->stepIndex(), 1, 2000);
    QCOMPARE(responses(test), QList<quint32>{2});
    auto question = sampleOf(test, QuestionCheck);
    QVERIFY(question);
    QCOMPARE(question->accuracy(), 0.0f);
    QCOMPARE(question->crc(), answerCode(2));

    // The measuring step shows Next only when its time is up, then waits for it.
    QCOMPARE(instructions.last().at(0).toString(), QStringLiteral("Close K-7"));
    QCOMPARE(diagramVisible.last().at(0).toBool(), true);
    QCOMPARE(tightness.count(), 1);
    QCOMPARE(limits.last().at(0).toFloat(), 497.0f);
    QCOMPARE(limits.last().at(1).toFloat(), 503.0f);
    QVERIFY(!nextVisible.contains(QVariantList{true}));
    QTRY_VERIFY_WITH_TIMEOUT(nextVisible.contains(QVariantList{true}), 2000);
    QTest::qWait(300);
    QCOMPARE(m_run->stepIndex(), 1);
    m_run->nextStep();
    // The last step has a 0 ms timer: the run ends by itself after storing the measured check.
    QTRY_COMPARE_WITH_TIMEOUT(stopped.count(), 1, 2000);
    QCOMPARE(m_run->stepIndex(), 3);
    QVERIFY(!m_run->active());
    QCOMPARE(diagramVisible.last().at(0).toBool(), false);

    QList<Data*> measured = points(test, TightnessCheck);
    QVERIFY(measured.size() > 10);
    QVERIFY(measured.first()->time() < 0.5f);
    for (const Data* point : measured)
        QCOMPARE(point->value(), 500.0f);
    Crc dataCode;
    dataCode.push(measured);
    qDeleteAll(measured);
    auto sample = sampleOf(test, TightnessCheck);
    QVERIFY(sample);
    QCOMPARE(sample->accuracy(), 3.0f);
    QCOMPARE(sample->crc(), dataCode.code());
    QVERIFY(sample->ok());
    QCOMPARE(samples(test).size(), 2);
    QCOMPARE(scriptCalls(), (QStringList{QStringLiteral("%1 20").arg(test), QStringLiteral("%1 10").arg(test)}));

    QStringList lines;
    for (const QList<QVariant>& log : logs)
        lines << log.at(0).toString();
    QCOMPARE(lines.first(), QStringLiteral("Diagnostic is run."));
    QVERIFY(lines.contains(QStringLiteral("The check is run: Tightness.")));
    QCOMPARE(lines.count(QStringLiteral("The check is finished.")), 2);
    QCOMPARE(lines.last(), QStringLiteral("Diagnostic is stopped."));

    // A second stop of the ended run reports nothing more.
    m_run->stop();
    QCOMPARE(stopped.count(), 1);
}

void TestDiagnostic::stopDuringMeasuringStoresWhatWasMeasured()
{
    prepare(1);
    // A missing interpreter does not keep the sample from being stored.
    m_run->setInterpolationScript(InterpolationScript(m_dir.filePath(QStringLiteral("no-python")), QStringLiteral("x")));
    QSignalSpy stopped(m_run.get(), &Diagnostic::stoped);
    const quint32 test = m_test->id();
    QVERIFY(measuring(4));

    m_run->stop();
    QCOMPARE(stopped.count(), 1);
    QVERIFY(!m_run->active());
    QVERIFY(!m_run->stepIsCheck());
    QVERIFY(sampleOf(test, TightnessCheck));
    const int stored = pointCount(test, TightnessCheck);
    QTest::qWait(150);
    QCOMPARE(pointCount(test, TightnessCheck), stored); // nothing recorded after the stop
}

void TestDiagnostic::runWaitsForTheScriptWithTheScreenAlive()
{
    prepare(1);
    m_run->setInterpolationScript(InterpolationScript(QStringLiteral("/bin/sh"), m_dir.filePath(QStringLiteral("gated.sh"))));
    QSignalSpy busy(m_run.get(), &Diagnostic::busyChanged);
    const quint32 test = m_test->id();
    m_run->start(m_line.get(), m_test.get());
    m_run->setResponse(1);

    // The question has ended and its script runs: events are still handled (this wait handles
    // them), the screen is busy, and the run stays at the question without its sample.
    QTRY_VERIFY_WITH_TIMEOUT(!scriptCalls().isEmpty(), 10000);
    QCOMPARE(scriptCalls(), QStringList{QStringLiteral("%1 %2").arg(test).arg(QuestionCheck)});
    QCOMPARE(busy.count(), 1);
    QCOMPARE(busy.first().first().toBool(), true);
    QCOMPARE(m_run->stepIndex(), 0);
    QVERIFY(!sampleOf(test, QuestionCheck));
    m_run->prevStep();
    m_run->nextStep();
    QCOMPARE(m_run->stepIndex(), 0);

    // The script's end stores the sample, frees the screen and lets the run go on.
    QFile gate(m_dir.filePath(QStringLiteral("gate")));
    QVERIFY(gate.open(QIODevice::WriteOnly));
    gate.close();
    QTRY_COMPARE_WITH_TIMEOUT(m_run->stepIndex(), 1, 10000);
    QVERIFY(sampleOf(test, QuestionCheck));
    QCOMPARE(busy.count(), 2);
    QCOMPARE(busy.last().first().toBool(), false);
}

void TestDiagnostic::startWhileRunningEndsThePreviousRun()
{
    prepare(1);
    QSignalSpy stopped(m_run.get(), &Diagnostic::stoped);
    const quint32 first = m_test->id();
    QVERIFY(measuring(1));

    Test fresh(0, 1, 3, QDateTime(), QDateTime());
    Test next(Test::insert(fresh, SafeSqlDatabase::_main_db), 1, 3, QDateTime(), QDateTime());
    QVERIFY(next.id() != 0);
    m_run->start(m_line.get(), &next);
    QCOMPARE(stopped.count(), 1);
    QVERIFY(sampleOf(first, TightnessCheck));
    QVERIFY(m_run->active());
    QCOMPARE(m_run->stepIndex(), 0);
    const int kept = pointCount(first, TightnessCheck);
    QTest::qWait(150);
    QCOMPARE(pointCount(first, TightnessCheck), kept); // the old check no longer records
    m_run->stop();
}

void TestDiagnostic::measuringOnTheBluetoothKit()
{
    kitrig::Rig rig;
    rig.kit->setPressure(0, 500.0f);
    QVERIFY(rig.stream());
    prepare(1);
    m_run->setDevice(&rig.driver);
    const quint32 test = m_test->id();
    QVERIFY(measuring(6));
    // A sensor that stops delivering valid values is recorded as 0.
    rig.kit->setSensorBroken(0, true);
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            QList<Data*> list = points(test, TightnessCheck);
            const bool zero = !list.isEmpty() && list.last()->value() == 0.0f;
            qDeleteAll(list);
            return zero;
        }(),
        3000);
    m_run->stop();

    QList<Data*> measured = points(test, TightnessCheck);
    // The kit clock was set to 0 when the check started.
    QVERIFY2(measured.first()->time() < 0.5f, qPrintable(QString::number(measured.first()->time())));
    QCOMPARE(measured.first()->value(), 500.0f);
    for (int i = 1; i < measured.size(); ++i)
        QVERIFY(measured.at(i)->time() > measured.at(i - 1)->time());
    Crc code;
    code.push(measured);
    qDeleteAll(measured);
    auto sample = sampleOf(test, TightnessCheck);
    QVERIFY(sample);
    QCOMPARE(sample->crc(), code.code());
    QCOMPARE(sample->accuracy(), 3.0f);
    QVERIFY(!sample->ok()); // the drop to 0 leaves the tightness band
}

void TestDiagnostic::checkThatCannotStartStopsTheRun_data()
{
    QTest::addColumn<quint32>("line");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<int>("samples");
    QTest::newRow("missing check") << 2u << "Used check is not found. Notify algorithm developer."
                                   << "Used check is not found. Check ID: 77." << 0;
    QTest::newRow("missing device") << 3u << "Used template device is not found. Notify algorithm developer."
                                    << "Used template device is not found. Device ID: 99." << 1;
    QTest::newRow("no answers") << 4u << "Answer list is empty. Notify algorithm developer."
                                << "Answer list is empty." << 1;
}

void TestDiagnostic::checkThatCannotStartStopsTheRun()
{
    QFETCH(quint32, line);
    QFETCH(QString, error);
    QFETCH(QString, warning);
    QFETCH(int, samples);
    prepare(line);
    QSignalSpy errors(m_run.get(), &Diagnostic::errorHappend);
    QSignalSpy logs(m_run.get(), &Diagnostic::logged);
    QSignalSpy stopped(m_run.get(), &Diagnostic::stoped);
    QSignalSpy stepIsCheck(m_run.get(), &Diagnostic::stepIsCheckChanged);

    m_run->start(m_line.get(), m_test.get());
    QCOMPARE(stopped.count(), 1);
    QVERIFY(!m_run->active());
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(0).toString(), error);
    bool warned = false;
    for (const QList<QVariant>& log : logs)
        warned |= log.at(0).toString() == warning && log.at(1).value<Log::Types>() == Log::WARNING;
    QVERIFY(warned);
    QCOMPARE(::samples(m_test->id()).size(), samples);
    QCOMPARE(stepIsCheck.count(), 0);
    QTest::qWait(150); // no step timer left armed
    QCOMPARE(stopped.count(), 1);
}

void TestDiagnostic::backFromMeasuringToQuestion()
{
    prepare(1);
    QSignalSpy answersVisible(m_run.get(), &Diagnostic::answersVisibleChanged);
    QSignalSpy asked(Question::_message_viewer, &Question::showed);
    const quint32 test = m_test->id();
    QVERIFY(measuring(1));
    QVERIFY(sampleOf(test, QuestionCheck));

    m_run->prevStep();
    QCOMPARE(asked.count(), 1);
    QCOMPARE(Question::_message_viewer->text(), QStringLiteral("Data measured will be lost. Continue?"));
    Question::_message_viewer->setAnswer(true);
    QCOMPARE(asked.count(), 2);
    QCOMPARE(Question::_message_viewer->text(),
             QStringLiteral("Data measured in the previous step will be lost. Continue?"));
    QCOMPARE(m_run->stepIndex(), 1);
    Question::_message_viewer->setAnswer(true);

    QCOMPARE(m_run->stepIndex(), 0);
    QVERIFY(m_run->active());
    QCOMPARE(pointCount(test, TightnessCheck), 0);
    QVERIFY(!sampleOf(test, TightnessCheck));
    QVERIFY(!sampleOf(test, QuestionCheck));
    QVERIFY(responses(test).isEmpty());
    QCOMPARE(answersVisible.last().at(0).toBool(), true); // the question is asked again

    // The question can be answered anew and the run goes on.
    m_run->setResponse(2);
    QTRY_COMPARE_WITH_TIMEOUT(m_run->stepIndex(), 1, 2000);
    QCOMPARE(responses(test), QList<quint32>{2});

    // An answer to a Back question that arrives after the run has ended changes nothing.
    m_run->prevStep();
    m_run->stop();
    Question::_message_viewer->setAnswer(true);
    QVERIFY(!m_run->active());
}

void TestDiagnostic::readingsFlushesAndChartWindow()
{
    prepare(1);
    QSignalSpy scales(m_run.get(), &Diagnostic::diagramScaleChanged);
    QSignalSpy added(m_run.get(), &Diagnostic::diagramDataAdded);
    QSignalSpy refreshed(m_run.get(), &Diagnostic::diagramRefreshed);
    QSignalSpy panel(m_run.get(), &Diagnostic::tightnessCheckUpdated);
    const quint32 test = m_test->id();
    m_run->start(m_line.get(), m_test.get());
    m_run->setResponse(1);
    QTRY_COMPARE_WITH_TIMEOUT(m_run->stepIndex(), 1, 2000);
    // From here on only the readings given below reach the run.
    QObject::disconnect(m_kit.get(), &iCase::valueChanged, m_run.get(), &Diagnostic::addValue);
    m_run->addValues();
    QVERIFY(Data::deleteByTestAndCheckup(test, TightnessCheck, SafeSqlDatabase::_main_db));
    scales.clear();
    added.clear();
    refreshed.clear();
    panel.clear();

    m_run->addValues(); // nothing buffered: no signal at all
    QCOMPARE(refreshed.count(), 0);

    m_run->addValue(0, -0.5f, 100, true);
    m_run->addValue(0, 700.0f, 200, false);
    m_run->addValue(1, 600.0f, 300, true); // another sensor
    m_run->addValue(0, 500.0f, 1500, true);
    m_run->addValues();
    QCOMPARE(added.count(), 3);
    QCOMPARE(added.at(0), (QVariantList{0.1f, 0.0f}));
    QCOMPARE(added.at(1), (QVariantList{0.2f, 0.0f}));
    QCOMPARE(added.at(2), (QVariantList{1.5f, 500.0f}));
    QCOMPARE(refreshed.count(), 1);
    QCOMPARE(pointCount(test, TightnessCheck), 3);
    // Delta of the tightness panel with precision 1, expense with 3 decimals.
    QCOMPARE(panel.count(), 1);
    QVERIFY(panel.at(0).at(1).toString().contains(QLatin1Char('.')));
    QCOMPARE(panel.at(0).at(1).toString().section(QLatin1Char('.'), 1).size(), 3);

    // Half width 10 x accuracy 3 = 30 around the last value; edges move only by 1 %.
    const QList<QPair<uint, float>> flushes{{300, 500.0f}, {400, 501.0f}, {500, 506.0f}, {30000, 506.0f}};
    const QList<QVariantList> expected{{0.0f, 25.0f, 470.0f, 530.0f},
                                       {0.0f, 25.0f, 470.0f, 530.0f},
                                       {0.0f, 25.0f, 476.0f, 536.0f},
                                       {10.0f, 35.0f, 476.0f, 536.0f}};
    scales.clear();
    for (const auto& flush : flushes) {
        m_run->addValue(0, flush.second, flush.first, true);
        m_run->addValues();
    }
    QCOMPARE(scales.count(), 4);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(scales.at(i), expected.at(i));

    // With tracking off the window stays where the user put it.
    m_run->setTracking(false);
    m_run->addValue(0, 900.0f, 30100, true);
    m_run->addValues();
    QCOMPARE(scales.count(), 4);
}

void TestDiagnostic::failedWriteOfAMeasuringCheck_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("sampleStored");
    QTest::newRow("sample lost") << "samples" << "The sample of the check Tightness is not stored." << false;
    QTest::newRow("points lost") << "data" << "Measured data of the check Tightness is not stored." << true;
}

void TestDiagnostic::failedWriteOfAMeasuringCheck()
{
    QFETCH(QString, table);
    QFETCH(QString, error);
    QFETCH(bool, sampleStored);
    prepare(1);
    QSignalSpy errors(m_run.get(), &Diagnostic::errorHappend);
    QSignalSpy logs(m_run.get(), &Diagnostic::logged);
    const quint32 test = m_test->id();
    QVERIFY(measuring(1));

    QVERIFY(exec(QStringLiteral("RENAME TABLE %1 TO %1_away").arg(table)));
    QTest::qWait(200); // several flushes while the table is away
    m_run->stop();
    QVERIFY(exec(QStringLiteral("RENAME TABLE %1_away TO %1").arg(table)));

    // Reported once, in the band and as an ERROR line; the check logs no success after it.
    QCOMPARE(lines(errors), QStringList{error});
    QCOMPARE(lines(logs, Log::ERROR), QStringList{error});
    QCOMPARE(lines(logs).count(QStringLiteral("The check is finished.")), 1); // the question's only
    QCOMPARE(bool(sampleOf(test, TightnessCheck)), sampleStored);
    QVERIFY(pointCount(test, TightnessCheck) > 0);

    // Measured points without their sample never make a passed test.
    const std::unique_ptr<Test> stored(Test::selectById(test, SafeSqlDatabase::_main_db));
    QVERIFY(stored);
    QList<Sample*> unsampled;
    QVERIFY(Sample::selectUnsampled(test, unsampled, SafeSqlDatabase::_main_db));
    QCOMPARE(unsampled.size(), sampleStored ? 0 : 1);
    qDeleteAll(unsampled);
    if (!sampleStored)
        QVERIFY(!stored->ok());
}

void TestDiagnostic::answerThatWasNotStoredCanBeGivenAgain()
{
    prepare(1);
    QSignalSpy errors(m_run.get(), &Diagnostic::errorHappend);
    QSignalSpy logs(m_run.get(), &Diagnostic::logged);
    const quint32 test = m_test->id();
    m_run->start(m_line.get(), m_test.get());
    QVERIFY(exec(QStringLiteral("RENAME TABLE responses TO responses_away")));
    m_run->setResponse(2);
    QVERIFY(exec(QStringLiteral("RENAME TABLE responses_away TO responses")));
    const QString error = QStringLiteral("The answer to the check Gas smell is not stored.");
    QCOMPARE(lines(errors), QStringList{error});
    QCOMPARE(lines(logs, Log::ERROR), QStringList{error});
    QTest::qWait(300); // past the step time: the run waits for an answer that counts
    QCOMPARE(m_run->stepIndex(), 0);

    m_run->setResponse(1);
    QTRY_COMPARE_WITH_TIMEOUT(m_run->stepIndex(), 1, 2000);
    QCOMPARE(responses(test), QList<quint32>{1});
    auto question = sampleOf(test, QuestionCheck);
    QVERIFY(question);
    QCOMPARE(question->crc(), answerCode(1)); // the answer that was not stored is not in it
    QVERIFY(!lines(logs).contains(QStringLiteral("The check is finished.")));
}

void TestDiagnostic::backWhoseDeletesFail()
{
    prepare(1);
    QSignalSpy errors(m_run.get(), &Diagnostic::errorHappend);
    QSignalSpy logs(m_run.get(), &Diagnostic::logged);
    const quint32 test = m_test->id();
    const auto goBack = [this] {
        m_run->prevStep();
        Question::_message_viewer->setAnswer(true);
        Question::_message_viewer->setAnswer(true);
    };
    QVERIFY(measuring(1));

    // The earlier step's sample cannot be deleted: the run stays where it is and measures on.
    QVERIFY(exec(QStringLiteral("RENAME TABLE samples TO samples_away")));
    goBack();
    QVERIFY(exec(QStringLiteral("RENAME TABLE samples_away TO samples")));
    QCOMPARE(lines(errors), QStringList{QStringLiteral("The sample of the check Gas smell is not removed.")});
    QCOMPARE(lines(logs, Log::ERROR), lines(errors));
    QVERIFY(!lines(logs).contains(QStringLiteral("Remove check.")));
    QCOMPARE(m_run->stepIndex(), 1);
    QVERIFY(sampleOf(test, QuestionCheck));
    QCOMPARE(responses(test), QList<quint32>{1});
    const int measured = pointCount(test, TightnessCheck);
    QTRY_VERIFY_WITH_TIMEOUT(pointCount(test, TightnessCheck) > measured, 2000);

    // The points of the check being left cannot be deleted: they are deleted before it is
    // measured again, so old and new points never mix.
    errors.clear();
    logs.clear();
    QVERIFY(exec(QStringLiteral("RENAME TABLE data TO data_away")));
    goBack();
    QVERIFY(exec(QStringLiteral("RENAME TABLE data_away TO data")));
    QCOMPARE(m_run->stepIndex(), 0);
    QVERIFY(lines(errors).contains(QStringLiteral("Measured data of the check Tightness is not removed.")));
    QCOMPARE(lines(logs, Log::ERROR), lines(errors));
    QVERIFY(!lines(logs).contains(QStringLiteral("The check is cancel.")));
    QVERIFY(lines(logs).contains(QStringLiteral("Remove check.")));
    QVERIFY(pointCount(test, TightnessCheck) > 0);
    const std::unique_ptr<Test> stored(Test::selectById(test, SafeSqlDatabase::_main_db));
    QVERIFY(!stored->ok()); // points left without a sample

    m_run->setResponse(1);
    QTRY_COMPARE_WITH_TIMEOUT(m_run->stepIndex(), 1, 2000);
    QTRY_VERIFY_WITH_TIMEOUT(pointCount(test, TightnessCheck) > 2, 2000);
    m_run->stop();
    QList<Data*> points = ::points(test, TightnessCheck);
    QVERIFY(points.first()->time() < 0.5f);
    for (int i = 1; i < points.size(); ++i)
        QVERIFY2(points.at(i)->time() >= points.at(i - 1)->time(), "points of two measurements mixed");
    qDeleteAll(points);
    QCOMPARE(samples(test).size(), 2);
    QVERIFY(stored->ok());
}

void TestDiagnostic::storedPrecisionTheReadOutsCannotShow()
{
    // A precision stored by hand or by an older program is clamped, so the header's toFixed keeps
    // working on every reading.
    QVERIFY(Setting::updateByName(QStringLiteral("SENSOR0_PRECISION"), QStringLiteral("150"), SafeSqlDatabase::_main_db));
    QVERIFY(Setting::updateByName(QStringLiteral("SENSOR1_PRECISION"), QStringLiteral("255"), SafeSqlDatabase::_main_db));
    prepare(1);
    m_run->start(m_line.get(), m_test.get());
    QCOMPARE(m_run->sensorPrecision(0), uint(Settings::MaximumSensorPrecision));
    QCOMPARE(m_run->sensorPrecision(1), uint(Settings::MaximumSensorPrecision));
    QCOMPARE(m_run->sensorPrecision(2), 3u);
    m_run->stop();
    QVERIFY(Setting::updateByName(QStringLiteral("SENSOR0_PRECISION"), QStringLiteral("1"), SafeSqlDatabase::_main_db));
    QVERIFY(Setting::updateByName(QStringLiteral("SENSOR1_PRECISION"), QStringLiteral("1"), SafeSqlDatabase::_main_db));
}

QTEST_MAIN(TestDiagnostic)

#include "tst_diagnostic.moc"
