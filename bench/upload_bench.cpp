// Result upload benchmark: 100 local tests (times the scale), each with 2 assistants, 10 measured
// checks of 1,000 points and 2 answered questions, are uploaded to a `talvomera_kit` database and
// into a new data file. The baselines load the same rows in the same run: `mariadb` reading a
// generated SQL file into a database of the same schema, and the `sqlite3` shell inserting them
// into a new file in one transaction.
//
//   upload_bench [scale]          runs every phase, each in a process of its own, and prints
//                                 the figures and the ratios against the baselines
//   upload_bench prepare DIR S    fills the local database, writes DIR/kit.sql and DIR/file.sql
//   upload_bench net              one upload into talvomera_kit at 127.0.0.1
//   upload_bench file DIR         one upload into a data file in DIR
//   upload_bench mariadb DIR      mariadb < DIR/kit.sql into talvomera_baseline
//   upload_bench sqlite3 DIR      sqlite3 DIR/baseline.tvd < DIR/file.sql
//
// A phase prints "key=value" lines.
#include "benchphases.h"
#include "database/safesqldatabase.h"
#include "database/setting.h"
#include "database/settings.h"
#include "database/sql.h"
#include "exchange/uploader.h"
#include "support/configurationfixture.h"
#include "support/testdatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QUrl>

#include <sys/resource.h>

#include <cstdarg>
#include <cstdio>

namespace {

// Prepares one set of rows and times four ways of loading it. Without a phase name, main() goes to
// all(), which has prepare() fill the local database and write the SQL files, then runs the two
// uploads and two baselines in turn as child processes. Each child reports through this stream,
// and all() compares what it gets back. prepare() must come first: the uploads read the local rows
// it loads, and the baselines read its kit.sql and file.sql. writeRows() generates the rows for
// the local tables and both SQL files, so every load handles the same data.
QTextStream out(stdout);

const QString kitSchema = QStringLiteral(TALVOMERA_SOURCE_DIR "/tools/fixtures/talvomera_kit.sql");
// The tables whose rows are counted, in the local database as well as in each target, so the row
// figures of all phases can be compared. At scale 1 they hold 100 + 200 + 1,200 + 1,000,000 + 200
// = 1,001,700 rows.
const QStringList resultTables{QStringLiteral("tests"), QStringLiteral("assistants"), QStringLiteral("samples"),
                               QStringLiteral("data"), QStringLiteral("responses")};
constexpr int testsPerScale = 100;
constexpr int measuredChecks = 10;
constexpr int pointsPerCheck = 1000;
constexpr int questions = 2;
constexpr int rowsPerInsert = 2000;
constexpr int rounds = 3;
// Written into the `serial` column of the target rows and stored as the SERIAL setting by
// prepare(), so the two must stay equal. It is text because both uses need text.
const char* const serial = "42";

/// Writes multi-row inserts of one table, `rowsPerInsert` rows a statement.
class InsertWriter
{
public:
    // Keeps both pointers without copying or owning them: the caller closes the file, and `head`
    // must outlive the writer, which string literals do.
    InsertWriter(FILE* file, const char* head)
        : m_file(file)
        , m_head(head)
    {
    }
    // Ends a last statement that has fewer than `rowsPerInsert` rows. The file must therefore
    // still be open when the writer goes out of scope.
    ~InsertWriter() { end(); }
    // The attribute lets the compiler check the arguments against the format; the numbers are 2
    // and 3 because the implicit `this` counts as the first. The text goes out unescaped, so
    // string values need their quotes in the format.
    void row(const char* format, ...) __attribute__((format(printf, 2, 3)))
    {
        // The head opens a statement and a comma separates later rows. After row 2000 end() resets
        // the count, so row 2001 starts with the head again; the 1,000,000 points of scale 1
        // become 500 statements.
        std::fputs(m_rows == 0 ? m_head : ",", m_file);
        std::fputc('(', m_file);
        va_list arguments;
        va_start(arguments, format);
        std::vfprintf(m_file, format, arguments);
        va_end(arguments);
        std::fputc(')', m_file);
        if (++m_rows == rowsPerInsert)
            end();
    }
    void end()
    {
        // Without this check, a table whose row count is an exact multiple of `rowsPerInsert`
        // would get a stray semicolon from the destructor, and so would a table without rows.
        if (m_rows > 0)
            std::fputs(";\n", m_file);
        m_rows = 0;
    }

private:
    FILE* m_file;
    const char* m_head;
    int m_rows = 0;
};

/// The rows of the benchmark, written as the local tables hold them (`local`) or as an upload
/// target holds them. Values have 6 significant digits at most, so they are stored unchanged.
void writeRows(FILE* file, int tests, bool local)
{
    {
        // Each table has a block of its own so that its writer is destroyed, and its last
        // statement ended, before the next table's head is written.
        InsertWriter writer(file, local ? "INSERT INTO tests(id, line, user, date, hdate) VALUES "
                                         : "INSERT INTO tests(id, serial, source_id, line, user, input_volume, "
                                           "output_volume, date, hdate) VALUES ");
        for (int t = 1; t <= tests; ++t) {
            // Stays within 1 to 28, a valid day in any month: test 27 gets day 28 and test 28 gets
            // day 1.
            const int day = 1 + t % 28;
            if (local)
                writer.row("%d,%d,7,'2024-03-%02d 10:00:00','2024-03-%02d 10:20:00'", t, 1 + t % 5, day, day);
            else
                writer.row("%d,%s,%d,%d,7,0.5,1.25,'2024-03-%02d 10:00:00','2024-03-%02d 10:20:00'", t, serial, t,
                           1 + t % 5, day, day);
        }
    }
    {
        InsertWriter writer(file, "INSERT INTO assistants(test, user) VALUES ");
        for (int t = 1; t <= tests; ++t) {
            writer.row("%d,11", t);
            writer.row("%d,12", t);
        }
    }
    {
        InsertWriter writer(file, "INSERT INTO samples(test, checkup, accuracy, crc) VALUES ");
        for (int t = 1; t <= tests; ++t) {
            // Checks 1 to 10 are the measured ones and 11 and 12 the questions, which get accuracy
            // 0. The unsigned factor makes the crc wrap around instead of overflowing a signed
            // int, which first happens at test 4295.
            for (int c = 1; c <= measuredChecks + questions; ++c)
                writer.row("%d,%d,%s,%u", t, c, c <= measuredChecks ? "0.25" : "0", 1000003u * t + c);
        }
    }
    {
        InsertWriter writer(file, "INSERT INTO data(test, checkup, value, time) VALUES ");
        for (int t = 1; t <= tests; ++t) {
            for (int c = 1; c <= measuredChecks; ++c) {
                // The remainder is at most 99990, so values run from 100.000 to 199.990 and keep
                // to six digits. Test 1, check 1 starts with 7919 + 104729 = 112648, remainder
                // 12657, value 112.657; the next point is 112.688. Times run from 0.00 to 49.95 in
                // steps of 0.05.
                for (int i = 0; i < pointsPerCheck; ++i)
                    writer.row("%d,%d,%.3f,%.2f", t, c, 100.0 + ((t * 7919 + c * 104729 + i * 31) % 99991) / 1000.0,
                               i * 0.05);
            }
        }
    }
    {
        InsertWriter writer(file, "INSERT INTO responses(test, checkup, answer) VALUES ");
        for (int t = 1; t <= tests; ++t) {
            // Question numbers continue after the measured checks, matching the samples above:
            // question 1 is checkup 11 with answer 101, question 2 is checkup 12 with answer 102.
            for (int q = 1; q <= questions; ++q)
                writer.row("%d,%d,%d", t, measuredChecks + q, 100 + q);
        }
    }
}

/// `program arguments < input`; true when it exited with 0.
bool runWithInput(const QString& program, const QStringList& arguments, const QString& input)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setStandardInputFile(input);
    process.start(program, arguments);
    // The -1 waits without a limit, as a large scale can take longer than Qt's default of 30 s. A
    // program that could not be started also gives false here. The exit status is tested before
    // the code, which means nothing after a crash.
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Runs the client on one SQL file, with its options in a temporary file in `dir` that is removed
// whether or not the load succeeded. The client accepts --defaults-extra-file only as its first
// argument, so it has to stay ahead of the database name.
bool mariadb(const QString& dir, const QString& database, const QString& input)
{
    const QString options = bench::writeClientOptions(dir);
    const bool ran = !options.isEmpty()
        && runWithInput(QStringLiteral("mariadb"), {QStringLiteral("--defaults-extra-file=") + options, database}, input);
    QFile::remove(options);
    return ran;
}

/// The data file's schema as statements the sqlite3 shell reads.
QString fileSchema()
{
    // The script separates its statements with '#', which the shell does not understand, so each
    // piece gets a semicolon instead: "A # B" becomes "A;" and "B;" on two lines. The split takes
    // every '#', so no statement may contain one.
    QFile script(QStringLiteral(":/database/upload_struct.sql"));
    script.open(QIODevice::ReadOnly | QIODevice::Text);
    QStringList statements;
    for (const QString& piece : QString::fromUtf8(script.readAll()).split(QLatin1Char('#')))
        statements << piece.trimmed() + QLatin1Char(';');
    return statements.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

int prepare(const QString& dir, double scale)
{
    // At least one test, whatever the scale: 2.5 gives 250 tests, while 0.005, or an argument that
    // is no number and so reads as 0, gives 1.
    const int tests = qMax(1, int(testsPerScale * scale));
    if (!testdb::freshInstalledDatabase())
        return 1;
    // The serial and the volumes 0.5 and 1.25 are the ones writeRows() puts into the target form
    // of the tests; change them in both places.
    for (const auto& setting : QList<QPair<QString, QString>>{{QStringLiteral("BASESTATION_IP"), QStringLiteral("127.0.0.1")},
                                                            {QStringLiteral("SERIAL"), QLatin1String(serial)},
                                                            {QStringLiteral("INPUT_VOLUME"), QStringLiteral("0.5")},
                                                            {QStringLiteral("OUTPUT_VOLUME"), QStringLiteral("1.25")}}) {
        if (!Setting::updateByName(setting.first, setting.second, SafeSqlDatabase::_main_db))
            return 1;
    }
    const QString localSql = QDir(dir).filePath(QStringLiteral("local.sql"));
    const QString kitSql = QDir(dir).filePath(QStringLiteral("kit.sql"));
    const QString fileSql = QDir(dir).filePath(QStringLiteral("file.sql"));
    FILE* local = std::fopen(QFile::encodeName(localSql).constData(), "w");
    FILE* kit = std::fopen(QFile::encodeName(kitSql).constData(), "w");
    FILE* file = std::fopen(QFile::encodeName(fileSql).constData(), "w");
    if (!local || !kit || !file)
        return 1;
    writeRows(local, tests, true);
    writeRows(kit, tests, false);
    std::fputs(fileSchema().toUtf8().constData(), file);
    // Without the transaction SQLite would commit, and sync to disk, after every insert statement,
    // and the baseline would measure that instead of the load.
    std::fputs("BEGIN;\n", file);
    writeRows(file, tests, false);
    std::fputs("COMMIT;\n", file);
    // Closing writes out what stdio still buffers; the client started next would otherwise read a
    // cut-off local.sql.
    std::fclose(local);
    std::fclose(kit);
    std::fclose(file);
    if (!mariadb(dir, QLatin1String(key::talvomera_laptop), localSql))
        return 1;
    quint64 rows = 0;
    for (const QString& table : resultTables)
        rows += sql::count(table, SafeSqlDatabase::_main_db);
    out << "rows=" << rows << "\n";
    return 0;
}

// Counts whole tables, so the figure is right only for a target that held no rows before the load.
// `db` must be open.
quint64 targetRows(SafeSqlDatabase* db)
{
    quint64 rows = 0;
    for (const QString& table : resultTables)
        rows += sql::count(table, db);
    return rows;
}

/// One upload as the controller runs it: in a thread of its own, the local database opened.
int upload(bool useFile, const QString& dir)
{
    if (!SafeSqlDatabase::_main_db->openLocal())
        return 1;
    // The target is created anew, and its connection closed, before the clock starts, so creating
    // the schema is not part of the time, just as in mariadbBaseline().
    if (!useFile) {
        SafeSqlDatabase kit(QStringLiteral("kitSchema"));
        if (!testdb::freshKitDatabase() || !kit.openRemote(QStringLiteral("127.0.0.1"))
            || !configfixture::createKitSchema(&kit))
            return 1;
        kit.close();
    }
    Settings settings;
    Uploader uploader(&settings);
    QThread thread;
    uploader.setUseFile(useFile);
    uploader.setFileName(QUrl::fromLocalFile(dir).toString());
    uploader.moveToThread(&thread);
    QStringList errors;
    // With `settings` as context the lambda runs in the main thread, queued, so `errors` is never
    // touched by two threads at once.
    QObject::connect(&uploader, &Uploader::errorHappend, &settings, [&](const QString& e) { errors << e; });
    QObject::connect(&thread, &QThread::started, &uploader, &Uploader::run);
    // Direct, because the QThread object belongs to the main thread: the worker ends its own loop
    // at once instead of waiting for the main loop to pass the call on.
    QObject::connect(&uploader, &Uploader::finished, &thread, &QThread::quit, Qt::DirectConnection);
    // Queued, so that a thread finishing before exec() is entered still ends the loop, where a
    // direct quit would be lost. Errors reported earlier are ahead in the same queue and so are
    // delivered first.
    QObject::connect(&thread, &QThread::finished, QCoreApplication::instance(), &QCoreApplication::quit,
                     Qt::QueuedConnection);
    QElapsedTimer clock;
    clock.start();
    thread.start();
    QCoreApplication::exec();
    thread.wait();
    const double seconds = clock.elapsed() / 1000.0;
    quint64 rows = 0;
    SafeSqlDatabase target(QStringLiteral("count"));
    // The name is asked for after the run, since the uploader was given just the directory.
    const bool opened = useFile ? target.openFile(QUrl(uploader.dataFileName()).toLocalFile(),
                                                  SafeSqlDatabase::ExistingReadOnly)
                                : target.openRemote(QStringLiteral("127.0.0.1"));
    if (opened)
        rows = targetRows(&target);
    target.close();
    // The rows leave the server's buffer pool to the laptop's tables, which the next phases read.
    if (!useFile)
        testdb::adminExec(QStringLiteral("DROP DATABASE talvomera_kit"));
    // RUSAGE_SELF covers the upload because it ran as a thread of this process.
    out << "seconds=" << seconds << "\nrows=" << rows << "\npeak_kb=" << bench::peakKilobytes(RUSAGE_SELF)
        << "\nerrors=" << errors.join(QStringLiteral("; ")) << "\n";
    return errors.isEmpty() && opened ? 0 : 1;
}

int mariadbBaseline(const QString& dir)
{
    const QString database = QStringLiteral("talvomera_baseline");
    // The schema is loaded before the clock starts, so the time covers kit.sql alone.
    if (!testdb::recreateDatabase(database) || !mariadb(dir, database, kitSchema))
        return 1;
    QElapsedTimer clock;
    clock.start();
    const bool ran = mariadb(dir, database, QDir(dir).filePath(QStringLiteral("kit.sql")));
    const double seconds = clock.elapsed() / 1000.0;
    quint64 rows = 0;
    for (const QString& table : resultTables)
        rows += testdb::adminValue(QStringLiteral("SELECT COUNT(*) FROM %1.%2").arg(database, table)).toULongLong();
    // RUSAGE_CHILDREN counts children that have ended and been waited for, which runWithInput()
    // has done by now.
    out << "seconds=" << seconds << "\nrows=" << rows << "\npeak_kb=" << bench::peakKilobytes(RUSAGE_CHILDREN) << "\n";
    testdb::adminExec(QStringLiteral("DROP DATABASE ") + database);
    return ran ? 0 : 1;
}

int sqliteBaseline(const QString& dir)
{
    const QString path = QDir(dir).filePath(QStringLiteral("baseline.tvd"));
    // An earlier round leaves its file behind, and loading into it would meet tables that exist
    // already.
    QFile::remove(path);
    QElapsedTimer clock;
    clock.start();
    // file.sql begins with the schema, so creating the tables is part of this time.
    const bool ran = runWithInput(QStringLiteral("sqlite3"), {path}, QDir(dir).filePath(QStringLiteral("file.sql")));
    const double seconds = clock.elapsed() / 1000.0;
    quint64 rows = 0;
    SafeSqlDatabase file(QStringLiteral("count"));
    if (file.openFile(path, SafeSqlDatabase::ExistingReadOnly))
        rows = targetRows(&file);
    file.close();
    out << "seconds=" << seconds << "\nrows=" << rows << "\npeak_kb=" << bench::peakKilobytes(RUSAGE_CHILDREN) << "\n";
    return ran ? 0 : 1;
}

int all(double scale)
{
    QTemporaryDir dir;
    const QMap<QString, QString> prepared = bench::runPhase({QStringLiteral("prepare"), dir.path(), QString::number(scale)});
    if (prepared.value(QStringLiteral("exit")) != QLatin1String("0")) {
        out << "preparation failed\n";
        return 1;
    }
    // Each phase runs `rounds` times, interleaved, and its fastest round counts: the machine's
    // other work slows single rounds, not the fastest of several.
    QMap<QString, QString> mariadbBase;
    QMap<QString, QString> net;
    QMap<QString, QString> sqliteBase;
    QMap<QString, QString> file;
    for (int round = 0; round < rounds; ++round) {
        bench::keepFastest(mariadbBase, bench::runPhase({QStringLiteral("mariadb"), dir.path()}));
        bench::keepFastest(net, bench::runPhase({QStringLiteral("net")}));
        bench::keepFastest(sqliteBase, bench::runPhase({QStringLiteral("sqlite3"), dir.path()}));
        bench::keepFastest(file, bench::runPhase({QStringLiteral("file"), dir.path()}));
    }

    out << "scale " << scale << ", local rows: " << prepared.value(QStringLiteral("rows")) << ", fastest of " << rounds
        << " rounds\n";
    out << bench::tableHeader(QStringLiteral("target"));
    const auto line = [&](const QString& name, const QMap<QString, QString>& values,
                          const QMap<QString, QString>& base) {
        out << bench::tableRow(name, values, base.value(QStringLiteral("seconds")).toDouble());
    };
    line(QStringLiteral("talvomera_kit (upload)"), net, mariadbBase);
    line(QStringLiteral("mariadb < kit.sql"), mariadbBase, mariadbBase);
    line(QStringLiteral("data file (upload)"), file, sqliteBase);
    line(QStringLiteral("sqlite3 < file.sql"), sqliteBase, sqliteBase);
    out << "seconds: wall time of the whole upload or load; "
           "peak: the process's resident peak (baselines: the client's)\n";
    return 0;
}

} // namespace

// Anything that is not a phase name is taken as the scale, with 1 when there is no argument.
int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    const QString mode = arguments.value(0);
    int result = 2;
    if (mode == QLatin1String("prepare"))
        result = prepare(arguments.value(1), arguments.value(2).toDouble());
    else if (mode == QLatin1String("net"))
        result = upload(false, QString());
    else if (mode == QLatin1String("file"))
        result = upload(true, arguments.value(1));
    else if (mode == QLatin1String("mariadb"))
        result = mariadbBaseline(arguments.value(1));
    else if (mode == QLatin1String("sqlite3"))
        result = sqliteBaseline(arguments.value(1));
    else
        result = all(mode.isEmpty() ? 1.0 : mode.toDouble());
    out.flush();
    return result;
}
