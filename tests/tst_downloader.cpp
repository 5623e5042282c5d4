// The configuration download driven through the controller, from configuration files made by the
// project's fixture script and from a `talvomera_kit` database on the private server.
#include "app/app.h"
#include "database/safesqldatabase.h"
#include "database/setting.h"
#include "database/sql.h"
#include "exchange/downloader.h"
#include "exchange/uploader.h"
#include "support/configurationfixture.h"
#include "support/recordfixture.h"
#include "support/testdatabase.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <QtTest>

#include <functional>

namespace {

using LogRow = QPair<int, QString>;

// Page and log texts are compared as whole lists, so these constants have to match the program's
// wording character for character, the final full stop included.
const QString rule(31, QLatin1Char('='));
const QString authorizationPage = QStringLiteral("qrc:/pages/Authorization.qml");
const QString versionMessage =
    QStringLiteral("This version of the file is not supported. Update 'talvomera-kit' to version 1.3.3 or more.");
const QString accessError = QStringLiteral("Access error to the database file.");
const QString nothingChanged = QStringLiteral("Nothing was changed: the previous configuration is kept.");
const QString noConfiguration = QStringLiteral("The file holds no configuration; nothing was changed.");
const QString netStart = QStringLiteral("Download via net is started. Base station IP: 127.0.0.1");
const QString withoutTls = QStringLiteral("The base station is reached without TLS: name its certificate authority in the configuration to encrypt the link.");
// The installed database's configuration version and date, and the good fixture's.
const QString oldVersion = QStringLiteral("0.0");
const QString oldDate = QStringLiteral("01.01.2000 12:00");
const QString newVersion = QStringLiteral("3.7");
const QString newDate = QStringLiteral("14.03.2024 09:30");

/// The tables whose copy leaves out the rows of the source's deleted-rows list.
const QStringList skippingTables{QStringLiteral("users"), QStringLiteral("categories"), QStringLiteral("objects"),
                                 QStringLiteral("objectlines"), QStringLiteral("steps")};
/// The name of each table in its step texts.
const QStringList stepNames{
    QStringLiteral("Users"),      QStringLiteral("Categories"),     QStringLiteral("Objects"),
    QStringLiteral("ObjectLines"), QStringLiteral("Keywords"),      QStringLiteral("LineRegulators"),
    QStringLiteral("LineLockers"), QStringLiteral("LineDumpers"),   QStringLiteral("LineValves"),
    QStringLiteral("Regulators"), QStringLiteral("Lockers"),        QStringLiteral("Dumpers"),
    QStringLiteral("Templates"),  QStringLiteral("Devices"),        QStringLiteral("Checks"),
    QStringLiteral("Answers"),    QStringLiteral("Steps")};

// `step` is a 0-based index into `stepNames`, whose order has to stay that of
// `configfixture::tables()`, because `stepLines()` and `stepLog()` pair the two lists by index.
// For example, `okText(3)` gives "Table of ObjectLines is refreshed."
QString okText(int step)
{
    return QStringLiteral("Table of %1 is refreshed.").arg(stepNames.at(step));
}

// Valid for the 17 table steps, 0 to 16. The settings step, 17, has a text of its own, which
// `failedStepLines()` chooses before it would index past the end of the list.
QString errorText(int step)
{
    return QStringLiteral("Can't refresh the table of %1.").arg(stepNames.at(step));
}

// What the page shows at the end of a run, whether it succeeded or failed. The closing rule and
// its two line breaks form one entry, so the list has five elements.
QStringList finishLines(const QString& version, const QString& date)
{
    return {QStringLiteral("Finished"), QStringLiteral("Current state:"),
            QStringLiteral("    Configuration version: ") + version,
            QStringLiteral("    Configuration edit date: ") + date, rule + QStringLiteral("\n\n")};
}

// The log's counterpart of `finishLines()`: three rows of type 0, each ending with a full stop,
// which the page lines lack.
QList<LogRow> finishLog(const QString& version, const QString& date)
{
    return {{0, QStringLiteral("Finished.")},
            {0, QStringLiteral("Configuration version: ") + version + QLatin1Char('.')},
            {0, QStringLiteral("Configuration edit date: ") + date + QLatin1Char('.')}};
}

/// Page lines of the 18 steps, the table `refused` failing.
QStringList stepLines(const QString& refused = QString())
{
    QStringList lines;
    for (int i = 0; i < stepNames.size(); ++i)
        lines << (configfixture::tables().at(i) == refused ? errorText(i) : okText(i));
    // The settings step is the 18th and has no entry in `stepNames`, so its line is added by hand;
    // it is worded differently from the table lines and has no full stop.
    return lines << QStringLiteral("Settings is refreshed");
}

/// Page lines of a download that fails at step `failed` (0-based; 17 is the settings step): the
/// steps before it, its failure text and the closing message of a download that changed nothing.
QStringList failedStepLines(int failed)
{
    // The failure text always lands at index `failed`, and other tests rely on that to pick it out
    // or to insert a reason before it. For `failed` = 14 the list is 14 success lines, "Can't
    // refresh the table of Checks." and the closing message, 16 entries in all.
    QStringList lines = stepLines().mid(0, failed);
    lines << (failed < stepNames.size() ? errorText(failed) : QStringLiteral("Can't refresh the settings."));
    return lines << nothingChanged;
}

/// Log rows of the 18 steps: a WARNING (text "*") before each table that skips a deleted row.
QList<LogRow> stepLog(const QString& refused = QString())
{
    QList<LogRow> rows;
    for (int i = 0; i < stepNames.size(); ++i) {
        const QString& table = configfixture::tables().at(i);
        if (table == refused)
            continue;
        // The warning comes before the success row of the same table. Five tables skip rows, so a
        // full run gives 5 warnings, 17 table rows and the settings row, 23 in all. The "*" stands
        // for any warning text; `fileDownload()` rewrites the real warnings to it before
        // comparing.
        if (skippingTables.contains(table))
            rows << LogRow{1, QStringLiteral("*")};
        rows << LogRow{0, okText(i)};
    }
    return rows << LogRow{0, QStringLiteral("Settings is refreshed")};
}

// Progress after each of the first `count` steps, as a share of 18. A step that fails is counted
// as well: a failure at step 14 leaves 15 values, the last about 83.3. A count of 0 gives an empty
// list, for runs that end before any step.
QList<double> percents(int count)
{
    QList<double> values;
    for (int i = 1; i <= count; ++i)
        values << i * 100.0 / 18;
    return values;
}

QString fileUrl(const QString& path)
{
    return QUrl::fromLocalFile(path).toString();
}

/// What one download showed: page lines, error band, percentages, lock changes and log rows.
struct Run
{
    QStringList page;
    QStringList errors;
    QList<double> percents;
    // A normal run leaves exactly true, then false: locked once at the start and released once at
    // the end.
    QList<bool> locks;
    /// The busy spinner's states, all of them and those shown as the run was asked for.
    QList<bool> spinner;
    QList<bool> spinnerAtStart;
    // Pairs of type and text. The expected rows use type 0 for information, 1 for warnings and 2
    // for errors.
    QList<LogRow> log;
    // Starts as true so that a run whose wait timed out still counts as locked: `download()` then
    // returns before it reads the real state, and the callers' check that the lock is gone fails.
    bool lockAfter = true;
    QStringList users; // logins the authorization page lists afterwards
};

} // namespace

// Most tests follow one order: `prepareLocal()`, any further set-up, a snapshot of the local
// database, `download()`, then checks of `m_run` and of the tables. The snapshot has to come after
// the set-up, or the set-up's own changes would look like the download's. Qt Test calls the
// private slots in the order of declaration, and a `_data` slot supplies the rows for the test of
// the same name.
class DownloaderTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void exchangeLayouts();
    void fileDownload_data();
    void fileDownload();
    void networkDownloadMatchesFile();
    void failures_data();
    void failures();
    void failedDownloadChangesNothing_data();
    void failedDownloadChangesNothing();
    void overLongTextsAreCut();
    void hostileFiles_data();
    void hostileFiles();
    void sourceChangedWhileRead_data();
    void sourceChangedWhileRead();
    void vanishedLinesRemoveTests();
    void nullAuthorAndInitialState();
    void nothingStartsWithoutDatabase();

private:
    QString file(const QString& name) const { return m_dir.filePath(name); }
    /// An installed local database holding a previous configuration; the base station is at
    /// 127.0.0.1.
    void prepareLocal();
    /// `talvomera_kit` with the base station's schema and the rows of the file `name`.
    void prepareKit(const QString& name);
    /// Runs one download through the controller and waits for its thread to end; `onLine` sees
    /// each page line in the download's thread, before the download goes on.
    void download(bool useFile, const QString& url, const QString& page = QString(),
                  const std::function<void(const QString&)>& onLine = {});
    /// Every configuration table of the local database equals the file's, without the rows
    /// the file's deleted-rows list names for the tables that skip them; `except` is not compared.
    void compareWithFile(const QString& name, const QString& except = QString());
    QList<LogRow> logRows();
    /// A copy of good.tvc named `name` with `edits` run on it; the single edit "EMPTY" leaves an
    /// empty file instead (a copy to a stick that failed).
    bool editedCopy(const QString& name, const QStringList& edits);

    // Holds the fixture files for the whole test run and is removed with the object. good.tvc is
    // the reference for many comparisons, so tests that need a different file edit a copy of it.
    QTemporaryDir m_dir;
    // Result of the latest `download()`, which replaces it at its start. A test that downloads
    // twice has to check the first result before it asks for the second.
    Run m_run;
};

// Runs once before the other tests. If it fails, Qt Test runs none of them, which suits tests that
// could do nothing without the fixture files.
void DownloaderTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(configfixture::makeFiles(m_dir.path()));
    // The configuration the laptop held before: generated, so it differs from every fixture.
    QVERIFY(configfixture::makeLarge(file(QStringLiteral("previous.tvc")), 0.002));
}

// Checks that the two bundled SQL scripts create the tables that the exchange expects, in the
// expected order, and that the data file's layout accepts rows as the upload needs them.
void DownloaderTest::exchangeLayouts()
{
    // Lists tables in order of creation, since rowid grows with each entry of sqlite_master. Names
    // beginning with "sqlite" are SQLite's own, such as the sequence table it adds for
    // AUTOINCREMENT columns, and would spoil the comparison.
    const auto tableNames = [](SafeSqlDatabase* db) {
        QStringList names;
        ConnectionLock lock(db);
        QSqlQuery query(db->handle());
        query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' "
                                  "ORDER BY rowid"));
        while (query.next())
            names << query.value(0).toString();
        return names;
    };
    SafeSqlDatabase configuration(QStringLiteral("layoutCheck"));
    QVERIFY(configuration.openFile(file(QStringLiteral("layout.tvc"))));
    QVERIFY(sql::execute(QStringLiteral(":/database/download_struct.sql"), &configuration));
    // The expectation starts from the fixture's table list, which leaves out settings. Two names
    // are then replaced because the script spells them with capitals and the comparison of strings
    // is case-sensitive, although SQLite itself ignores case in table names.
    QStringList expected = configfixture::tables();
    expected.prepend(QStringLiteral("settings"));
    expected.replace(expected.indexOf(QStringLiteral("keywords")), QStringLiteral("Keywords"));
    expected.replace(expected.indexOf(QStringLiteral("linedumpers")), QStringLiteral("LineDumpers"));
    QCOMPARE(tableNames(&configuration), expected);
    configuration.close();

    // A data file numbers its tests itself and takes a test without an end time.
    SafeSqlDatabase data(QStringLiteral("layoutCheck"));
    SafeSqlDatabase::createFile(file(QStringLiteral("layout.tvd")));
    QVERIFY(data.openFile(file(QStringLiteral("layout.tvd"))));
    QVERIFY(sql::execute(QStringLiteral(":/database/upload_struct.sql"), &data));
    QCOMPARE(tableNames(&data), (QStringList{QStringLiteral("tests"), QStringLiteral("assistants"),
                                             QStringLiteral("samples"), QStringLiteral("data"),
                                             QStringLiteral("responses")}));
    // The row names no id and sets the end time, `hdate`, to NULL. The two inserts differ only in
    // `source_id`, 40 and 41, so the ids 1 and 2 checked below must have been assigned by the
    // file, and neither the repeated serial nor the repeated date is refused.
    const QString row = QStringLiteral("INSERT INTO tests (serial, source_id, line, user, input_volume, output_volume, "
                                       "date, hdate) VALUES (7, %1, 1001, 11, 0.2, 0.2, '2024-05-06 07:08:09', NULL)");
    QVERIFY(fixture::exec(&data, {row.arg(40), row.arg(41)}));
    QCOMPARE(fixture::ids(&data, QStringLiteral("tests")), (QList<unsigned int>{1, 2}));
    data.close();
}

// Leaves the laptop with old tables but with the version and date of a fresh installation. The
// load is limited to `configfixture::tables()`, which does not include settings, so the version
// stays 0.0; failed runs are recognised by that value in their closing lines. The address is set
// last, on the finished database.
void DownloaderTest::prepareLocal()
{
    QVERIFY(testdb::freshInstalledDatabase());
    QVERIFY(configfixture::loadFile(file(QStringLiteral("previous.tvc")), SafeSqlDatabase::_main_db, true,
                                    configfixture::tables()));
    QVERIFY(Setting::updateByName(QStringLiteral("BASESTATION_IP"), QStringLiteral("127.0.0.1"),
                                  SafeSqlDatabase::_main_db));
}

// Plays the base station on the same machine. The schema has to exist before the rows are loaded,
// and the rows come from the same fixture file that a file download would read, so both ways can
// be checked against one file.
void DownloaderTest::prepareKit(const QString& name)
{
    QVERIFY(testdb::freshKitDatabase());
    SafeSqlDatabase kit(QStringLiteral("kitLoader"));
    QVERIFY(kit.openRemote(QStringLiteral("127.0.0.1")));
    QVERIFY(configfixture::createKitSchema(&kit));
    QVERIFY(configfixture::loadFile(file(name), &kit, false));
    kit.close();
}

void DownloaderTest::download(bool useFile, const QString& url, const QString& page,
                              const std::function<void(const QString&)>& onLine)
{
    m_run = Run();
    // Emptied before each run, so that `logRows()` returns the rows of this download alone and
    // tests can compare the complete list.
    QVERIFY(testdb::adminExec(QStringLiteral("DELETE FROM talvomera_laptop.logs")));
    App app(nullptr, QStringLiteral("v1.1.1"), nullptr);
    // Set before the signals are connected, so that whatever the page change itself emits is not
    // recorded as part of the run.
    if (!page.isEmpty())
        app.setPage(page);
    connect(&app, &App::notified, this, [this](const QString& text) { m_run.page << text; });
    connect(&app, &App::errorHappend, this, [this](const QString& text) { m_run.errors << text; });
    connect(&app, &App::loadProgressChanged, this, [this](double percent) { m_run.percents << percent; });
    connect(&app, &App::lockChanged, this, [this](bool state) { m_run.locks << state; });
    connect(&app, &App::progressChanged, this, [this](bool shown) { m_run.spinner << shown; });
    // The direct connection makes the callback run inside the emitting thread, and the emit
    // returns only when the callback does. The download therefore stands still while a test kills
    // its connection or changes its source. A queued connection would deliver the line later, when
    // the download had already moved on.
    if (onLine)
        connect(app.downloader(), &Downloader::notified, this, onLine, Qt::DirectConnection);
    bool ended = false;
    // Queued after the controller's own reaction to the end of the thread.
    QObject waiter;
    // `waiter` lives in the test's thread, so the thread's signal reaches it through the event
    // queue. It is declared after `ended` and so destroyed before it: if the wait below times out,
    // the connection is gone before the captured variable is.
    connect(app.downloader()->thread(), &QThread::finished, &waiter, [&ended] { ended = true; });

    app.runDownload(useFile, url);
    // Copied before the event loop runs again, so it holds only what `runDownload()` emitted
    // during the call itself. That is how `failures()` proves that the spinner appears at once and
    // not after the network wait.
    m_run.spinnerAtStart = m_run.spinner;
    // The macro keeps the event loop running while it waits, which is what delivers the signals
    // queued by the download's thread. A plain blocking wait on the thread would leave `m_run`
    // incomplete.
    QTRY_VERIFY_WITH_TIMEOUT(ended, 120000);
    m_run.lockAfter = app.isLock();
    m_run.log = logRows();
    // The logins are copied into strings here, while `app` still exists, because the model hands
    // out pointers to objects and the controller is destroyed when this method returns.
    for (QObject* user : app.userListModel().value<QList<QObject*>>())
        m_run.users << user->property("login").toString();
}

QList<LogRow> DownloaderTest::logRows()
{
    QList<LogRow> rows;
    // The rows in the order they were written: the table has no key, a scan reads them so.
    QSqlQuery query(testdb::admin());
    // On a failed query the list is empty, which makes the caller's comparison with expected rows
    // fail.
    if (!query.exec(QStringLiteral("SELECT type, text FROM talvomera_laptop.logs")))
        return rows;
    while (query.next())
        rows << LogRow{query.value(0).toInt(), query.value(1).toString()};
    return rows;
}

void DownloaderTest::compareWithFile(const QString& name, const QString& except)
{
    SafeSqlDatabase source(QStringLiteral("expected"));
    // Opened as an existing file and read-only, so the check can neither create a missing file nor
    // alter the one it uses as its reference.
    QVERIFY(source.openFile(file(name), SafeSqlDatabase::ExistingReadOnly));
    for (const QString& table : configfixture::tables()) {
        if (table == except)
            continue;
        // For tables that are copied whole the set stays empty, so a row missing from their copy
        // is reported as a difference even if the file lists it as deleted.
        const QSet<quint32> deleted =
            skippingTables.contains(table) ? configfixture::deletedIds(&source, table) : QSet<quint32>();
        QStringList expected = configfixture::rows(&source, table, deleted);
        // As designed, a user's flag `unused` is never written (the local rows keep the default
        // 0) and a template's edit time is stored to the minute.
        for (QString& row : expected) {
            // Fixture rows are column values joined with "|". Index 2 of a user is the `unused`
            // flag and index 3 of a template its edit time; 16 characters reach to the minute, so
            // "2024-03-14 09:30:45" becomes "2024-03-14 09:30:00". A change in the column order of
            // these two tables has to be followed here.
            QStringList values = row.split(QLatin1Char('|'));
            if (table == QLatin1String("users"))
                values[2] = QStringLiteral("0");
            if (table == QLatin1String("templates"))
                values[3] = values[3].left(16) + QStringLiteral(":00");
            row = values.join(QLatin1Char('|'));
        }
        QCOMPARE(configfixture::rows(SafeSqlDatabase::_main_db, table), expected);
    }
    source.close();
}

void DownloaderTest::fileDownload_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("missingTable");
    QTest::newRow("good") << "good.tvc" << QString();
    QTest::newRow("every name capitalised") << "capitalised.tvc" << QString();
    // The file lacks a whole table. The step is still expected to report success and the download
    // to finish; the local table has to end up empty, not keep its old rows.
    QTest::newRow("no linevalves") << "missing_table.tvc" << "linevalves";
}

void DownloaderTest::fileDownload()
{
    QFETCH(QString, name);
    QFETCH(QString, missingTable);
    prepareLocal();
    const QMap<QString, QStringList> before = configfixture::snapshot(SafeSqlDatabase::_main_db);
    // A precondition of the row without linevalves: if the table were empty beforehand, finding it
    // empty afterwards would prove nothing.
    QVERIFY(!before.value(QStringLiteral("linevalves")).isEmpty());

    // With the authorization page open, the end of the download is followed by that page's status
    // lines, which begin with "clearLog". The runs without a page end at the closing rule.
    download(true, fileUrl(file(name)), authorizationPage);

    const QString start = QStringLiteral("Download via file is started. File name: ") + file(name);
    const QStringList status{QStringLiteral("clearLog"),
                             QStringLiteral("Application version: v1.1.1"),
                             QStringLiteral("Database connected"),
                             QStringLiteral("Database version: 1.6"),
                             QStringLiteral("Organization name: Oblgaz Borisov branch"),
                             QStringLiteral("Configuration version: 3.7"),
                             QStringLiteral("Configuration edit date: 14.03.2024 09:30"),
                             QStringLiteral("Saved by: Анна Петрова"),
                             QStringLiteral("Serial number of the complex: 00000000"),
                             QStringLiteral("Base station ip: 127.0.0.1"),
                             QStringLiteral("Device MAC-address: XX:XX:XX:XX:XX:XX")};
    // One comparison of the whole list fixes the order as well as the wording: the start line, 18
    // step lines, five closing lines, then the status of the page, which already shows the new
    // version and date.
    QCOMPARE(m_run.page, QStringList{start} + stepLines() + finishLines(newVersion, newDate) + status);
    QCOMPARE(m_run.errors, QStringList());
    // The page lists the users the configuration brought, with the status lines.
    QStringList users;
    // Users whose second column is 0, 5 or 252 are left out of the expected list, as the page does
    // not offer them. The fourth column is the login. Both lists are sorted before the comparison,
    // so the order on the page is not checked.
    for (const QString& row : configfixture::rows(SafeSqlDatabase::_main_db, QStringLiteral("users"))) {
        const QStringList values = row.split(QLatin1Char('|'));
        if (!QStringList{"0", "5", "252"}.contains(values.value(1)))
            users << values.value(3);
    }
    QVERIFY(!users.isEmpty());
    users.sort();
    m_run.users.sort();
    QCOMPARE(m_run.users, users);
    QCOMPARE(m_run.percents, percents(18));
    // The last step has to reach exactly 100: 18 * 100.0 / 18 is computed as 1800 / 18, which a
    // double holds without rounding. Any constant error in the step count would show here.
    QVERIFY(m_run.percents.last() == 100.0);
    QCOMPARE(m_run.locks, (QList<bool>{true, false}));
    QVERIFY(!m_run.lockAfter);

    QList<LogRow> log = m_run.log;
    // One warning is checked in full before the texts are masked. Row 0 is the start row, and
    // users is the first table copied, so its warning is row 1.
    QCOMPARE(log.value(1), LogRow(1, QStringLiteral("User \"retired\" will be skipped because it's in the trash.")));
    for (LogRow& row : log) {
        if (row.first == 1)
            row.second = QStringLiteral("*");
    }
    QCOMPARE(log, (QList<LogRow>{{0, start + QLatin1Char('.')}} + stepLog() + finishLog(newVersion, newDate)));

    compareWithFile(name, missingTable);
    if (!missingTable.isEmpty())
        QCOMPARE(configfixture::rows(SafeSqlDatabase::_main_db, missingTable), QStringList());

    // Six settings come with the configuration; the laptop's own stay.
    QStringList settings = before.value(QStringLiteral("settings"));
    const QMap<QString, QString> brought{{QStringLiteral("LANGUAGE"), QStringLiteral("by")},
                                         {QStringLiteral("ORGANIZATION_NAME"), QStringLiteral("Oblgaz Borisov branch")},
                                         {QStringLiteral("ASSISTANT_NUMBER"), QStringLiteral("2")},
                                         {QStringLiteral("CONFIGURATION_VERSION"), newVersion},
                                         {QStringLiteral("CONFIGURATION_DATE"), newDate},
                                         {QStringLiteral("LAST_MODIFIED_BY"), QStringLiteral("Анна Петрова")}};
    for (QString& row : settings) {
        const QString key = row.section(QLatin1Char('|'), 0, 0);
        if (brought.contains(key))
            row = key + QLatin1Char('|') + brought.value(key);
    }
    QCOMPARE(configfixture::rows(SafeSqlDatabase::_main_db, QStringLiteral("settings")), settings);
}

// Loads the base station with the rows of good.tvc and expects the same local tables as a download
// of that file would leave, so both sources are held to one result. No URL is needed for a network
// run.
void DownloaderTest::networkDownloadMatchesFile()
{
    prepareLocal();
    prepareKit(QStringLiteral("good.tvc"));

    download(false, QString());

    QCOMPARE(m_run.page, QStringList{netStart} + stepLines() + finishLines(newVersion, newDate));
    QCOMPARE(m_run.errors, QStringList());
    QCOMPARE(m_run.percents, percents(18));
    QCOMPARE(m_run.locks, (QList<bool>{true, false}));
    // The test server offers no TLS and no certificate authority is configured: the log says so.
    QCOMPARE(m_run.log.mid(0, 2), (QList<LogRow>{{0, netStart + QLatin1Char('.')}, {1, withoutTls}}));
    QCOMPARE(m_run.spinner, (QList<bool>{true, false}));
    compareWithFile(QStringLiteral("good.tvc"));
}

// `page` holds only the lines before the closing ones, which `failures()` appends itself. A
// problem found before the start line leaves `page` empty and shows only in the error band.
// `percentCount` tells how far the progress came.
void DownloaderTest::failures_data()
{
    QTest::addColumn<bool>("useFile");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("refusedTable");
    QTest::addColumn<QStringList>("page");
    QTest::addColumn<QStringList>("errors");
    QTest::addColumn<int>("percentCount");

    const auto started = [this](const QString& name) {
        return QStringLiteral("Download via file is started. File name: ") + file(name);
    };
    const QString notFound = QStringLiteral("Can not find the base station.");
    // 127.0.0.2 is this machine too, but the test server listens on 127.0.0.1 only.
    QTest::newRow("unreachable base station") << false << QString() << "127.0.0.2" << QString() << QStringList()
                                              << QStringList{notFound} << 0;
    QTest::newRow("empty base station address") << false << QString() << "" << QString() << QStringList()
                                                << QStringList{notFound} << 0;
    QTest::newRow("empty url") << true << QString() << "127.0.0.1" << QString() << QStringList()
                               << QStringList{QStringLiteral("File not selected")} << 0;
    QTest::newRow("junk file") << true << fileUrl(file(QStringLiteral("junk.tvc"))) << "127.0.0.1" << QString()
                               << QStringList{started(QStringLiteral("junk.tvc"))} << QStringList{accessError} << 0;
    QTest::newRow("missing file") << true << fileUrl(file(QStringLiteral("absent.tvc"))) << "127.0.0.1" << QString()
                                  << QStringList{started(QStringLiteral("absent.tvc"))} << QStringList{accessError}
                                  << 0;
    // The unsupported version is reported after one progress value, while a file without a version
    // row, below, stops before the first. In both cases the message appears on the page as well as
    // in the error band.
    QTest::newRow("version 1.5") << true << fileUrl(file(QStringLiteral("version_1_5.tvc"))) << "127.0.0.1"
                                 << QString() << QStringList{started(QStringLiteral("version_1_5.tvc")), versionMessage}
                                 << QStringList{versionMessage} << 1;
    QTest::newRow("no version row") << true << fileUrl(file(QStringLiteral("no_version.tvc"))) << "127.0.0.1"
                                    << QString()
                                    << QStringList{started(QStringLiteral("no_version.tvc")), noConfiguration}
                                    << QStringList{noConfiguration} << 0;
    const QString checksFail = QStringLiteral("Can't refresh the table of Checks.");
    // checks is step 14, so 14 tables have already been copied when the read is refused. The row
    // shows that those are undone too, and that the failed step still adds its progress value, the
    // 15th.
    QTest::newRow("table the account may not read") << false << QString() << "127.0.0.1" << "checks"
                                                    << QStringList{netStart} + failedStepLines(14)
                                                    << QStringList{checksFail, nothingChanged} << 15;
}

void DownloaderTest::failures()
{
    QFETCH(bool, useFile);
    QFETCH(QString, url);
    QFETCH(QString, address);
    QFETCH(QString, refusedTable);
    QFETCH(QStringList, page);
    QFETCH(QStringList, errors);
    QFETCH(int, percentCount);
    prepareLocal();
    // Overrides the address that `prepareLocal()` stored. It has to happen before the snapshot
    // below, since the address is itself a setting that the final comparison covers.
    QVERIFY(Setting::updateByName(QStringLiteral("BASESTATION_IP"), address, SafeSqlDatabase::_main_db));
    if (!refusedTable.isEmpty()) {
        prepareKit(QStringLiteral("good.tvc"));
        // The account may read every table of the base station but one.
        QStringList kitTables;
        QSqlQuery query(testdb::admin());
        QVERIFY(query.exec(QStringLiteral("SHOW TABLES FROM talvomera_kit")));
        while (query.next())
            kitTables << query.value(0).toString();
        // MySQL treats the same user name at "localhost" and at "%" as two accounts and picks one
        // by where the client connects from, so both are narrowed. Privileges only add up, which
        // is why one table cannot simply be denied: the right to the whole schema is taken away
        // and SELECT is granted again table by table.
        for (const char* host : {"localhost", "%"}) {
            const QString account = QStringLiteral("'%1'@'%2'").arg(QLatin1String(key::db_user), QLatin1String(host));
            QVERIFY(testdb::adminExec(QStringLiteral("REVOKE ALL PRIVILEGES ON talvomera_kit.* FROM ") + account));
            for (const QString& table : qAsConst(kitTables)) {
                if (table != refusedTable)
                    QVERIFY(testdb::adminExec(
                        QStringLiteral("GRANT SELECT ON talvomera_kit.%1 TO %2").arg(table, account)));
            }
        }
    }
    const QMap<QString, QStringList> before = configfixture::snapshot(SafeSqlDatabase::_main_db);

    download(useFile, url);

    // Whatever failed, the previous configuration is kept whole.
    QCOMPARE(m_run.page, page + finishLines(oldVersion, oldDate));
    QCOMPARE(m_run.errors, errors);
    QCOMPARE(m_run.percents, percents(percentCount));
    QCOMPARE(m_run.locks, (QList<bool>{true, false}));
    QVERIFY(!m_run.lockAfter);
    // The network's wait shows at once as the spinner, which goes with the run; a file needs none.
    QCOMPARE(m_run.spinnerAtStart, useFile ? QList<bool>{} : QList<bool>{true});
    QCOMPARE(m_run.spinner.contains(true), !useFile);
    QVERIFY(m_run.spinner.isEmpty() || !m_run.spinner.last());
    // SQLite by default creates a database file that does not exist. A mistyped or vanished file
    // must be reported without leaving an empty one in its place.
    QVERIFY(!QFile::exists(file(QStringLiteral("absent.tvc"))));
    QCOMPARE(configfixture::snapshot(SafeSqlDatabase::_main_db), before);
}

void DownloaderTest::failedDownloadChangesNothing_data()
{
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<int>("failedStep");
    QTest::addColumn<bool>("killAfterObjects");

    // A trigger that raises an SQL error for any row of the given action on the given table, so
    // the download's own statement fails at a chosen step. Tables are filled by INSERT, but
    // settings are changed by UPDATE, hence the different action in the second row.
    const QString refuse = QStringLiteral("CREATE TRIGGER talvomera_laptop.refuse BEFORE %1 ON talvomera_laptop.%2 "
                                          "FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'");
    QTest::newRow("last table refused") << QStringList{refuse.arg(QStringLiteral("INSERT"), QStringLiteral("steps"))}
                                        << 16 << false;
    QTest::newRow("settings refused") << QStringList{refuse.arg(QStringLiteral("UPDATE"), QStringLiteral("settings"))}
                                      << 17 << false;
    // The connection is ended after step 3, ObjectLines, so the next step, Keywords at index 4, is
    // the first to fail. No set-up statement is needed, as the callback does the work during the
    // run.
    QTest::newRow("worker's connection killed") << QStringList() << 4 << true;
    // A database installed where MyISAM was the default engine: such tables could not be rolled back.
    QTest::newRow("MyISAM tables") << QStringList{QStringLiteral("ALTER TABLE talvomera_laptop.users ENGINE=MyISAM"),
                                                  QStringLiteral("ALTER TABLE talvomera_laptop.templates ENGINE=MyISAM"),
                                                  QStringLiteral("ALTER TABLE talvomera_laptop.settings ENGINE=MyISAM"),
                                                  refuse.arg(QStringLiteral("INSERT"), QStringLiteral("answers"))}
                                   << 15 << false;
}

void DownloaderTest::failedDownloadChangesNothing()
{
    QFETCH(QStringList, setup);
    QFETCH(int, failedStep);
    QFETCH(bool, killAfterObjects);
    prepareLocal();
    // Run after `prepareLocal()`, because the triggers and engine changes have to be made on the
    // freshly installed tables that this run uses.
    for (const QString& statement : qAsConst(setup))
        QVERIFY2(testdb::adminExec(statement), qPrintable(statement));
    const QMap<QString, QStringList> before = configfixture::snapshot(SafeSqlDatabase::_main_db);

    std::function<void(const QString&)> onLine;
    if (killAfterObjects) {
        // Ends the download's own connection to the local database while it pauses after a step,
        // as a server restart would: every other connection of the account stays.
        QVariant mainId;
        {
            // The id of the test's own connection is read beforehand, in a block that releases the
            // lock before the download starts. The callback needs it to leave this connection
            // alive, as the final checks go through it.
            ConnectionLock lock(SafeSqlDatabase::_main_db);
            QSqlQuery query(SafeSqlDatabase::_main_db->handle());
            QVERIFY(query.exec(QStringLiteral("SELECT CONNECTION_ID()")) && query.next());
            mainId = query.value(0);
        }
        // Runs in the download's thread, so it opens a connection of its own there; a Qt SQL
        // connection may only be used in the thread that created it. Without the main connection
        // and the killer's own, the account's one remaining connection is the download's. The
        // subquery has to yield a single id, since MySQL refuses a scalar subquery with more rows.
        onLine = [mainId](const QString& line) {
            if (line != okText(3))
                return;
            SafeSqlDatabase killer(QStringLiteral("killer"));
            QVERIFY(killer.openLocal());
            QVERIFY(fixture::exec(&killer, {QStringLiteral("SET @victim = (SELECT ID FROM information_schema.PROCESSLIST "
                                                           "WHERE USER = '%1' AND ID NOT IN (%2, CONNECTION_ID()))")
                                                .arg(QLatin1String(key::db_user), mainId.toString()),
                                            QStringLiteral("KILL CONNECTION @victim")}));
            killer.close();
        };
    }
    const QString name = QStringLiteral("good.tvc");
    download(true, fileUrl(file(name)), QString(), onLine);

    const QString start = QStringLiteral("Download via file is started. File name: ") + file(name);
    QCOMPARE(m_run.page, QStringList{start} + failedStepLines(failedStep) + finishLines(oldVersion, oldDate));
    // `failedStepLines()` puts the failure text at the index of the failed step, so
    // `value(failedStep)` picks exactly that text. The error band has to show it, then the message
    // that nothing was changed, and nothing else.
    QCOMPARE(m_run.errors, (QStringList{failedStepLines(failedStep).value(failedStep), nothingChanged}));
    QCOMPARE(m_run.percents, percents(failedStep + 1));
    QVERIFY(!m_run.lockAfter);
    QCOMPARE(configfixture::snapshot(SafeSqlDatabase::_main_db), before);
    // After the run none of the laptop's tables may still use MyISAM. The table tests is left out
    // of the count, so its engine is not checked here.
    QCOMPARE(testdb::adminValue(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = "
                                               "'talvomera_laptop' AND ENGINE = 'MyISAM' AND TABLE_NAME <> 'tests'"))
                 .toInt(),
             0);
}

void DownloaderTest::overLongTextsAreCut()
{
    // A configuration file is SQLite, which keeps texts longer than their declared width.
    const QString name = QStringLiteral("long_texts.tvc");
    // `QFile::copy()` refuses to overwrite, so a copy left from an earlier call has to go first.
    QFile::remove(file(name));
    QVERIFY(QFile::copy(file(QStringLiteral("good.tvc")), file(name)));
    // A Cyrillic letter takes two bytes in UTF-8, which shows that the limit counts characters:
    // the 128 characters kept are 256 bytes, and a cut by bytes would leave only 64 letters.
    const QString organization = QString(200, QChar(0x0411));
    const QString message = QString(600, QLatin1Char('m'));
    {
        SafeSqlDatabase configuration(QStringLiteral("longTexts"));
        QVERIFY(configuration.openFile(file(name)));
        QVERIFY(fixture::exec(&configuration,
                              {QStringLiteral("UPDATE settings SET value = '%1' WHERE name = 'ORGANIZATION_NAME'")
                                   .arg(organization),
                               QStringLiteral("UPDATE steps SET message = '%1'").arg(message)}));
        configuration.close();
    }
    prepareLocal();

    download(true, fileUrl(file(name)));

    QCOMPARE(m_run.errors, QStringList());
    // Each cut is told on the page and in the log, by table and row.
    QStringList cuts;
    for (int id : {50001, 50002, 50003, 50004})
        cuts << QStringLiteral("Table steps, row %1: the text of message is cut to 512 characters.").arg(id);
    const QString settingCut = QStringLiteral("Setting ORGANIZATION_NAME: the value is cut to 128 characters.");
    const QStringList steps = stepLines();
    // Starts after the start line and spans 18 step lines, 4 cuts of steps and 1 cut of a setting,
    // 23 in all. Each notice has to come before the success line of its own step: 16 tables, the
    // four cuts, Steps, the setting's cut, then the settings line.
    QCOMPARE(m_run.page.mid(1, steps.size() + cuts.size() + 1),
             steps.mid(0, 16) + cuts + steps.mid(16, 1) + QStringList{settingCut} + steps.mid(17));
    for (const QString& cut : cuts + QStringList{settingCut})
        QVERIFY2(m_run.log.contains(LogRow{1, cut}), qPrintable(cut));
    QCOMPARE(testdb::adminValue(QStringLiteral(
                 "SELECT value FROM talvomera_laptop.settings WHERE name = 'ORGANIZATION_NAME'")).toString(),
             organization.left(128));
    // Without this check an empty table would pass the loop below without comparing anything.
    QVERIFY(!fixture::column(SafeSqlDatabase::_main_db, QStringLiteral("steps"), QStringLiteral("message")).isEmpty());
    for (const QVariant& stored : fixture::column(SafeSqlDatabase::_main_db, QStringLiteral("steps"),
                                                  QStringLiteral("message")))
        QCOMPARE(stored.toString(), message.left(512));
}

// An empty list of edits gives a plain copy. The result is false when the copy, the opening or one
// of the edits fails, so callers have to check it before they use the file; the connection is
// closed either way.
bool DownloaderTest::editedCopy(const QString& name, const QStringList& edits)
{
    QFile::remove(file(name));
    if (edits == QStringList{QStringLiteral("EMPTY")}) {
        QFile empty(file(name));
        return empty.open(QIODevice::WriteOnly);
    }
    if (!QFile::copy(file(QStringLiteral("good.tvc")), file(name)))
        return false;
    SafeSqlDatabase configuration(QStringLiteral("edited"));
    const bool edited = configuration.openFile(file(name)) && fixture::exec(&configuration, edits);
    configuration.close();
    return edited;
}

void DownloaderTest::hostileFiles_data()
{
    QTest::addColumn<QStringList>("edits");
    // Whether the edited configuration comes from the base station instead of a file.
    QTest::addColumn<bool>("viaNet");
    // The page lines between the start line and the finish lines.
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("errors");
    // For a file that is taken: a table whose ids must be the file's, unchanged.
    QTest::addColumn<QString>("sameIds");

    // The reason goes in at index `step`, just before the general failure text. For step 1 the
    // lines are Users refreshed, the reason, "Can't refresh the table of Categories." and the
    // closing message.
    const auto refused = [](int step, const QString& why) {
        QStringList lines = failedStepLines(step);
        lines.insert(step, why);
        return lines;
    };
    const auto refusedErrors = [](int step, const QString& why) {
        return QStringList{why, errorText(step), nothingChanged};
    };
    const QString noUser = QStringLiteral("The configuration holds no user who can log in.");
    // The placeholders are the table, the row's id as it stands in the file, and the column. When
    // the id itself is the bad value, as with "abc" or -1, it serves as the row's name too.
    const QString invalid = QStringLiteral("Table %1, row %2: the value of %3 is not valid.");
    // An emoji takes four bytes in UTF-8, more than MySQL's three-byte utf8 character set can
    // store. The configuration is refused with the row named, so the text is neither cut nor
    // altered.
    const QString emoji = QStringLiteral(
        "Table categories, row 3: the text of name holds characters that the laptop's database can't store.");

    QTest::newRow("0 bytes") << QStringList{"EMPTY"} << false << QStringList{noConfiguration} << QStringList{noConfiguration}
                             << QString();
    QTest::newRow("no version row") << QStringList{"DELETE FROM settings WHERE name = 'DATABASE_VERSION'"} << false
                                    << QStringList{noConfiguration} << QStringList{noConfiguration} << QString();
    QTest::newRow("no settings table") << QStringList{"DROP TABLE settings"} << false << QStringList{noConfiguration}
                                       << QStringList{noConfiguration} << QString();
    // Id 0 is a valid row here. MySQL normally replaces a 0 inserted into an AUTO_INCREMENT column
    // with the next number, which would detach the row from those that refer to it, so the ids are
    // compared after the download.
    QTest::newRow("line 0") << QStringList{"UPDATE objectlines SET id = 0 WHERE id = 1001"} << false << stepLines()
                            << QStringList() << "objectlines";
    QTest::newRow("user 0") << QStringList{"UPDATE users SET id = 0 WHERE id = 11"} << false << stepLines() << QStringList()
                            << "users";
    QTest::newRow("text id") << QStringList{"UPDATE objectlines SET id = 'abc' WHERE id = 1002"} << false
                             << refused(3, invalid.arg("objectlines", "abc", "id"))
                             << refusedErrors(3, invalid.arg("objectlines", "abc", "id")) << QString();
    // 4294967296 is one more than the largest unsigned 32-bit value, 4294967295. Cut down to 32
    // bits it would become 0, which is an id that the rows above accept, so it has to be refused
    // and not converted.
    QTest::newRow("id 2^32") << QStringList{"UPDATE users SET id = 4294967296 WHERE id = 12"} << false
                             << refused(0, invalid.arg("users", "4294967296", "id"))
                             << refusedErrors(0, invalid.arg("users", "4294967296", "id")) << QString();
    QTest::newRow("id -1") << QStringList{"UPDATE categories SET id = -1 WHERE id = 2"} << false
                           << refused(1, invalid.arg("categories", "-1", "id"))
                           << refusedErrors(1, invalid.arg("categories", "-1", "id")) << QString();
    QTest::newRow("label -5") << QStringList{"UPDATE objects SET label = -5 WHERE id = 103"} << false
                              << refused(2, invalid.arg("objects", "103", "label"))
                              << refusedErrors(2, invalid.arg("objects", "103", "label")) << QString();
    QTest::newRow("text pressure") << QStringList{"UPDATE objectlines SET input_pressure = 'high' WHERE id = 1003"} << false
                                   << refused(3, invalid.arg("objectlines", "1003", "input_pressure"))
                                   << refusedErrors(3, invalid.arg("objectlines", "1003", "input_pressure"))
                                   << QString();
    QTest::newRow("emoji") << QStringList{QStringLiteral("UPDATE categories SET name = 'Sites \U0001F525' WHERE id = 3")}
                           << false << refused(1, emoji) << refusedErrors(1, emoji) << QString();
    QTest::newRow("no users") << QStringList{"DELETE FROM users"} << false << refused(0, noUser) << refusedErrors(0, noUser)
                              << QString();
    const QString noStation = QStringLiteral("The base station holds no configuration; nothing was changed.");
    QTest::newRow("base station without settings") << QStringList{"DELETE FROM settings"} << true
                                                   << QStringList{noStation} << QStringList{noStation} << QString();
    QTest::newRow("emoji from the base station")
        << QStringList{QStringLiteral("UPDATE categories SET name = 'Sites \U0001F525' WHERE id = 3")} << true
        << refused(1, emoji) << refusedErrors(1, emoji) << QString();
    // Without the column no user could log in, so the answer is the same as for an empty users
    // table: the laptop must not be left with a configuration that locks everybody out.
    QTest::newRow("users without pass") << QStringList{"ALTER TABLE users DROP COLUMN pass"} << false << refused(0, noUser)
                                        << refusedErrors(0, noUser) << QString();
}

void DownloaderTest::hostileFiles()
{
    QFETCH(QStringList, edits);
    QFETCH(bool, viaNet);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, errors);
    QFETCH(QString, sameIds);
    const QString name = QStringLiteral("hostile.tvc");
    QVERIFY(editedCopy(name, edits));
    prepareLocal();
    if (viaNet) {
        QVERIFY(testdb::freshKitDatabase());
        SafeSqlDatabase kit(QStringLiteral("kitLoader"));
        QVERIFY(kit.openRemote(QStringLiteral("127.0.0.1")));
        QVERIFY(configfixture::createKitSchema(&kit));
        // The base station's own tables may hold any character.
        QVERIFY(fixture::exec(&kit, {QStringLiteral("ALTER TABLE categories CONVERT TO CHARACTER SET utf8mb4"),
                                     QStringLiteral("SET NAMES utf8mb4")}));
        QVERIFY(configfixture::loadFile(file(name), &kit, false));
        kit.close();
    }
    const QMap<QString, QStringList> before = configfixture::snapshot(SafeSqlDatabase::_main_db);

    download(!viaNet, fileUrl(file(name)));

    // A row with no expected errors is one whose configuration is accepted, which decides both the
    // version in the closing lines and which half of the checks below applies.
    const bool taken = errors.isEmpty();
    const QString start = viaNet ? netStart : QStringLiteral("Download via file is started. File name: ") + file(name);
    QCOMPARE(m_run.page, QStringList{start} + lines + (taken ? finishLines(newVersion, newDate)
                                                             : finishLines(oldVersion, oldDate)));
    QCOMPARE(m_run.errors, errors);
    QVERIFY(!m_run.lockAfter);
    if (!taken) {
        QCOMPARE(configfixture::snapshot(SafeSqlDatabase::_main_db), before);
        // The log tells what failed, and claims no table that was rolled back.
        QList<LogRow> expectedLog{{0, start + QLatin1Char('.')}};
        // A network run adds the warning about the missing TLS straight after its start row. The
        // errors follow as rows of type 2 in the same order as in the error band, and no row
        // claims a refreshed table.
        if (viaNet)
            expectedLog << LogRow{1, withoutTls};
        for (const QString& error : qAsConst(errors))
            expectedLog << LogRow{2, error};
        QCOMPARE(m_run.log, expectedLog + finishLog(oldVersion, oldDate));
        return;
    }
    SafeSqlDatabase source(QStringLiteral("expected"));
    QVERIFY(source.openFile(file(name), SafeSqlDatabase::ExistingReadOnly));
    QList<unsigned int> expected = fixture::ids(&source, sameIds);
    const QSet<quint32> deleted = configfixture::deletedIds(&source, sameIds);
    source.close();
    expected.erase(std::remove_if(expected.begin(), expected.end(), [&](unsigned int id) { return deleted.contains(id); }),
                   expected.end());
    // Confirms that the edit took effect and that the row with id 0 is not among the deleted ones;
    // otherwise the comparison below would say nothing about zero.
    QVERIFY(expected.contains(0));
    QCOMPARE(fixture::ids(SafeSqlDatabase::_main_db, sameIds), expected);
}

void DownloaderTest::sourceChangedWhileRead_data()
{
    QTest::addColumn<bool>("useFile");
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("taken");
    QTest::newRow("file written by another program") << true << "write" << true;
    QTest::newRow("file cut short") << true << "truncate" << false;
    QTest::newRow("base station changed") << false << "write" << true;
}

void DownloaderTest::sourceChangedWhileRead()
{
    QFETCH(bool, useFile);
    QFETCH(QString, change);
    QFETCH(bool, taken);
    const QString name = QStringLiteral("changing.tvc");
    QVERIFY(editedCopy(name, {}));
    prepareLocal();
    if (!useFile)
        prepareKit(name);
    const QMap<QString, QStringList> before = configfixture::snapshot(SafeSqlDatabase::_main_db);

    // Once the users are read, the source changes: its steps and its version.
    const QStringList edits{QStringLiteral("UPDATE steps SET message = 'changed'"),
                            QStringLiteral("UPDATE settings SET value = '9.9' WHERE name = 'CONFIGURATION_VERSION'")};
    bool changed = false;
    // Called in the download's thread while the test's thread waits in `download()`, so the local
    // variables captured by reference outlive every call. The flag limits the change to one and
    // later proves that it took place.
    const auto onLine = [&](const QString& line) {
        if (line != okText(0) || changed)
            return;
        changed = true;
        if (!useFile) {
            // The admin connection names the schema in its statements, so "UPDATE steps" becomes
            // "UPDATE talvomera_kit.steps".
            for (const QString& edit : edits)
                QVERIFY(testdb::adminExec(QString(edit).replace(QStringLiteral("UPDATE "),
                                                                QStringLiteral("UPDATE talvomera_kit."))));
        } else if (change == QLatin1String("truncate")) {
            // As a copy onto a stick that another program starts again: the file is empty now.
            QVERIFY(QFile::resize(file(name), 0));
        } else {
            // Another program writes the file; it may be kept waiting, but never mixes in.
            SafeSqlDatabase writer(QStringLiteral("otherWriter"));
            QVERIFY(writer.openFile(file(name)));
            {
                ConnectionLock lock(&writer);
                QSqlQuery query(writer.handle());
                // With no timeout a locked file refuses the write at once. The download is paused
                // until this callback returns, so a writer that waited for its lock would only use
                // up its time. The results of the edits are ignored on purpose, as both a refused
                // and an accepted write are allowed.
                query.exec(QStringLiteral("PRAGMA busy_timeout = 0"));
                for (const QString& edit : edits)
                    query.exec(edit);
            }
            writer.close();
        }
    };
    download(useFile, fileUrl(file(name)), QString(), onLine);
    QVERIFY(changed);

    QVERIFY(!m_run.lockAfter);
    if (!taken) {
        // The step at which the truncated file is noticed is left open. What counts is that the
        // run never reaches the end of the settings step and that its last error says that nothing
        // was changed.
        QVERIFY(!m_run.page.contains(QStringLiteral("Settings is refreshed")));
        QCOMPARE(m_run.errors.value(m_run.errors.size() - 1), nothingChanged);
        QCOMPARE(configfixture::snapshot(SafeSqlDatabase::_main_db), before);
        return;
    }
    // The configuration as it was when the download began, whole.
    QCOMPARE(m_run.errors, QStringList());
    // Compared with good.tvc and not with the file downloaded, because that one may hold the other
    // program's edits by now. The version has to be 3.7, not 9.9.
    compareWithFile(QStringLiteral("good.tvc"));
    QCOMPARE(testdb::adminValue(QStringLiteral(
                 "SELECT value FROM talvomera_laptop.settings WHERE name = 'CONFIGURATION_VERSION'")).toString(),
             newVersion);
}

void DownloaderTest::vanishedLinesRemoveTests()
{
    // Tests refer to lines by number, and a new configuration may drop a line. Test 1 keeps its
    // line; 2 and 3 lose theirs, in the two ways possible. Each of the five tables gets rows of
    // test 1 and of at least one doomed test, so leftovers would be found in any of them.
    prepareLocal();
    // Line 1001 comes with the configuration; 1004 is in its deleted-rows list; 7777 is nowhere.
    QVERIFY(fixture::exec(
        SafeSqlDatabase::_main_db,
        {QStringLiteral("INSERT INTO tests (id, line, user, date, hdate) VALUES (1, 1001, 11, '2024-05-06 07:08:09', "
                        "NULL), (2, 1004, 11, '2024-05-07 10:11:12', NULL), (3, 7777, 12, '2024-05-08 13:14:15', "
                        "'2024-05-08 13:44:15')"),
         QStringLiteral("INSERT INTO assistants (test, user) VALUES (1, 15), (2, 15), (3, 15)"),
         QStringLiteral("INSERT INTO samples (test, checkup, accuracy, crc) VALUES (1, 701, 3, 1), (2, 701, 3, 2), "
                        "(3, 703, 0, 3)"),
         QStringLiteral("INSERT INTO data (test, checkup, value, time) VALUES (1, 701, 2.5, 0), (2, 701, 2.5, 0), "
                        "(2, 701, 2.6, 0.5), (3, 702, 300, 0)"),
         QStringLiteral("INSERT INTO responses (test, checkup, answer) VALUES (1, 703, 901), (3, 703, 902)")}));

    download(true, fileUrl(file(QStringLiteral("good.tvc"))));

    QCOMPARE(m_run.errors, QStringList());
    const QList<LogRow> removals{
        {1, QStringLiteral("Test \"07.05.2024 10:11:12\" will be removed, because line doesn't exits.")},
        {1, QStringLiteral("Test \"08.05.2024 13:14:15\" will be removed, because line doesn't exits.")}};
    // The removals come last, after the configuration is in place: the final five rows are one
    // warning for each removed test, named by its start time, and the three closing rows.
    QCOMPARE(m_run.log.mid(m_run.log.size() - 5), removals + finishLog(newVersion, newDate));
    for (const char* table : {"tests", "assistants", "samples", "data", "responses"}) {
        const QString column = QLatin1String(table) == QLatin1String("tests") ? QStringLiteral("id") : QStringLiteral("test");
        for (const QVariant& test : fixture::column(SafeSqlDatabase::_main_db, QLatin1String(table), column, column))
            QCOMPARE(test.toUInt(), 1u);
    }
    // Of the four measured values inserted above, only the one of test 1 may remain. The loop
    // before it would also accept a table that had lost everything.
    QCOMPARE(fixture::column(SafeSqlDatabase::_main_db, QStringLiteral("data"), QStringLiteral("value"), QStringLiteral("test")).size(), 1);

    // When the lines cannot be looked up at all, no test is taken for one whose line vanished.
    QVERIFY(fixture::exec(SafeSqlDatabase::_main_db, {QStringLiteral("RENAME TABLE objectlines TO objectlines_away"),
                                                      QStringLiteral("UPDATE tests SET line = 4242")}));
    download(true, QString());
    QVERIFY(fixture::exec(SafeSqlDatabase::_main_db, {QStringLiteral("RENAME TABLE objectlines_away TO objectlines")}));
    QCOMPARE(m_run.log, finishLog(newVersion, newDate));
    QCOMPARE(fixture::ids(SafeSqlDatabase::_main_db, QStringLiteral("tests")), QList<unsigned int>{1});
}

void DownloaderTest::nullAuthorAndInitialState()
{
    prepareLocal();
    // A name is stored first, so that the empty value found after the download must have been
    // written by it and was not there before.
    QVERIFY(Setting::updateByName(QStringLiteral("LAST_MODIFIED_BY"), QStringLiteral("Someone"),
                                  SafeSqlDatabase::_main_db));

    download(true, fileUrl(file(QStringLiteral("null_modified_by.tvc"))));
    QCOMPARE(m_run.errors, QStringList());
    QCOMPARE(testdb::adminValue(QStringLiteral(
                 "SELECT value FROM talvomera_laptop.settings WHERE name = 'LAST_MODIFIED_BY'")),
             QVariant(QString()));
    // The comparison above cannot tell an empty text from SQL NULL, because Qt treats a null and
    // an empty string as equal. This check requires a real empty text in the table.
    QVERIFY(!testdb::adminValue(QStringLiteral(
                 "SELECT value FROM talvomera_laptop.settings WHERE name = 'LAST_MODIFIED_BY'")).isNull());

    App app(nullptr, QStringLiteral("v1.1.1"), nullptr);
    QStringList lines;
    connect(&app, &App::notified, this, [&lines](const QString& text) { lines << text; });
    // A new controller shows the state as the application does at start-up. The lines may arrive
    // through the event loop, so the comparison is repeated until the whole list matches or the
    // time is up. The missing author appears as "Saved by: " with nothing after it.
    app.downloader()->initialize();
    QTRY_COMPARE(lines, (QStringList{rule, QStringLiteral("Current state:"), QStringLiteral("    Database version: 1.6"),
                                     QStringLiteral("    Configuration version: 3.7"),
                                     QStringLiteral("    Configuration edit date: 14.03.2024 09:30"),
                                     QStringLiteral("    Saved by: "), QStringLiteral("    Base station IP: 127.0.0.1"),
                                     rule + QStringLiteral("\n\n")}));
}

void DownloaderTest::nothingStartsWithoutDatabase()
{
    // A broken installation file or a server that is down: start-up has said why, and no
    // exchange may start to add its own confusing lines.
    prepareLocal();
    SafeSqlDatabase::_main_db->close();
    App app(nullptr, QStringLiteral("v1.1.1"), nullptr);
    QStringList errors;
    connect(&app, &App::errorHappend, this, [&errors](const QString& text) { errors << text; });
    app.runDownload(true, fileUrl(file(QStringLiteral("good.tvc"))));
    app.runUpload(false, QString());
    // Read before `waitForExchanges()`, since after the wait a thread that had wrongly been
    // started would already look idle.
    const bool started = app.downloader()->thread()->isRunning() || app.uploader()->thread()->isRunning();
    app.waitForExchanges();
    // Delivers any error still in the queue, so that the empty list checked below means that none
    // was raised. The database is reopened before the checks, because a failing check returns at
    // once and would leave the shared connection closed.
    QCoreApplication::processEvents();
    QVERIFY(SafeSqlDatabase::_main_db->openLocal());
    QVERIFY(!started);
    QCOMPARE(errors, QStringList());
}

// Supplies `main()`, which creates the Qt application object and runs the slots of the class. The
// moc output is included at the end because the class with Q_OBJECT is declared in this source
// file and has to be complete by then.
QTEST_MAIN(DownloaderTest)
#include "tst_downloader.moc"
