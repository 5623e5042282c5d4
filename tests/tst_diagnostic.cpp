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
#include "support/privateserver.h"
#include "support/recordfixture.h"
#include "support/testdatabase.h"
#include "database/localschema.h"
#include "database/recordtable.h"
#include "database/sql.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include <signal.h>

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

/// The lines, templates and checks of the runs, on the main connection's installed database.
bool fillRuns()
{
    return fill("objectlines",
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

bool install()
{
    return testdb::freshInstalledDatabase() && fillRuns();
}

/// Points the main connection (and every connection opened from the configuration) back at the
/// shared test server when it goes.
struct BackToSharedServer
{
    ~BackToSharedServer()
    {
        testdb::restoreConfiguration();
        SafeSqlDatabase::_main_db->openLocal();
    }
};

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
    void answersLostAfterTheWritesLanded();
    void answerWaitsForItsTable();
    void backWhoseDeletesFail();
    void storedPrecisionTheReadOutsCannotShow();
    void recordingThroughServerOutage_data();
    void recordingThroughServerOutage();
    void verdictReadOnADeadLink();
    void loginAfterServerRestart();

private:
    /// A new test of `line` and a run object on the kit, with the stand-in script.
    void prepare(quint32 line);
    /// Starts the run of line 1, answers its question and waits for `points` measured points.
    bool measuring(int points);
    /// Waits until the run's writer has stored (or given up) every row handed to it.
    bool settled();
    QStringList scriptCalls() const;
    /// Moves the main connection to a server of this test's own, installed and filled once.
    bool usePrivateServer();

    QTemporaryDir m_dir;
    std::unique_ptr<DemoCase> m_kit;
    std::unique_ptr<Diagnostic> m_run;
    std::unique_ptr<ObjectLine> m_line;
    std::unique_ptr<Test> m_test;
    std::unique_ptr<PrivateServer> m_server;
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
    m_server.reset();
}

bool TestDiagnostic::usePrivateServer()
{
    const bool fresh = !m_server;
    if (fresh)
        m_server = std::make_unique<PrivateServer>();
    if (!m_server->start() || (fresh && !m_server->createLocalDatabase()))
        return false;
    m_server->useConfiguration();
    if (!SafeSqlDatabase::_main_db->openLocal())
        return false;
    return !fresh || (localschema::install(SafeSqlDatabase::_main_db) && fillRuns());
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
    App::connectRunQuestions(m_run.get());
    m_run->setDevice(m_kit.get());
    m_run->setInterpolationScript(InterpolationScript(QStringLiteral("/bin/sh"), m_dir.filePath(QStringLiteral("script.sh"))));
}

bool TestDiagnostic::measuring(int points)
{
    m_run->start(m_line.get(), m_test.get());
    m_run->setResponse(1);
    const quint32 test = m_test->id();
    return QTest::qWaitFor([this] { return m_run->stepIndex() == 1; }, 20000) &&
           QTest::qWaitFor([test, points] { return pointCount(test, TightnessCheck) >= points; }, 3000);
}

bool TestDiagnostic::settled()
{
    // The ended checks' scripts too: a sample is handed to the writer when its script has ended.
    const auto stored = std::make_shared<bool>(false);
    m_run->whenStored([stored] { *stored = true; });
    return QTest::qWaitFor([stored] { return *stored; }, 60000);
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
    QTRY_COMPARE_WITH_TIMEOUT(m_run->stepIndex(), 1, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(sampleOf(test, QuestionCheck), 20000);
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
    QTRY_COMPARE_WITH_TIMEOUT(stopped.count(), 1, 20000);
    QCOMPARE(m_run->stepIndex(), 3);
    QVERIFY(!m_run->active());
    QCOMPARE(diagramVisible.last().at(0).toBool(), false);
    QVERIFY(settled());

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
    QVERIFY(settled());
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
    // Handed to the writer before the run went on.
    QTRY_VERIFY_WITH_TIMEOUT(sampleOf(test, QuestionCheck), 20000);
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
    QTRY_VERIFY_WITH_TIMEOUT(sampleOf(first, TightnessCheck), 20000);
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
    QVERIFY(settled());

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
    QVERIFY(settled());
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
    QVERIFY(settled());
    QCOMPARE(pointCount(test, TightnessCheck), 0);
    QVERIFY(!sampleOf(test, TightnessCheck));
    QVERIFY(!sampleOf(test, QuestionCheck));
    QVERIFY(responses(test).isEmpty());
    QCOMPARE(answersVisible.last().at(0).toBool(), true); // the question is asked again

    // The question can be answered anew and the run goes on.
    m_run->setResponse(2);
    QTRY_COMPARE_WITH_TIMEOUT(m_run->stepIndex(), 1, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(responses(test), QList<quint32>{2}, 20000);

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
    QTRY_COMPARE_WITH_TIMEOUT(m_run->stepIndex(), 1, 20000);
    // From here on only the readings given below reach the run.
    QObject::disconnect(m_kit.get(), &iCase::valueChanged, m_run.get(), &Diagnostic::addValue);
    m_run->addValues();
    QVERIFY(settled());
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
    QVERIFY(settled());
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
    QTest::addColumn<QString>("failure");
    // Whether every point the chart showed is stored, and whether the check passes then.
    QTest::addColumn<bool>("complete");
    QTest::addColumn<bool>("passes");
    QTest::addColumn<QString>("error");
    // How often the writer tries a write the server refuses before it gives it up.
    QTest::addColumn<int>("attempts");
    QTest::newRow("points table gone for good") << "data gone" << false << false
                                                << "Measured data of the check Tightness is incomplete: %1 points "
                                                   "were lost. The check counts as failed."
                                                << 5;
    QTest::newRow("points table back in time") << "data back" << true << true << "" << 1000000;
    QTest::newRow("connection killed") << "connection killed" << true << true << "" << 5;
    QTest::newRow("samples table gone") << "samples gone" << true << false
                                        << "The sample of the check Tightness is not stored." << 5;
}

void TestDiagnostic::failedWriteOfAMeasuringCheck()
{
    QFETCH(QString, failure);
    QFETCH(bool, complete);
    QFETCH(bool, passes);
    QFETCH(QString, error);
    QFETCH(int, attempts);
    prepare(1);
    m_run->writer()->setRetry(20, attempts);
    QSignalSpy errors(m_run.get(), &Diagnostic::errorHappend);
    QSignalSpy shown(m_run.get(), &Diagnostic::diagramDataAdded);
    QSignalSpy behind(m_run->writer(), &RecordingWriter::behindChanged);
    const quint32 test = m_test->id();
    QVERIFY(measuring(1));

    const QString table = failure.section(QLatin1Char(' '), 0, 0);
    if (failure.endsWith(QLatin1String("gone")) || failure == QLatin1String("data back"))
        QVERIFY(exec(QStringLiteral("RENAME TABLE %1 TO %1_away").arg(table)));
    if (failure == QLatin1String("data back")) {
        QTRY_VERIFY_WITH_TIMEOUT(behind.contains(QVariantList{true}), 20000);
        QVERIFY(exec(QStringLiteral("RENAME TABLE data_away TO data")));
    }
    if (failure == QLatin1String("connection killed")) {
        // Every connection of the application but the main one: the writer's.
        QSqlQuery self(SafeSqlDatabase::_main_db->handle());
        QVERIFY(self.exec(QStringLiteral("SELECT CONNECTION_ID()")) && self.next());
        QSqlQuery others(testdb::admin());
        QVERIFY(others.exec(QStringLiteral("SELECT id FROM information_schema.processlist WHERE user='%1' AND id<>%2")
                                .arg(QLatin1String(key::db_user))
                                .arg(self.value(0).toULongLong())));
        int killed = 0;
        while (others.next())
            killed += testdb::adminExec(QStringLiteral("KILL %1").arg(others.value(0).toULongLong())) ? 1 : 0;
        QVERIFY(killed > 0);
    }
    const int before = shown.count();
    QTRY_VERIFY_WITH_TIMEOUT(shown.count() >= before + 5, 20000); // flushes while it lasts
    m_run->stop();
    QVERIFY(settled());
    if (failure.endsWith(QLatin1String("gone")))
        QVERIFY(exec(QStringLiteral("RENAME TABLE %1_away TO %1").arg(table)));

    const int stored = pointCount(test, TightnessCheck);
    if (complete)
        QCOMPARE(stored, shown.count());
    else
        QVERIFY(stored < shown.count());
    if (!error.isEmpty())
        QVERIFY2(lines(errors).contains(error.arg(shown.count() - stored)), qPrintable(lines(errors).join('\n')));
    else
        QVERIFY(lines(errors).filter(QStringLiteral("Tightness")).isEmpty());

    // The test list and the check list judge by what is stored: lost points never pass.
    const std::unique_ptr<Test> judged(Test::selectById(test, SafeSqlDatabase::_main_db));
    QVERIFY(judged);
    QCOMPARE(judged->ok(), passes);
    auto sample = sampleOf(test, TightnessCheck);
    QCOMPARE(bool(sample), failure != QLatin1String("samples gone"));
    if (sample) {
        QCOMPARE(sample->ok(), passes);
        QCOMPARE(sample->lost(), quint32(shown.count() - stored));
    }
}

void TestDiagnostic::answersLostAfterTheWritesLanded()
{
    prepare(1);
    m_run->writer()->setRetry(20, 5);
    // Each write's connection dies after the server ran it, before the writer heard the answer:
    // the writer tries it again on a new connection, which must not store its rows a second time.
    const auto hooked = std::make_shared<std::atomic<int>>(0);
    m_run->writer()->setAfterWrite([hooked](SafeSqlDatabase* db) {
        if ((*hooked)++ % 2 == 1)
            return true; // the write tried again is answered
        ConnectionLock lock(db);
        QSqlQuery self(db->handle());
        if (self.exec(QStringLiteral("SELECT CONNECTION_ID()")) && self.next())
            QSqlQuery(db->handle()).exec(QStringLiteral("KILL %1").arg(self.value(0).toULongLong()));
        return false;
    });
    QSignalSpy errors(m_run.get(), &Diagnostic::errorHappend);
    QSignalSpy shown(m_run.get(), &Diagnostic::diagramDataAdded);
    const quint32 test = m_test->id();
    QVERIFY(measuring(1));
    QTRY_VERIFY_WITH_TIMEOUT(shown.count() >= 10, 20000);
    m_run->stop();
    QVERIFY(settled());
    QVERIFY(*hooked >= 8); // the answer, several batches of points and both samples

    // Every point once, in the order shown; the answer and each sample once.
    QList<Data*> stored = points(test, TightnessCheck);
    QCOMPARE(stored.size(), shown.count());
    for (int i = 0; i < stored.size(); ++i) {
        QCOMPARE(stored.at(i)->time(), float(records::roundedToSixDigits(shown.at(i).at(0).toFloat())));
        QCOMPARE(stored.at(i)->value(), float(records::roundedToSixDigits(shown.at(i).at(1).toFloat())));
    }
    qDeleteAll(stored);
    QCOMPARE(responses(test), QList<quint32>{1});
    QCOMPARE(samples(test).size(), 2);
    auto sample = sampleOf(test, TightnessCheck);
    QVERIFY(sample);
    QCOMPARE(sample->lost(), 0u);
    QVERIFY(sample->ok());
    const std::unique_ptr<Test> judged(Test::selectById(test, SafeSqlDatabase::_main_db));
    QVERIFY(judged->ok());
    QVERIFY(lines(errors).filter(QStringLiteral("Tightness")).isEmpty());
}

void TestDiagnostic::answerWaitsForItsTable()
{
    prepare(1);
    m_run->writer()->setRetry(20, 1000000);
    QSignalSpy errors(m_run.get(), &Diagnostic::errorHappend);
    QSignalSpy behind(m_run->writer(), &RecordingWriter::behindChanged);
    const quint32 test = m_test->id();
    m_run->start(m_line.get(), m_test.get());
    QVERIFY(exec(QStringLiteral("RENAME TABLE responses TO responses_away")));
    m_run->setResponse(2);
    m_run->setResponse(1); // only the first counts, stored or not yet
    // The band says the writes are behind; the run goes on meanwhile.
    QTRY_VERIFY_WITH_TIMEOUT(behind.contains(QVariantList{true}), 20000);
    QVERIFY(lines(errors).contains(
        QStringLiteral("The database does not answer: measured data waits and is stored when it is back.")));
    QTRY_COMPARE_WITH_TIMEOUT(m_run->stepIndex(), 1, 20000);
    // Nor does a stop wait for the server; the scripts of the ended checks run once their rows
    // are stored, and their samples follow.
    m_run->stop();
    QVERIFY(!m_run->active());
    QVERIFY(scriptCalls().isEmpty());
    QVERIFY(exec(QStringLiteral("RENAME TABLE responses_away TO responses")));
    QVERIFY(settled());
    QStringList calls = scriptCalls();
    calls.sort();
    QCOMPARE(calls, (QStringList{QStringLiteral("%1 %2").arg(test).arg(TightnessCheck),
                                 QStringLiteral("%1 %2").arg(test).arg(QuestionCheck)}));
    QVERIFY(sampleOf(test, TightnessCheck));
    QCOMPARE(responses(test), QList<quint32>{2});
    auto question = sampleOf(test, QuestionCheck);
    QVERIFY(question);
    QCOMPARE(question->crc(), answerCode(2));
    QVERIFY(question->ok());
    QVERIFY(lines(errors).filter(QStringLiteral("not stored")).isEmpty());
}

void TestDiagnostic::backWhoseDeletesFail()
{
    prepare(1);
    m_run->writer()->setRetry(20, 5);
    QSignalSpy errors(m_run.get(), &Diagnostic::errorHappend);
    QSignalSpy logs(m_run.get(), &Diagnostic::logged);
    const quint32 test = m_test->id();
    const auto goBack = [this] {
        m_run->prevStep();
        Question::_message_viewer->setAnswer(true);
        Question::_message_viewer->setAnswer(true);
    };
    QVERIFY(measuring(1));

    // The points of the check being left cannot be deleted: the run goes back, and the check,
    // measured again over the old points, counts as incomplete.
    QVERIFY(exec(QStringLiteral("RENAME TABLE data TO data_away")));
    goBack();
    QCOMPARE(m_run->stepIndex(), 0);
    QVERIFY(settled());
    QVERIFY(exec(QStringLiteral("RENAME TABLE data_away TO data")));
    QVERIFY(lines(errors).contains(QStringLiteral("Measured data of the check Tightness is not removed.")));
    QVERIFY(lines(logs, Log::ERROR).contains(QStringLiteral("Measured data of the check Tightness is not removed.")));
    QVERIFY(pointCount(test, TightnessCheck) > 0);
    const std::unique_ptr<Test> stored(Test::selectById(test, SafeSqlDatabase::_main_db));
    QVERIFY(!stored->ok()); // points left without a sample

    m_run->setResponse(1);
    QTRY_COMPARE_WITH_TIMEOUT(m_run->stepIndex(), 1, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(pointCount(test, TightnessCheck) > 2, 20000);
    m_run->stop();
    QVERIFY(settled());
    auto sample = sampleOf(test, TightnessCheck);
    QVERIFY(sample);
    QVERIFY(sample->lost() > 0);
    QVERIFY(!sample->ok());
    QVERIFY(!stored->ok());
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

void TestDiagnostic::recordingThroughServerOutage_data()
{
    QTest::addColumn<bool>("restart");
    QTest::newRow("server restarted") << true;
    QTest::newRow("server stalled") << false;
}

void TestDiagnostic::recordingThroughServerOutage()
{
    QFETCH(bool, restart);
    BackToSharedServer back;
    QVERIFY2(usePrivateServer(), qPrintable(m_server->output()));
    prepare(1);
    m_run->writer()->setRetry(20, 5);
    QSignalSpy shown(m_run.get(), &Diagnostic::diagramDataAdded);
    QSignalSpy behind(m_run->writer(), &RecordingWriter::behindChanged);
    const quint32 test = m_test->id();
    QVERIFY(measuring(3));

    // The GUI thread's own timer and the chart go on while the server is away or stalled; had a
    // write waited for the server on this thread, neither could move until it was back.
    int ticks = 0;
    QTimer ticker;
    ticker.setInterval(1);
    connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start();
    const qint64 pid = m_server->pid();
    std::mutex mutex;
    std::condition_variable resumed;
    bool released = false;
    // Should the GUI thread hang on the stalled server after all, the server goes on at last
    // and the test fails instead of hanging.
    std::thread watchdog;
    if (restart) {
        QVERIFY(m_server->stop());
    } else {
        QVERIFY(::kill(pid_t(pid), SIGSTOP) == 0);
        watchdog = std::thread([&] {
            std::unique_lock<std::mutex> lock(mutex);
            if (!resumed.wait_for(lock, std::chrono::seconds(150), [&] { return released; }))
                ::kill(pid_t(pid), SIGCONT);
        });
    }
    const int shownBefore = shown.count();
    const int ticksBefore = ticks;
    const bool wentOn = QTest::qWaitFor([&] { return shown.count() >= shownBefore + 25 && ticks >= ticksBefore + 25; },
                                        120000);
    if (restart) {
        QVERIFY2(m_server->start(), qPrintable(m_server->output()));
    } else {
        ::kill(pid_t(pid), SIGCONT);
        {
            std::lock_guard<std::mutex> lock(mutex);
            released = true;
        }
        resumed.notify_all();
        watchdog.join();
    }
    QVERIFY(wentOn);
    if (restart)
        QVERIFY(behind.contains(QVariantList{true})); // the band said so

    m_run->stop();
    QVERIFY(settled());
    ticker.stop();
    // The main connection finds the restarted server again at its first statement.
    pointCount(test, TightnessCheck);
    QCOMPARE(pointCount(test, TightnessCheck), shown.count());
    auto sample = sampleOf(test, TightnessCheck);
    QVERIFY(sample);
    QCOMPARE(sample->lost(), 0u);
    QVERIFY(sample->ok());
}

void TestDiagnostic::verdictReadOnADeadLink()
{
    BackToSharedServer back;
    QVERIFY2(usePrivateServer(), qPrintable(m_server->output()));
    // The kit's own tightness passes on no stored points; read on a dead link it must not.
    prepare(1);
    Sample row(m_test->id(), TightnessCheck, 3, 0);
    QVERIFY(Sample::insert(row, SafeSqlDatabase::_main_db));
    const std::unique_ptr<Test> test(Test::selectById(m_test->id(), SafeSqlDatabase::_main_db));
    auto sample = sampleOf(m_test->id(), TightnessCheck);
    QVERIFY(test && sample && sample->check());
    QVERIFY(sample->ok());
    QVERIFY(test->ok());

    QVERIFY(m_server->stop());
    const bool sampleOk = sample->ok();
    const bool testOk = test->ok();
    QVERIFY2(m_server->start(), qPrintable(m_server->output()));
    QVERIFY(!sampleOk);
    QVERIFY(!testOk);
    QVERIFY(test->ok()); // the link is found again
}

void TestDiagnostic::loginAfterServerRestart()
{
    BackToSharedServer back;
    QVERIFY2(usePrivateServer(), qPrintable(m_server->output()));
    QSignalSpy errors(App::m_app, &App::errorHappend);
    QVERIFY(m_server->stop());
    // Statements during the outage: the main connection's reopen fails and it stays closed.
    QVERIFY(!Sample::deleteByTest(1, SafeSqlDatabase::_main_db));
    QVERIFY(!Sample::deleteByTest(1, SafeSqlDatabase::_main_db));
    QVERIFY(!SafeSqlDatabase::_main_db->isOpen());
    QVERIFY2(m_server->start(), qPrintable(m_server->output()));

    // The authorization page's login reconnects like any statement.
    App::m_app->login(QStringLiteral("demo"), QStringLiteral("demo-pass"));
    QVERIFY(!lines(errors).contains(QStringLiteral("Database isn't connected.")));
    QVERIFY(App::m_app->currentUser());
    QVERIFY(SafeSqlDatabase::_main_db->isOpen());
    App::m_app->logout();
}

QTEST_MAIN(TestDiagnostic)

#include "tst_diagnostic.moc"
