// The interpolation script from the resources, run with /usr/bin/python3 against the private
// MariaDB server: resampling onto an even grid, the 10,000-point bound, the usage line, and that
// every failure leaves the recorded points as they were.
#include "database/safesqldatabase.h"
#include "records/results/data.h"
#include "support/testdatabase.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

namespace {

// Runs a Python script as a child process and checks what it leaves in the data table, along with
// its exit code and printed text. Before the first test the script is copied out of the resources
// and the database is set up. Around every test the table is emptied and given rows of two
// neighbouring checks, which are compared again afterwards. A test stores its points through
// Data::insert, starts the script through run() and reads the rows back through the admin
// connection. The tests share the table and the temporary directory, so they rely on that
// preparation and must run one at a time.
const QString interpreter = QStringLiteral("/usr/bin/python3");
const unsigned testId = 7;
const unsigned checkId = 31;

struct Point {
    float time;
    float value;
};

// The exit code stays -1 when the script never started, ran out of time or crashed, which keeps
// those cases apart from a failure that the script reports itself with a positive code.
struct Run {
    int exitCode = -1;
    QString output;
};

// An empty list counts as stored without touching the database, which the "no point" row needs.
bool store(unsigned test, unsigned check, const QList<Point>& points)
{
    if (points.isEmpty())
        return true;
    QList<Data*> list;
    // Data takes the value before the time, the reverse of the order in Point.
    for (const Point& point : points)
        list << new Data(test, check, point.value, point.time);
    const bool stored = Data::insert(list, SafeSqlDatabase::_main_db);
    // The objects are deleted whether or not the insert worked, so its result is kept first.
    qDeleteAll(list);
    return stored;
}

/// The stored points of a check, by time.
QList<Point> stored(unsigned test, unsigned check)
{
    QSqlQuery query(testdb::admin());
    query.prepare(QStringLiteral("SELECT time, value FROM talvomera_laptop.data WHERE test = ? AND checkup = ? "
                                 "ORDER BY time"));
    query.addBindValue(test);
    query.addBindValue(check);
    QList<Point> points;
    // A failed query gives an empty list, just as a check without rows does.
    if (!query.exec())
        return points;
    while (query.next())
        points << Point{query.value(0).toFloat(), query.value(1).toFloat()};
    return points;
}

// Compares position by position, so both lists must be in the same order; stored() sorts by time
// for this. The tolerances absorb the rounding of float values on their way through the database.
bool same(const QList<Point>& a, const QList<Point>& b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (std::fabs(a.at(i).time - b.at(i).time) > 1e-5f || std::fabs(a.at(i).value - b.at(i).value) > 1e-4f)
            return false;
    }
    return true;
}

} // namespace

// Lets the point list travel in a QVariant, as the test data columns and QFETCH require. It has to
// stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(QList<Point>)

class TestInterpolation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test calls init() and cleanup() around each test function and, for data-driven ones,
    // around each data row.
    void init();
    void cleanup();

    void resamplesOntoEvenGrid();
    void boundsToTenThousandPoints();
    void usageLine();
    void failuresChangeNothing_data();
    void failuresChangeNothing();
    void failedInsertRollsBack();

private:
    /// Runs the script with these arguments and, when given, another configuration file.
    Run run(const QStringList& arguments, const QString& configuration = QString());
    /// A copy of the test configuration with `replace` put in place of `original`.
    QString configurationWith(const QString& original, const QString& replace);

    // Holds the script copy and the changed configuration, and removes both when the test object
    // goes.
    QTemporaryDir m_dir;
    QString m_script;
};

void TestInterpolation::initTestCase()
{
    QProcess probe;
    probe.start(interpreter, {QStringLiteral("-c"), QStringLiteral("import pymysql, numpy")});
    // A missing interpreter fails here too, since the wait returns false when the process could
    // not start. Skipping in initTestCase() skips all the tests.
    if (!probe.waitForFinished(60000) || probe.exitCode() != 0)
        QSKIP("/usr/bin/python3 lacks pymysql or numpy");

    QVERIFY(m_dir.isValid());
    m_script = m_dir.filePath(QStringLiteral("script.py"));
    // Python cannot open a Qt resource path, so the script needs a real file.
    QVERIFY(QFile::copy(QStringLiteral(":/script.py"), m_script));
    QVERIFY(testdb::freshInstalledDatabase());
}

void TestInterpolation::init()
{
    QVERIFY(testdb::adminExec(QStringLiteral("DELETE FROM talvomera_laptop.data")));
    // Neighbours that the script must leave alone: another check of the test, another test.
    QVERIFY(store(testId, checkId + 1, {{0, 1}, {0.5f, 2}, {2, 3}}));
    QVERIFY(store(testId + 1, checkId, {{0, 4}, {3, 5}}));
}

void TestInterpolation::cleanup()
{
    QVERIFY(same(stored(testId, checkId + 1), {{0, 1}, {0.5f, 2}, {2, 3}}));
    QVERIFY(same(stored(testId + 1, checkId), {{0, 4}, {3, 5}}));
}

Run TestInterpolation::run(const QStringList& arguments, const QString& configuration)
{
    QProcess process;
    // Setting a process environment replaces the inherited one entirely, so the system's is copied
    // and just one variable changed. Without an argument the script inherits the test's own
    // configuration.
    if (!configuration.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TALVOMERA_LAPTOP_CONFIG"), configuration);
        process.setProcessEnvironment(environment);
    }
    process.start(interpreter, QStringList{m_script} + arguments);
    Run result;
    // On a time-out the default Run is returned, and the QProcess destructor kills a script that
    // is still running.
    if (!process.waitForFinished(120000))
        return result;
    // The exit code means something only after a normal exit, so a crash becomes -1.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.output = QString::fromUtf8(process.readAllStandardOutput());
    return result;
}

QString TestInterpolation::configurationWith(const QString& original, const QString& replace)
{
    QFile source(qEnvironmentVariable("TALVOMERA_LAPTOP_CONFIG"));
    if (!source.open(QIODevice::ReadOnly))
        return QString();
    QString text = QString::fromUtf8(source.readAll());
    // Text without the expected line would give an unchanged configuration and a run that
    // succeeds, so the empty path reports it to the caller.
    if (!text.contains(original))
        return QString();
    text.replace(original, replace);
    const QString path = m_dir.filePath(QStringLiteral("changed.conf"));
    QFile target(path);
    if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    // The file is flushed and closed when `target` goes out of scope, before the caller starts the
    // script.
    target.write(text.toUtf8());
    return path;
}

void TestInterpolation::resamplesOntoEvenGrid()
{
    // Stored out of time order: the lines run between neighbours in time.
    QVERIFY(store(testId, checkId, {{0.3f, 30}, {0, 0}, {0.1f, 10}, {1.0f, 100}, {0.35f, 20}}));
    const Run result = run({QString::number(testId), QString::number(checkId)});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.output,
             QStringLiteral("Data count before interpolation: 5\nData count after interpolation: 5\n"));
    const QList<Point> points = stored(testId, checkId);
    // Five points over 0 to 1 s give a step of 0.25 s. At 0.25 s the line from (0.1, 10) to (0.3,
    // 30) gives 25; at 0.5 s the line from (0.35, 20) to (1.0, 100) gives 20 + 80 * 0.15 / 0.65,
    // about 38.46.
    QVERIFY(same(points, {{0, 0}, {0.25f, 25}, {0.5f, 20 + 80 * 0.15f / 0.65f}, {0.75f, 20 + 80 * 0.4f / 0.65f}, {1, 100}}));
}

void TestInterpolation::boundsToTenThousandPoints()
{
    QList<Point> many;
    for (int i = 0; i < 25000; ++i)
        many << Point{0.01f * float(i), float(i % 50)};
    QVERIFY(store(testId, checkId, many));
    const Run result = run({QString::number(testId), QString::number(checkId)});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.output,
             QStringLiteral("Data count before interpolation: 25000\nData count after interpolation: 10000\n"));
    const QList<Point> points = stored(testId, checkId);
    QCOMPARE(points.size(), 10000);
    QCOMPARE(points.first().time, 0.0f);
    QVERIFY(std::fabs(points.last().time - many.last().time) < 1e-3f);
    // 10,000 points have 9,999 gaps: 249.99 s / 9999 is about 0.0250015 s, which puts point 5000
    // near 125.0075 s. Dividing by 10,000 would miss that by 0.0125 s, well outside the tolerance.
    const float step = many.last().time / 9999;
    QVERIFY(std::fabs(points.at(5000).time - 5000 * step) < 1e-3f);
}

void TestInterpolation::usageLine()
{
    QVERIFY(store(testId, checkId, {{0, 1}, {1, 2}, {2, 3}}));
    // One argument too few and one too many. Both exit with 0, so only the output shows that the
    // usage line was taken.
    for (const QStringList& arguments : {QStringList{QString::number(testId)},
                                         QStringList{QString::number(testId), QString::number(checkId), "1"}}) {
        const Run result = run(arguments);
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.output, QStringLiteral("Usage: python script.py <test_id> <checkup_id>\n"));
    }
    QVERIFY(same(stored(testId, checkId), {{0, 1}, {1, 2}, {2, 3}}));
}

void TestInterpolation::failuresChangeNothing_data()
{
    QTest::addColumn<QList<Point>>("points");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("original");
    QTest::addColumn<QString>("replace");

    const QList<Point> three{{0, 1}, {0.3f, 2}, {2, 3}};
    const QStringList ids{QString::number(testId), QString::number(checkId)};
    QTest::newRow("no point") << QList<Point>{} << ids << QString() << QString();
    QTest::newRow("one point") << QList<Point>{{0.5f, 7}} << ids << QString() << QString();
    // The text begins with the real test id, so a lenient parse would reach the stored points and
    // change them.
    QTest::newRow("test id not a number") << three << QStringList{"7x", QString::number(checkId)} << QString()
                                          << QString();
    QTest::newRow("check id not a number") << three << QStringList{QString::number(testId), ""} << QString()
                                           << QString();
    QTest::newRow("no account configured") << three << ids << QStringLiteral("user=strelvanix\n") << QString();
    QTest::newRow("wrong password") << three << ids << QStringLiteral("user=strelvanix\n")
                                    << QStringLiteral("user=strelvanix\npassword=wrong\n");
}

void TestInterpolation::failuresChangeNothing()
{
    QFETCH(QList<Point>, points);
    QFETCH(QStringList, arguments);
    QFETCH(QString, original);
    QFETCH(QString, replace);

    QVERIFY(store(testId, checkId, points));
    QString configuration;
    // An empty `original` marks the rows that run with the unchanged configuration.
    if (!original.isEmpty()) {
        configuration = configurationWith(original, replace);
        QVERIFY(!configuration.isEmpty());
    }
    const Run result = run(arguments, configuration);
    // Greater than 0 rather than unequal to 0, so that a crash or time-out, reported as -1, does
    // not pass as an orderly failure.
    QVERIFY(result.exitCode > 0);
    QVERIFY(same(stored(testId, checkId), points));
}

void TestInterpolation::failedInsertRollsBack()
{
    // The delete has run when the insert fails; the rows must come back with the rollback.
    const QList<Point> points{{0, 1}, {0.3f, 2}, {2, 3}};
    QVERIFY(store(testId, checkId, points));
    // The grid is 0, 1, 2 s: the point at 1 s is refused after the first one went in.
    QVERIFY(testdb::adminExec(QStringLiteral(
        "CREATE TRIGGER talvomera_laptop.refuse_interpolated BEFORE INSERT ON talvomera_laptop.data "
        "FOR EACH ROW BEGIN IF NEW.time = 1 THEN "
        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF; END")));
    const Run result = run({QString::number(testId), QString::number(checkId)});
    // Dropped before the results are checked: a failing QVERIFY leaves the function at once, and
    // the trigger would stay to refuse later inserts at 1 s.
    QVERIFY(testdb::adminExec(QStringLiteral("DROP TRIGGER talvomera_laptop.refuse_interpolated")));
    QVERIFY(result.exitCode > 0);
    // The point at 0.3 s is not on the grid, so neither a partial nor a complete resampling could
    // pass for the original rows.
    QVERIFY(same(stored(testId, checkId), points));
}

QTEST_MAIN(TestInterpolation)
#include "tst_interpolation.moc"
