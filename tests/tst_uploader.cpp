// The result upload driven through the controller, into a `talvomera_kit` database on the private
// server and into real data files.
#include "app/app.h"
#include "database/safesqldatabase.h"
#include "database/setting.h"
#include "database/sql.h"
#include "exchange/uploader.h"
#include "support/configurationfixture.h"
#include "support/recordfixture.h"
#include "support/testdatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <QtTest>

namespace {

using LogRow = QPair<int, QString>;

// Stands for the visual frame of the page: each run is expected to end with 31 equals signs and a
// blank line, even a run that fails before its first test.
const QString rule(31, QLatin1Char('='));
const QString closing = rule + QStringLiteral("\n\n");
const QString netStart = QStringLiteral("Upload via net is started");
// Kept with leading zeros because the data file's name carries it in this form,
// talvomera_00000042_, while the target's tests rows are expected to hold the plain number 42.
const QString serial = QStringLiteral("00000042");

// Whole seconds, so that text(), which prints no milliseconds, loses nothing when it compares
// these times.
const QDateTime start1(QDate(2024, 3, 1), QTime(10, 0, 5));
const QDateTime end1(QDate(2024, 3, 1), QTime(10, 20, 0));
const QDateTime start2(QDate(2024, 3, 2), QTime(8, 30, 0));
const QDateTime start3(QDate(2024, 3, 3), QTime(14, 45, 30));

// What the target must hold after the local fixture was uploaded, each child row named by the
// local id of its test (source_id) so that the re-keying is checked too.
const QString testsQuery = QStringLiteral(
    "SELECT serial, source_id, line, user, input_volume, output_volume, date, hdate FROM tests ORDER BY source_id");
// Columns follow testsQuery. The volumes 0.5 and 1.25 come from the settings that init() writes,
// not from the local tests rows. Test 2 has no end time and must arrive as NULL, and test 3 keeps
// its line number 99 although no such line exists.
const QStringList expectedTests{
    QStringLiteral("42|1|1|7|0.5|1.25|2024-03-01 10:00:05|2024-03-01 10:20:00"),
    QStringLiteral("42|2|2|8|0.5|1.25|2024-03-02 08:30:00|NULL"),
    QStringLiteral("42|3|99|7|0.5|1.25|2024-03-03 14:45:30|2024-03-03 15:00:00")};
// Numeric ORDER BY positions fix the order of the joined rows, since SQL promises none without
// them. Being an inner join, it shows no child row whose test is missing; such rows need a count
// of their own.
const QString assistantsQuery =
    QStringLiteral("SELECT t.source_id, a.user FROM assistants a JOIN tests t ON a.test = t.id ORDER BY 1, 2");
const QStringList expectedAssistants{QStringLiteral("1|11"), QStringLiteral("1|12")};
const QString samplesQuery = QStringLiteral(
    "SELECT t.source_id, s.checkup, s.accuracy, s.crc FROM samples s JOIN tests t ON s.test = t.id ORDER BY 1, 2");
const QStringList expectedSamples{QStringLiteral("1|10|0.25|1234"), QStringLiteral("1|11|0|5"),
                                  QStringLiteral("3|10|0.5|99")};
// The time is a sort key here as well, because the points of one check tie on test and checkup:
// test 1 has three points in check 10.
const QString dataQuery = QStringLiteral(
    "SELECT t.source_id, d.checkup, d.value, d.time FROM data d JOIN tests t ON d.test = t.id ORDER BY 1, 2, 4");
const QStringList expectedData{QStringLiteral("1|10|101.325|0"), QStringLiteral("1|10|101.5|0.5"),
                               QStringLiteral("1|10|102|1"), QStringLiteral("3|10|3.5|2")};
const QString responsesQuery = QStringLiteral(
    "SELECT t.source_id, r.checkup, r.answer FROM responses r JOIN tests t ON r.test = t.id ORDER BY 1, 2");
const QStringList expectedResponses{QStringLiteral("1|11|5")};

// Brings the values of both targets to one spelling, so that the same expected lists serve the
// base station's date-time columns and the ISO text of a data file.
QString text(const QVariant& value)
{
    // Has to come before the switch: a null date-time still reports the type DateTime and would
    // come out as an empty string instead of NULL.
    if (value.isNull())
        return QStringLiteral("NULL");
    const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    switch (value.type()) {
    case QVariant::Double:
        // Six significant digits keep 101.325 whole and are just enough for 4999.75, the latest
        // time that the long check stores.
        return QString::number(value.toDouble(), 'g', 6);
    case QVariant::DateTime:
        return value.toDateTime().toString(format);
    default: {
        // A data file holds its date-times as ISO 8601 text.
        const QDateTime date = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
        // Plain numbers and words do not parse as a date and pass through unchanged. A query that
        // wants to see the stored form of a date can therefore put a prefix before it: 'at
        // 2024-03-01T10:00:05.000' stays as it is, whereas the bare date would be reformatted.
        return date.isValid() ? date.toString(format) : value.toString();
    }
    }
}

/// The rows of `query` on `db`, each as its values joined by "|".
QStringList rows(SafeSqlDatabase* db, const QString& statement)
{
    QStringList result;
    // Taken before the handle is used and held until the return, so it covers the fetching of the
    // rows as well as the statement.
    ConnectionLock lock(db);
    QSqlQuery query(db->handle());
    if (!query.exec(statement)) {
        qWarning() << statement << query.lastError().text();
        // One marker row instead of an empty list, so that a failed statement cannot pass for a
        // target that holds no rows. The warning above puts the reason into the test output.
        return {QStringLiteral("failed")};
    }
    while (query.next()) {
        QStringList values;
        for (int i = 0; i < query.record().count(); ++i)
            values << text(query.value(i));
        result << values.join(QLatin1Char('|'));
    }
    return result;
}

/// What one upload showed: page lines, error band, percentages, lock changes and log rows.
struct Run
{
    // The lists are filled by the lambdas that upload() connects to the controller's signals, in
    // the order in which the signals arrive.
    QStringList page;
    QStringList errors;
    QList<double> percents;
    // True when the controller locks and false when it unlocks; a full run is expected to give
    // exactly one of each, in that order.
    QList<bool> locks;
    /// The busy spinner's states, all of them and those shown as the run was asked for.
    QList<bool> spinner;
    QList<bool> spinnerAtStart;
    QList<LogRow> log;
};

// Reads the laptop's log over the admin connection. upload() empties the table before each run, so
// the rows belong to the latest run. A failed query gives an empty list, which then differs from
// any expected rows.
QList<LogRow> logRows()
{
    QList<LogRow> result;
    QSqlQuery query(testdb::admin());
    if (!query.exec(QStringLiteral("SELECT type, text FROM talvomera_laptop.logs")))
        return result;
    while (query.next())
        result << LogRow{query.value(0).toInt(), query.value(1).toString()};
    return result;
}

/// A file run driven directly on the controller's uploader, into a temporary folder: the data
/// file's path and the errors it reports.
struct FileRun
{
    // Declared first and so destroyed last: the folder is removed only after the app and its
    // uploader are gone.
    QTemporaryDir dir;
    App app{nullptr, QStringLiteral("v1.1.1"), nullptr};
    // Depends on app being declared above it, since members are initialised in the order of their
    // declaration.
    Uploader* uploader = app.uploader();
    QStringList errors;
    QString path;

    FileRun()
    {
        // The tests call run() on their own thread, where app lives too, so the lambda is called
        // directly and errors is complete as soon as run() returns, with no event loop. It
        // captures this, so the object has to stay where it was built.
        QObject::connect(uploader, &Uploader::errorHappend, &app, [this](const QString& e) { errors << e; });
        uploader->setUseFile(true);
        uploader->setFileName(QUrl::fromLocalFile(dir.path()).toString());
        // Asked for after the target and the folder are set, then kept. The name holds a time
        // stamp, and the tests expect later runs of this uploader to write to this same path.
        path = QUrl(uploader->dataFileName()).toLocalFile();
    }
};

} // namespace

// Each test starts from the laptop that init() builds. Tests of the network target call
// prepareKit() first, then upload() drives the controller and leaves what it reported in m_run,
// and the target's rows are read back with kitRows() or compareTarget(). Some tests of the file
// target use FileRun instead, which runs the uploader on the test's own thread, so that the folder
// can be watched during the run or the same file written again.
class UploaderTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void networkUpload();
    void failedTestRollsBackAndIsUploadedNextTime_data();
    void failedTestRollsBackAndIsUploadedNextTime();
    void leftoversThatStayAreReported();
    void interruptedUploadIsHealed();
    void uncheckableTestIsNeverInserted();
    void fileUpload();
    void existingFileIsReplaced();
    void fileIsWrittenAsideUntilComplete();
    void failedFileRunLeavesNoFile();
    void killedRunsPartsAreRemoved();
    void longCheckKeepsEveryPointInOrder_data();
    void longCheckKeepsEveryPointInOrder();
    void everyTestOfManyKeepsItsOwnPoints();
    void failures_data();
    void failures();
    void noTests();
    void uploadPage();
    void incompleteTestKeepsItsPointsAndIsReported();

private:
    /// Runs one upload through the controller and waits for its thread to end.
    void upload(bool useFile, const QString& folder = QString());
    /// `talvomera_kit` with the base station's tables, opened as `m_kit`.
    void prepareKit();
    // Needs prepareKit() to have run in the same test, since that is what opens m_kit on the new
    // database.
    QStringList kitRows(const QString& statement) { return rows(&m_kit, statement); }
    void compareTarget(SafeSqlDatabase* target, const QStringList& tests);

    // Replaced at the start of each upload(), so a test with two uploads has to check the first
    // before it asks for the second.
    Run m_run;
    // A connection of the test's own, apart from the uploader's. It belongs to the test object and
    // so outlives a single test, which is why prepareKit() closes it first.
    SafeSqlDatabase m_kit{QStringLiteral("kitCheck")};
};

// QtTest calls this before each test function and again before each data row, so a test may drop
// or rename the laptop's tables without harm to the next one. It does not touch the base station.
void UploaderTest::init()
{
    // Three local tests: one with every kind of child, one with none and no end time, one whose
    // line was removed.
    QVERIFY(testdb::freshInstalledDatabase());
    SafeSqlDatabase* local = SafeSqlDatabase::_main_db;
    // The address makes the private server play the base station as well. The other three values
    // are expected to show up in the target: the serial as 42, and the volumes in each uploaded
    // tests row.
    for (const auto& setting : QList<QPair<QString, QString>>{{QStringLiteral("BASESTATION_IP"), QStringLiteral("127.0.0.1")},
                                                            {QStringLiteral("SERIAL"), serial},
                                                            {QStringLiteral("INPUT_VOLUME"), QStringLiteral("0.5")},
                                                            {QStringLiteral("OUTPUT_VOLUME"), QStringLiteral("1.25")}})
        QVERIFY(Setting::updateByName(setting.first, setting.second, local));
    QVERIFY(fixture::fill(local, QStringLiteral("objectlines"),
                          {QStringLiteral("id"), QStringLiteral("object"), QStringLiteral("template"),
                           QStringLiteral("name"), QStringLiteral("input_pressure"), QStringLiteral("input_deviation"),
                           QStringLiteral("output_pressure"), QStringLiteral("output_deviation")},
                          {{1, 1, 1, QStringLiteral("Line A"), 0, 0, 0, 0}, {2, 1, 1, QStringLiteral("Line B"), 0, 0, 0, 0}}));
    // The typed null gives test 2 an end time of NULL. For test 3, 870 seconds are 14 minutes 30
    // seconds, so 14:45:30 becomes the 15:00:00 in expectedTests.
    QVERIFY(fixture::fill(local, QStringLiteral("tests"),
                          {QStringLiteral("id"), QStringLiteral("line"), QStringLiteral("user"), QStringLiteral("date"),
                           QStringLiteral("hdate")},
                          {{1, 1, 7, start1, end1},
                           {2, 2, 8, start2, QVariant(QVariant::DateTime)},
                           {3, 99, 7, start3, start3.addSecs(870)}}));
    // Test 1 gets two assistants here and two samples and one response below, the five children
    // that the progress figures in networkUpload() count. Test 2 gets no child row of any kind.
    QVERIFY(fixture::fill(local, QStringLiteral("assistants"), {QStringLiteral("test"), QStringLiteral("user")},
                          {{1, 11}, {1, 12}}));
    QVERIFY(fixture::fill(local, QStringLiteral("samples"),
                          {QStringLiteral("test"), QStringLiteral("checkup"), QStringLiteral("accuracy"), QStringLiteral("crc")},
                          {{1, 10, 0.25, 1234}, {1, 11, 0, 5}, {3, 10, 0.5, 99}}));
    QVERIFY(fixture::fill(local, QStringLiteral("data"),
                          {QStringLiteral("test"), QStringLiteral("checkup"), QStringLiteral("value"), QStringLiteral("time")},
                          {{1, 10, 101.325, 0}, {1, 10, 101.5, 0.5}, {1, 10, 102, 1}, {3, 10, 3.5, 2}}));
    QVERIFY(fixture::fill(local, QStringLiteral("responses"),
                          {QStringLiteral("test"), QStringLiteral("checkup"), QStringLiteral("answer")}, {{1, 11, 5}}));
}

void UploaderTest::prepareKit()
{
    // The connection may still be open on the database of an earlier test, which the next line
    // replaces.
    m_kit.close();
    QVERIFY(testdb::freshKitDatabase());
    QVERIFY(m_kit.openRemote(QStringLiteral("127.0.0.1")));
    // Comes after the opening because the tables are created through this very connection.
    QVERIFY(configfixture::createKitSchema(&m_kit));
}

// Builds a new controller for each call, so a second upload in one test knows of the first only
// through the databases. The lambdas listen to the controller and not to the uploader, so a report
// counts only once it has been passed on.
void UploaderTest::upload(bool useFile, const QString& folder)
{
    // Without this the lists of two uploads in one test would run together.
    m_run = Run();
    // Done before the controller exists, so whatever is logged from here on is seen.
    QVERIFY(testdb::adminExec(QStringLiteral("DELETE FROM talvomera_laptop.logs")));
    App app(nullptr, QStringLiteral("v1.1.1"), nullptr);
    connect(&app, &App::notified, this, [this](const QString& line) { m_run.page << line; });
    connect(&app, &App::errorHappend, this, [this](const QString& line) { m_run.errors << line; });
    connect(&app, &App::loadProgressChanged, this, [this](double percent) { m_run.percents << percent; });
    connect(&app, &App::lockChanged, this, [this](bool state) { m_run.locks << state; });
    connect(&app, &App::progressChanged, this, [this](bool shown) { m_run.spinner << shown; });
    bool ended = false;
    // Gives the connection below a receiver in the test's thread. It is declared after ended and
    // so destroyed before it, which cuts the connection: if the wait times out and this function
    // returns, a late finish cannot write to a variable that is gone.
    QObject waiter;
    // Connected before the run starts, so that even a very short run cannot finish unseen. The
    // uploader must already have been given its own thread here, as it is that thread's end that
    // is awaited.
    connect(app.uploader()->thread(), &QThread::finished, &waiter, [&ended] { ended = true; });

    app.runUpload(useFile, folder);
    // Copied before the event loop turns again, so it holds only the states that were reported
    // while runUpload() itself was running.
    m_run.spinnerAtStart = m_run.spinner;
    // Keeps the event loop running while it waits, which the reports queued from the uploader's
    // thread need in order to arrive. The limit is two minutes.
    QTRY_VERIFY_WITH_TIMEOUT(ended, 120000);
    // The last queued reports reach the controller before the log is read.
    QCoreApplication::processEvents();
    QVERIFY(!app.isLock());
    m_run.log = logRows();
}

// Works on either kind of target. The queries do not filter by serial, so rows of another laptop
// have to be removed beforehand. A failed comparison returns from this helper only: it marks the
// test as failed, but the caller goes on.
void UploaderTest::compareTarget(SafeSqlDatabase* target, const QStringList& tests)
{
    QCOMPARE(rows(target, testsQuery), tests);
    QCOMPARE(rows(target, assistantsQuery), expectedAssistants);
    QCOMPARE(rows(target, samplesQuery), expectedSamples);
    QCOMPARE(rows(target, dataQuery), expectedData);
    QCOMPARE(rows(target, responsesQuery), expectedResponses);
}

// The first run meets a new test, one already at the target and one whose line has no name; the
// second run finds all three there.
void UploaderTest::networkUpload()
{
    prepareKit();
    // The same local id from another laptop does not count; this laptop's test 2 is already there.
    QVERIFY(fixture::fill(&m_kit, QStringLiteral("tests"),
                          {QStringLiteral("serial"), QStringLiteral("source_id"), QStringLiteral("line"),
                           QStringLiteral("user"), QStringLiteral("input_volume"), QStringLiteral("output_volume"),
                           QStringLiteral("date"), QStringLiteral("hdate")},
                          {{7, 1, 5, 5, 1, 1, start1, QVariant(QVariant::DateTime)},
                           {42, 2, 2, 8, 0.5, 1.25, start2, QVariant(QVariant::DateTime)}}));

    upload(false);
    // The figure after Uploaded or Skip is the test's place in the list, not a running total: the
    // last test reads 3 of 3 although the summary counts two uploads.
    QCOMPARE(m_run.page, (QStringList{netStart, QString(), QStringLiteral("Uploading: test 1 (Line A)"),
                                      QStringLiteral("Uploaded: 1 of 3"), QStringLiteral("Skip: 2 of 3 (Line B)"),
                                      QStringLiteral("Uploading: test 3 ()"), QStringLiteral("Uploaded: 3 of 3"),
                                      QStringLiteral("\nComplite: 2 of 3 uploaded to base station"), closing}));
    QCOMPARE(m_run.errors, QStringList());
    QCOMPARE(m_run.locks, (QList<bool>{true, false}));
    // The test server offers no TLS and no certificate authority is configured: the log says so.
    QCOMPARE(m_run.log, (QList<LogRow>{{0, netStart + QLatin1Char('.')},
                                       {1, QStringLiteral("The base station is reached without TLS: name its certificate authority in the configuration to encrypt the link.")},
                                       {0, QStringLiteral("\nComplite: 2 of 3 uploaded to base station.")}}));
    // Test 1 has five children, so each takes a fifth of its third; test 3 has one sample.
    const double step = 100.0 / 3;
    // One third is 33.33. The two assistants are reported together and lead to 2/5 of it, 13.33;
    // the two samples follow with 20 and 26.67, and the response fills the third. The second 33.33
    // marks the end of the test. Measured points do not count as children.
    const QList<double> expected{0,        2 * step / 5, 3 * step / 5, 4 * step / 5, step, step, // test 1
                                 2 * step,                                                  // test 2 skipped
                                 2 * step, 2 * step,     3 * step,     3 * step,     3 * step};
    QCOMPARE(m_run.percents.size(), expected.size());
    // Thirds and fifths have no exact binary form, hence the tolerance. The index is given as the
    // message, to tell which report was off.
    for (int i = 0; i < expected.size(); ++i)
        QVERIFY2(qAbs(m_run.percents.at(i) - expected.at(i)) < 1e-9, qPrintable(QString::number(i)));
    // Sorted by the target's own ids, so the two rows placed beforehand come first and this
    // laptop's tests 1 and 3 follow. Local ids and target ids therefore differ, which gives the
    // joins in compareTarget() something to prove.
    QCOMPARE(kitRows(QStringLiteral("SELECT serial, source_id FROM tests ORDER BY id")),
             (QStringList{QStringLiteral("7|1"), QStringLiteral("42|2"), QStringLiteral("42|1"), QStringLiteral("42|3")}));
    // The other laptop's row has done its work, and testsQuery would list it among the expected
    // ones.
    QVERIFY(testdb::adminExec(QStringLiteral("DELETE FROM talvomera_kit.tests WHERE serial = 7")));
    compareTarget(&m_kit, expectedTests);

    // Nothing new: every test is skipped, nothing is written twice, the laptop's tests stay.
    upload(false);
    QCOMPARE(m_run.page, (QStringList{netStart, QString(), QStringLiteral("Skip: 1 of 3 (Line A)"),
                                      QStringLiteral("Skip: 2 of 3 (Line B)"), QStringLiteral("Skip: 3 of 3 ()"),
                                      QStringLiteral("\nComplite: 0 of 3 uploaded to base station"), closing}));
    QCOMPARE(m_run.errors, QStringList());
    compareTarget(&m_kit, expectedTests);
    // Uploading copies: the local tests are still there after both runs.
    QCOMPARE(fixture::ids(SafeSqlDatabase::_main_db, QStringLiteral("tests")), (QList<unsigned int>{1, 2, 3}));
}

void UploaderTest::failedTestRollsBackAndIsUploadedNextTime_data()
{
    // The base station chooses its engines: a MyISAM table keeps its rows through a rollback.
    QTest::addColumn<QStringList>("myisam");
    const QStringList children{QStringLiteral("assistants"), QStringLiteral("samples"), QStringLiteral("data"),
                               QStringLiteral("responses")};
    // An empty list alters no table, so all of them keep the engine that the schema gave them.
    QTest::newRow("transactional tables") << QStringList();
    QTest::newRow("MyISAM tests") << QStringList{QStringLiteral("tests")};
    // Here nothing of the failed test goes away with the rollback, neither its own row nor its
    // children.
    QTest::newRow("MyISAM tests and children") << QStringList{QStringLiteral("tests")} + children;
    // The opposite mix: the rollback takes the tests row away while the children stay, which would
    // leave rows that belong to no test.
    QTest::newRow("MyISAM children") << children;
}

void UploaderTest::failedTestRollsBackAndIsUploadedNextTime()
{
    QFETCH(QStringList, myisam);
    prepareKit();
    // The engines are changed before the rename below, because the list may name responses, which
    // has to exist under that name.
    for (const QString& table : myisam)
        QVERIFY(testdb::adminExec(QStringLiteral("ALTER TABLE talvomera_kit.%1 ENGINE=MyISAM").arg(table)));
    // Only test 1 has responses: its last insert fails after its row, assistants, data and samples.
    QVERIFY(testdb::adminExec(QStringLiteral("RENAME TABLE talvomera_kit.responses TO talvomera_kit.responses_away")));
    upload(false);
    // Test 1 is announced and then skipped, and the run goes on with the next tests instead of
    // stopping at the failure.
    QCOMPARE(m_run.page, (QStringList{netStart, QString(), QStringLiteral("Uploading: test 1 (Line A)"),
                                      QStringLiteral("Skip: 1 of 3 (Line A)"), QStringLiteral("Uploading: test 2 (Line B)"),
                                      QStringLiteral("Uploaded: 2 of 3"), QStringLiteral("Uploading: test 3 ()"),
                                      QStringLiteral("Uploaded: 3 of 3"),
                                      QStringLiteral("\nComplite: 2 of 3 uploaded to base station"), closing}));
    QCOMPARE(m_run.errors,
             QStringList{QStringLiteral("Can't upload the test 1 of 3 (Line A). It will be uploaded next time.")});
    QCOMPARE(kitRows(testsQuery), (QStringList{expectedTests.at(1), expectedTests.at(2)}));
    // Nothing of test 1 is left behind.
    QCOMPARE(kitRows(QStringLiteral("SELECT COUNT(*) FROM assistants")), QStringList{QStringLiteral("0")});
    QCOMPARE(kitRows(samplesQuery), QStringList{expectedSamples.at(2)});
    QCOMPARE(kitRows(dataQuery), QStringList{expectedData.at(3)});
    // samplesQuery and dataQuery join on tests and would hide children whose test row is gone, so
    // those are counted directly.
    for (const QString& table : {QStringLiteral("samples"), QStringLiteral("data")})
        QCOMPARE(kitRows(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE test NOT IN (SELECT id FROM tests)").arg(table)),
                 QStringList{QStringLiteral("0")});

    QVERIFY(testdb::adminExec(QStringLiteral("RENAME TABLE talvomera_kit.responses_away TO talvomera_kit.responses")));
    upload(false);
    // Leaves out the start line and the empty line after it. The four lines taken show that only
    // the failed test is sent again.
    QCOMPARE(m_run.page.mid(2, 4), (QStringList{QStringLiteral("Uploading: test 1 (Line A)"),
                                                QStringLiteral("Uploaded: 1 of 3"), QStringLiteral("Skip: 2 of 3 (Line B)"),
                                                QStringLiteral("Skip: 3 of 3 ()")}));
    QCOMPARE(m_run.errors, QStringList());
    compareTarget(&m_kit, expectedTests);
}

void UploaderTest::leftoversThatStayAreReported()
{
    // The test's row outlives the rollback and cannot be deleted either: the user is not told
    // that it will be uploaded next time, since the next run will find it there.
    prepareKit();
    QVERIFY(testdb::adminExec(QStringLiteral("ALTER TABLE talvomera_kit.tests ENGINE=MyISAM")));
    // The signal makes each delete from tests fail. Together with the MyISAM engine, which ignores
    // the rollback, this closes both ways of removing the row.
    QVERIFY(testdb::adminExec(QStringLiteral("CREATE TRIGGER talvomera_kit.keep_tests BEFORE DELETE ON talvomera_kit.tests "
                                             "FOR EACH ROW SIGNAL SQLSTATE '45000'")));
    QVERIFY(testdb::adminExec(QStringLiteral("RENAME TABLE talvomera_kit.responses TO talvomera_kit.responses_away")));
    upload(false);
    QCOMPARE(m_run.errors, QStringList{QStringLiteral("Can't upload the test 1 of 3 (Line A), and its rows written so "
                                                      "far stay at the target.")});
    // The last page entry is the closing rule, so the summary is the one before it. The other two
    // tests still count.
    QCOMPARE(m_run.page.at(m_run.page.size() - 2), QStringLiteral("\nComplite: 2 of 3 uploaded to base station"));
}

void UploaderTest::interruptedUploadIsHealed()
{
    prepareKit();
    // A killed upload into a MyISAM `tests` keeps the rows of tests without their assistants,
    // samples, data and responses. Test 1 has such rows; test 2 has none, its bare row is whole.
    QVERIFY(testdb::adminExec(QStringLiteral("ALTER TABLE talvomera_kit.tests ENGINE=MyISAM")));
    // Both rows match the local tests in every column, so the only thing that can tell them apart
    // is whether the laptop has children for them that the target lacks.
    QVERIFY(fixture::fill(&m_kit, QStringLiteral("tests"),
                          {QStringLiteral("serial"), QStringLiteral("source_id"), QStringLiteral("line"),
                           QStringLiteral("user"), QStringLiteral("input_volume"), QStringLiteral("output_volume"),
                           QStringLiteral("date"), QStringLiteral("hdate")},
                          {{42, 1, 1, 7, 0.5, 1.25, start1, end1},
                           {42, 2, 2, 8, 0.5, 1.25, start2, QVariant(QVariant::DateTime)}}));

    upload(false);
    const QString healed =
        QStringLiteral("Test 1 of 3 (Line A) was left incomplete by an interrupted upload; it is uploaded again.");
    QCOMPARE(m_run.page, (QStringList{netStart, QString(), healed, QStringLiteral("Uploading: test 1 (Line A)"),
                                      QStringLiteral("Uploaded: 1 of 3"), QStringLiteral("Skip: 2 of 3 (Line B)"),
                                      QStringLiteral("Uploading: test 3 ()"), QStringLiteral("Uploaded: 3 of 3"),
                                      QStringLiteral("\nComplite: 2 of 3 uploaded to base station"), closing}));
    QCOMPARE(m_run.errors, QStringList());
    // Healing is a warning, logged with type 1 and shown on the page, while the error band stays
    // empty.
    QVERIFY(m_run.log.contains(LogRow{1, healed}));
    // The exact list also shows that test 1 is there once: a second row beside the interrupted one
    // would make four.
    compareTarget(&m_kit, expectedTests);
}

void UploaderTest::uncheckableTestIsNeverInserted()
{
    prepareKit();
    // The account may insert tests but not read them: whether a test is there cannot be known.
    QStringList accounts;
    // MySQL keeps rights per user and host pair, so both accounts of this user have to be
    // narrowed.
    for (const char* host : {"localhost", "%"})
        accounts << QStringLiteral("'%1'@'%2'").arg(QLatin1String(key::db_user), QLatin1String(host));
    const QStringList children{QStringLiteral("assistants"), QStringLiteral("samples"), QStringLiteral("data"),
                               QStringLiteral("responses")};
    // Table rights that other tests left behind go too, so that only these stand.
    const QString clearTableRights =
        QStringLiteral("DELETE FROM mysql.tables_priv WHERE Db = 'talvomera_kit' AND User = '%1'")
            .arg(QLatin1String(key::db_user));
    QVERIFY(testdb::adminExec(QStringLiteral("DROP INDEX serial ON talvomera_kit.tests")));
    QVERIFY(testdb::adminExec(clearTableRights));
    // Rows deleted directly from the grant tables take effect only once the server reloads them.
    QVERIFY(testdb::adminExec(QStringLiteral("FLUSH PRIVILEGES")));
    for (const QString& account : accounts) {
        QVERIFY(testdb::adminExec(QStringLiteral("REVOKE ALL PRIVILEGES ON talvomera_kit.* FROM ") + account));
        QVERIFY(testdb::adminExec(QStringLiteral("GRANT INSERT ON talvomera_kit.tests TO ") + account));
        // The child tables stay fully open, so the missing right to read tests is the only
        // obstacle.
        for (const QString& table : children)
            QVERIFY(testdb::adminExec(QStringLiteral("GRANT ALL ON talvomera_kit.%1 TO %2").arg(table, account)));
    }
    upload(false);
    // The rights are restored before the results are checked, since a failed comparison leaves the
    // function at once and would hand the narrowed account to the tests that follow. A failed
    // check inside upload() returns only from there, so these lines are still reached.
    QVERIFY(testdb::adminExec(clearTableRights));
    QVERIFY(testdb::adminExec(QStringLiteral("FLUSH PRIVILEGES")));
    for (const QString& account : accounts)
        QVERIFY(testdb::adminExec(QStringLiteral("GRANT ALL PRIVILEGES ON talvomera_kit.* TO ") + account));
    QCOMPARE(m_run.page.filter(QStringLiteral("Skip: ")).size(), 3);
    // One error for each of the three tests. The row count below shows that doubt leads to no
    // insert, even though inserting was allowed.
    QCOMPARE(m_run.errors.size(), 3);
    QCOMPARE(m_run.page.at(m_run.page.size() - 2), QStringLiteral("\nComplite: 0 of 3 uploaded to base station"));
    QCOMPARE(kitRows(QStringLiteral("SELECT COUNT(*) FROM tests")), QStringList{QStringLiteral("0")});
}

void UploaderTest::fileUpload()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = QUrl::fromLocalFile(dir.path()).toString();
    // The file name carries the minute. A run that begins at 10.59 may name its file 10.59 or
    // 11.00, so the stamp is taken on both sides and either is accepted.
    const QString before = QDateTime::currentDateTime().toString(QStringLiteral("yyyy.MM.dd_hh.mm"));
    upload(true, folder);
    const QString after = QDateTime::currentDateTime().toString(QStringLiteral("yyyy.MM.dd_hh.mm"));

    const QStringList files = QDir(dir.path()).entryList(QDir::Files);
    QCOMPARE(files.size(), 1);
    const QString name = files.first();
    QVERIFY2(name == QStringLiteral("talvomera_00000042_%1.tvd").arg(before)
                 || name == QStringLiteral("talvomera_00000042_%1.tvd").arg(after),
             qPrintable(name));
    const QString path = dir.filePath(name);
    const QString start = QStringLiteral("Upload via file is started. File name: ") + path;
    QCOMPARE(m_run.page.first(), start);
    // A new file holds no test yet, so all three are written and none is skipped.
    QCOMPARE(m_run.page.filter(QStringLiteral("Uploaded: ")).size(), 3);
    QCOMPARE(m_run.page.at(m_run.page.size() - 2), QStringLiteral("\nComplite: 3 of 3 uploaded to base station"));
    QCOMPARE(m_run.errors, QStringList());
    QCOMPARE(m_run.log.first(), (LogRow{0, start + QLatin1Char('.')}));
    // Qt reports the rights of the owner and of the current user separately. Both pairs appear
    // because the test owns the file, and no group or other bit may be set.
    QCOMPARE(QFile::permissions(path), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);

    SafeSqlDatabase file(QStringLiteral("dataFile"));
    QVERIFY(file.openFile(path, SafeSqlDatabase::ExistingReadOnly));
    compareTarget(&file, {expectedTests.at(0), expectedTests.at(1), expectedTests.at(2)});
    // Local time as ISO 8601 text with milliseconds; no end time is NULL.
    QCOMPARE(rows(&file, QStringLiteral("SELECT 'at ' || date, typeof(hdate) FROM tests ORDER BY source_id")),
             (QStringList{QStringLiteral("at 2024-03-01T10:00:05.000|text"), QStringLiteral("at 2024-03-02T08:30:00.000|null"),
                          QStringLiteral("at 2024-03-03T14:45:30.000|text")}));
    file.close();
}

void UploaderTest::existingFileIsReplaced()
{
    // An earlier file of the same name (here not even a database) gives way to a new one that
    // holds every test again.
    FileRun run;
    QVERIFY(run.dir.isValid());
    const QString& path = run.path;
    // Round 0 plants a text file under the name; round 1 finds the whole data file that round 0
    // left there. Each time the result must hold the three tests once, not added to earlier ones.
    for (int round = 0; round < 2; ++round) {
        QFile old(path);
        if (round == 0) {
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("not a database");
            old.close();
        }
        run.uploader->run();
        QCOMPARE(run.errors, QStringList());
        SafeSqlDatabase file(QStringLiteral("dataFile"));
        QVERIFY(file.openFile(path, SafeSqlDatabase::ExistingReadOnly));
        QCOMPARE(rows(&file, testsQuery), expectedTests);
        // The next round writes to this path again and opens another connection under the same
        // name.
        file.close();
    }
}

void UploaderTest::fileIsWrittenAsideUntilComplete()
{
    // While the tests go in, the data file's name is free and the file beside it is the user's
    // alone; at the end only the data file is there.
    FileRun run;
    QVERIFY(run.dir.isValid());
    const QString name = QFileInfo(run.path).fileName();
    QStringList seen;
    // run() is called on this thread, so the lambda runs in the middle of the upload and sees the
    // folder as it is at that moment.
    connect(run.uploader, &Uploader::progressChanged, this, [&](double) {
        // With a single file the joined text is that file's name. Two files would give a name with
        // a comma that matches no file, so the rights check would say open and the comparison at
        // the end would fail.
        const QString files = QDir(run.dir.path()).entryList(QDir::Files).join(QLatin1Char(','));
        const bool ownerOnly = QFile::permissions(run.dir.filePath(files))
            == (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        seen << files + (ownerOnly ? QStringLiteral(" 0600") : QStringLiteral(" open"));
    });
    run.uploader->run();
    QCOMPARE(run.errors, QStringList());
    // Without a single progress report nothing would have been observed.
    QVERIFY(!seen.isEmpty());
    // There are many reports, and they must all have seen the same thing: one partial file,
    // readable and writable by its owner only.
    seen.removeDuplicates();
    QCOMPARE(seen, QStringList{name + QStringLiteral(".part 0600")});
    QCOMPARE(QDir(run.dir.path()).entryList(QDir::Files), QStringList{name});
}

void UploaderTest::failedFileRunLeavesNoFile()
{
    // A run in which a test cannot be written leaves no file that looks whole: not a new one, and
    // an earlier whole file of the same name stays as it was.
    FileRun run;
    QVERIFY(run.dir.isValid());
    const QString notSaved = QStringLiteral("The data file is not saved: not every test could be written to it.");
    // Hides the laptop's own table for one run, so reading fails for each test, and then puts it
    // back so that the next run can succeed.
    const auto runWithoutResponses = [&run] {
        QVERIFY(testdb::adminExec(QStringLiteral("RENAME TABLE talvomera_laptop.responses TO talvomera_laptop.gone")));
        run.uploader->run();
        QVERIFY(testdb::adminExec(QStringLiteral("RENAME TABLE talvomera_laptop.gone TO talvomera_laptop.responses")));
    };
    runWithoutResponses();
    // One error for each of the three tests and a last one for the file that is not saved.
    QCOMPARE(run.errors.size(), 4);
    QCOMPARE(run.errors.last(), notSaved);
    // Neither the data file nor the partial one may remain.
    QCOMPARE(QDir(run.dir.path()).entryList(QDir::Files), QStringList());

    // The list grows across the runs of one FileRun, so it is emptied before a run that should
    // report nothing.
    run.errors.clear();
    run.uploader->run();
    QCOMPARE(run.errors, QStringList());
    runWithoutResponses();
    QCOMPARE(run.errors.last(), notSaved);
    QCOMPARE(QDir(run.dir.path()).entryList(QDir::Files), QStringList{QFileInfo(run.path).fileName()});
    SafeSqlDatabase file(QStringLiteral("dataFile"));
    QVERIFY(file.openFile(run.path, SafeSqlDatabase::ExistingReadOnly));
    // The file from the good run is still complete after the failed run that followed it.
    compareTarget(&file, expectedTests);
    file.close();
}

void UploaderTest::killedRunsPartsAreRemoved()
{
    // Unfinished data files of killed runs go with the next run into the folder; other files stay.
    FileRun run;
    QVERIFY(run.dir.isValid());
    // Two different serials, to show that partial files go no matter which laptop's number they
    // carry.
    const QStringList left{QStringLiteral("talvomera_00000042_2024.01.01_10.00.tvd.part"),
                           QStringLiteral("talvomera_00000007_2024.02.02_11.30.tvd.part")};
    // Each name has only half of the pattern: the first ends in .part but is no data file, the
    // second is a data file that was finished.
    const QStringList others{QStringLiteral("notes.part"), QStringLiteral("talvomera_00000042_2024.01.01_09.00.tvd")};
    for (const QString& name : left + others) {
        QFile file(run.dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    run.uploader->run();
    QCOMPARE(run.errors, QStringList());
    QStringList expected = others + QStringList{QFileInfo(run.path).fileName()};
    // The folder is listed by name below, so the expected names need the same order.
    expected.sort();
    QCOMPARE(QDir(run.dir.path()).entryList(QDir::Files, QDir::Name), expected);
}

void UploaderTest::longCheckKeepsEveryPointInOrder_data()
{
    QTest::addColumn<bool>("useFile");
    QTest::newRow("base station") << false;
    QTest::newRow("data file") << true;
}

void UploaderTest::longCheckKeepsEveryPointInOrder()
{
    // More points than one statement and than one send carry, in an order that is not sorted by
    // value, beside two short checks of the same test.
    QFETCH(bool, useFile);
    // The largest product below, 19999 * 7919 = 158372081, still fits an int.
    constexpr int count = 20000;
    QList<sql::Row> points;
    // The values jump about, 0.5, 919.5, 838.5 and so on, while the times rise by 0.25. Halves and
    // quarters are exact in binary, so the text comparison is not disturbed by rounding.
    for (int i = 0; i < count; ++i)
        points << sql::Row{2, 12, double((i * 7919) % 1000) + 0.5, i * 0.25};
    QVERIFY(fixture::fill(SafeSqlDatabase::_main_db, QStringLiteral("samples"),
                          {QStringLiteral("test"), QStringLiteral("checkup"), QStringLiteral("accuracy"), QStringLiteral("crc")},
                          {{2, 12, 0.1, 7}}));
    QVERIFY(fixture::fill(SafeSqlDatabase::_main_db, QStringLiteral("data"),
                          {QStringLiteral("test"), QStringLiteral("checkup"), QStringLiteral("value"), QStringLiteral("time")},
                          points));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Only the base station needs tables prepared; a data file is created by the run itself.
    if (!useFile)
        prepareKit();
    upload(useFile, QUrl::fromLocalFile(dir.path()).toString());
    QCOMPARE(m_run.errors, QStringList());
    SafeSqlDatabase file(QStringLiteral("dataFile"));
    SafeSqlDatabase* target = &m_kit;
    if (useFile) {
        const QStringList files = QDir(dir.path()).entryList(QDir::Files);
        QCOMPARE(files.size(), 1);
        QVERIFY(file.openFile(dir.filePath(files.first()), SafeSqlDatabase::ExistingReadOnly));
        target = &file;
    }
    // Keeps the rows that start with 1| or 3|, the short checks of the fixture, and leaves out the
    // 20000 points of test 2.
    QCOMPARE(rows(target, dataQuery).filter(QRegularExpression(QStringLiteral("^[13]\\|"))), expectedData);
    // Without an ORDER BY the points are compared in the order in which the target hands them out,
    // not in one that the query restores.
    const QStringList stored = rows(target, QStringLiteral("SELECT d.value, d.time FROM data d JOIN tests t ON d.test = t.id "
                                                           "WHERE t.source_id = 2 AND d.checkup = 12"));
    QCOMPARE(stored.size(), count);
    // Looks at 21 rows spread over the list, from 0 to 19940. At 997, for instance, the product
    // ends in 243, so the row must read 243.5|249.25.
    for (int i = 0; i < count; i += 997)
        QCOMPARE(stored.at(i), QStringLiteral("%1|%2").arg(double((i * 7919) % 1000) + 0.5).arg(i * 0.25));
    // The steps of 997 miss the last point, so it is checked separately: 81.5|4999.75.
    QCOMPARE(stored.last(), QStringLiteral("%1|%2").arg(double(((count - 1) * 7919) % 1000) + 0.5).arg((count - 1) * 0.25));
    file.close();
}

void UploaderTest::everyTestOfManyKeepsItsOwnPoints()
{
    // More tests than are read at once, so that each reading connection serves several in turn,
    // with one test between them that has no points at all.
    QList<sql::Row> tests;
    QList<sql::Row> samples;
    QList<sql::Row> points;
    QStringList expected;
    // Eight tests with ids 10 to 17, on top of the three from init().
    for (int t = 10; t < 18; ++t) {
        tests << sql::Row{t, 1, 7, start1, end1};
        samples << sql::Row{t, 20, 0.5, t};
        // For test 13 the condition is false from the start, so it gets a sample but no points.
        for (int i = 0; t != 13 && i < 3; ++i) {
            points << sql::Row{t, 20, t * 10.0 + i, double(i)};
            // The value tells which test a point belongs to: point 2 of test 12 is 122. Points
            // that ended up under the wrong test would show at once.
            expected << QStringLiteral("%1|20|%2|%3").arg(t).arg(t * 10 + i).arg(i);
        }
    }
    SafeSqlDatabase* local = SafeSqlDatabase::_main_db;
    QVERIFY(fixture::fill(local, QStringLiteral("tests"),
                          {QStringLiteral("id"), QStringLiteral("line"), QStringLiteral("user"), QStringLiteral("date"),
                           QStringLiteral("hdate")},
                          tests));
    QVERIFY(fixture::fill(local, QStringLiteral("samples"),
                          {QStringLiteral("test"), QStringLiteral("checkup"), QStringLiteral("accuracy"), QStringLiteral("crc")},
                          samples));
    QVERIFY(fixture::fill(local, QStringLiteral("data"),
                          {QStringLiteral("test"), QStringLiteral("checkup"), QStringLiteral("value"), QStringLiteral("time")},
                          points));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    upload(true, QUrl::fromLocalFile(dir.path()).toString());
    QCOMPARE(m_run.errors, QStringList());
    // The three tests of the fixture and the eight added here.
    QCOMPARE(m_run.page.filter(QStringLiteral("Uploaded: ")).size(), 11);
    const QStringList files = QDir(dir.path()).entryList(QDir::Files);
    QCOMPARE(files.size(), 1);
    SafeSqlDatabase file(QStringLiteral("dataFile"));
    QVERIFY(file.openFile(dir.filePath(files.first()), SafeSqlDatabase::ExistingReadOnly));
    // The new ids are all above 3, so in the query's order their points follow those of the
    // fixture.
    QCOMPARE(rows(&file, dataQuery), expectedData + expected);
    file.close();
}

void UploaderTest::failures_data()
{
    QTest::addColumn<bool>("useFile");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("page");
    QTest::addColumn<QString>("error");
    const QString noBaseStation = QStringLiteral("Can not find the base station.");
    QTest::newRow("no base station there") << false << "127.0.0.2" << QString() << QStringList{closing} << noBaseStation;
    QTest::newRow("no base station address") << false << "" << QString() << QStringList{closing} << noBaseStation;
    QTest::newRow("no folder chosen") << true << "127.0.0.1" << QString() << QStringList{closing}
                                      << "File not selected";
    const QString missing = QStringLiteral("/nonexistent-folder-of-the-upload-test");
    // The start line is already on the page when opening the file fails. The rest of the file name
    // holds the time, so only its beginning is given here.
    QTest::newRow("folder does not exist")
        << true << "127.0.0.1" << QUrl::fromLocalFile(missing).toString()
        << QStringList{QStringLiteral("Upload via file is started. File name: ") + missing + QStringLiteral("/talvomera_"), closing}
        << "Access error to the database file.";
}

void UploaderTest::failures()
{
    QFETCH(bool, useFile);
    QFETCH(QString, address);
    QFETCH(QString, folder);
    QFETCH(QStringList, page);
    QFETCH(QString, error);
    // Overrides the address that init() has set; the rows for files keep the same one.
    QVERIFY(Setting::updateByName(QStringLiteral("BASESTATION_IP"), address, SafeSqlDatabase::_main_db));
    upload(useFile, folder);
    // Compared first, so that the loop below finds an entry for each index.
    QCOMPARE(m_run.page.size(), page.size());
    for (int i = 0; i < page.size(); ++i)
        QVERIFY2(m_run.page.at(i).startsWith(page.at(i)), qPrintable(m_run.page.at(i)));
    QCOMPARE(m_run.errors, QStringList{error});
    QCOMPARE(m_run.percents, QList<double>());
    // The lock is released after a failed start as well, or the controller would stay blocked.
    QCOMPARE(m_run.locks, (QList<bool>{true, false}));
    // The network's wait shows at once as the spinner, which goes with the run; a file needs none.
    QCOMPARE(m_run.spinnerAtStart, useFile ? QList<bool>{} : QList<bool>{true});
    QCOMPARE(m_run.spinner.contains(true), !useFile);
    // If the spinner was reported at all, the last report must have hidden it.
    QVERIFY(m_run.spinner.isEmpty() || !m_run.spinner.last());
}

void UploaderTest::noTests()
{
    prepareKit();
    QVERIFY(testdb::adminExec(QStringLiteral("DELETE FROM talvomera_laptop.tests")));
    upload(false);
    // An empty laptop is no error: the summary reads 0 of 0, and with no test to measure against
    // no percentage is reported.
    QCOMPARE(m_run.page, (QStringList{netStart, QString(),
                                      QStringLiteral("\nComplite: 0 of 0 uploaded to base station"), closing}));
    QCOMPARE(m_run.percents, QList<double>());

    // Local tests that cannot be read: no summary claims anything, the error band says why.
    QVERIFY(testdb::adminExec(QStringLiteral("DROP TABLE talvomera_laptop.tests")));
    upload(false);
    QCOMPARE(m_run.page, (QStringList{netStart, QString(), closing}));
    // Told apart from the empty laptop above: here the summary is missing and an error takes its
    // place.
    QCOMPARE(m_run.errors, QStringList{QStringLiteral("Can't read the tests of the laptop.")});
}

void UploaderTest::uploadPage()
{
    App app(nullptr, QStringLiteral("v1.1.1"), nullptr);
    QStringList page;
    QStringList pages;
    QStringList titles;
    connect(&app, &App::notified, this, [&page](const QString& line) { page << line; });
    connect(&app, &App::pageChanged, this, [&pages](const QString& address) { pages << address; });
    connect(&app, &App::titleChanged, this, [&titles](const QString& title) { titles << title; });
    // Only shows the page and starts no upload. The reports are compared right after the call, so
    // they have to be emitted before it returns.
    QVERIFY(app.showUpload());
    QCOMPARE(pages, QStringList{QStringLiteral("qrc:/pages/Upload.qml")});
    QCOMPARE(titles, QStringList{QStringLiteral("Upload configuration")});
    QCOMPARE(page, (QStringList{rule, QStringLiteral("Current state:"), QStringLiteral("    Base station IP: 127.0.0.1"),
                                QStringLiteral("    Number of tests: 3"), closing}));
}

// Covers both ways in which a test counts as incomplete, and shows that this is a warning and not
// a reason to hold the test back.
void UploaderTest::incompleteTestKeepsItsPointsAndIsReported()
{
    // Test 2 measured check 12 but its sample was never stored; test 3's sample says points were
    // lost. Both go whole, and both are reported incomplete.
    QVERIFY(fixture::fill(SafeSqlDatabase::_main_db, QStringLiteral("data"),
                          {QStringLiteral("test"), QStringLiteral("checkup"), QStringLiteral("value"), QStringLiteral("time")},
                          {{2, 12, 7.5, 0}, {2, 12, 7.25, 0.5}}));
    QVERIFY(fixture::exec(SafeSqlDatabase::_main_db, {QStringLiteral("UPDATE samples SET lost=4 WHERE test=3")}));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    upload(true, QUrl::fromLocalFile(dir.path()).toString());
    // The warnings go to the page and the log; the error band stays empty and the data file is
    // saved.
    QCOMPARE(m_run.errors, QStringList());
    const QStringList files = QDir(dir.path()).entryList(QDir::Files);
    QCOMPARE(files.size(), 1);

    SafeSqlDatabase file(QStringLiteral("dataFile"));
    QVERIFY(file.openFile(dir.filePath(files.first()), SafeSqlDatabase::ExistingReadOnly));
    QStringList data = expectedData;
    // In expectedData the first three rows belong to test 1 and the fourth to test 3, so test 2's
    // points go in at places 3 and 4, in the order of their times.
    data.insert(3, QStringLiteral("2|12|7.5|0"));
    data.insert(4, QStringLiteral("2|12|7.25|0.5"));
    QCOMPARE(rows(&file, dataQuery), data);
    // The missing sample of test 2 is not made up on the way.
    QCOMPARE(rows(&file, samplesQuery), expectedSamples);
    file.close();

    const QStringList warnings{
        QStringLiteral("The test 2 of 3 (Line B) is incomplete: measured points were lost or a check has no sample. "
                       "It counts as failed."),
        QStringLiteral("The test 3 of 3 () is incomplete: measured points were lost or a check has no sample. "
                       "It counts as failed.")};
    QCOMPARE(m_run.page.filter(QStringLiteral("incomplete")), warnings);
    QList<LogRow> logged;
    for (const QString& warning : warnings)
        logged << LogRow{1, warning};
    QList<LogRow> warned;
    // The log also holds the start and the summary with type 0. Only the rows of type 1 are
    // compared, in full, so a further warning would fail the test too.
    for (const LogRow& row : qAsConst(m_run.log)) {
        if (row.first == 1)
            warned << row;
    }
    QCOMPARE(warned, logged);
}

// Supplies main() and runs the private slots. The include below it is needed because a class with
// Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(UploaderTest)
#include "tst_uploader.moc"
