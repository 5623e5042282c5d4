// The database dump from the controller: a stand-in mysqldump that writes down how it was called,
// and the real mysqldump against the private MariaDB server.
#include "app/app.h"
#include "app/dumpworker.h"
#include "config/configuration.h"
#include "database/sql.h"
#include "support/testdatabase.h"

#include <QDir>
#include <QSignalSpy>
#include <QSqlDriver>
#include <QSqlField>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Readable and writable by its owner, by nobody else.
bool isPrivate(const QString& path)
{
    // The owner's execute bit is in neither mask and so does not matter: 0600 and 0700 both pass,
    // 0640 fails on the group bit, and 0400 fails because the owner cannot write.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                            | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    const QFileDevice::Permissions permissions = QFile::permissions(path);
    return (permissions & ownerOnly) == ownerOnly && !(permissions & others);
}

// A file that cannot be opened reads as an empty string, so callers cannot tell a missing file
// from an empty one here.
QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// False when the file cannot be opened or when fewer bytes than given were accepted. Earlier
// content is dropped.
bool writeText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

// Writes down its arguments, environment and option file (with its mode), then acts as the file
// "mode" beside it says.
const QByteArray standIn = R"(#!/bin/sh
dir=$(dirname "$0")
printf '%s\n' "$@" > "$dir/arguments"
env > "$dir/environment"
options=${1#--defaults-extra-file=}
cp "$options" "$dir/options"
stat -c %a "$options" > "$dir/options-mode"
case $(cat "$dir/mode") in
ok) echo "-- dump of $3"; exit 0 ;;
fail) echo "-- partial"; echo "mysqldump: Got error: 1045: Access denied" >&2; exit 2 ;;
crash) echo "-- partial"; kill -KILL $$ ;;
esac
)";

/// What one dump showed: the status lines, the error band and the uploading states.
struct Outcome
{
    // The first argument of each signal, in the order the signals came.
    QStringList notified;
    QStringList errors;
    // {true, false} for a dump that started and ended, {false} for one that failed before its
    // program ran, and empty for a cancelled one.
    QList<bool> states;
};

} // namespace

class TestDump : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void proposedNameGivesPrivateDump();
    void sqlNameDoublesExtensionAndReplacesFile();
    void failuresAreReported_data();
    void failuresAreReported();
    void unwritableFileIsNamed_data();
    void unwritableFileIsNamed();
    void cancelStartsNothing();
    void realDumpOfLocalDatabase();
    void realDumpOfStoppedServer();
    void optionFileCarriesAnyPassword();

private:
    Outcome dump(const QString& choice);
    // The script looks for "mode" and leaves its records in its own folder, so script, mode and
    // records must all be addressed through here.
    QString tool(const QString& name) const { return m_tools.filePath(name); }

    QTemporaryDir m_tools;
    // Serves as HOME for the whole run, so the file names the App proposes land here and not in
    // the real home folder.
    QTemporaryDir m_home;
    // What the App sent with its latest request for a file, stored by dump() for the tests to
    // check.
    QString m_caption;
    QString m_proposed;
    QString m_filter;
};

// The database and HOME are prepared before the App is created, so it cannot pick up older values
// of either.
void TestDump::initTestCase()
{
    QVERIFY(testdb::freshInstalledDatabase());
    qputenv("HOME", m_home.path().toUtf8());
    QVERIFY(writeText(tool(QStringLiteral("mysqldump")), standIn));
    QVERIFY(QFile::setPermissions(tool(QStringLiteral("mysqldump")), ownerOnly | QFileDevice::ExeOwner));
    App::create(nullptr, QStringLiteral("v1.1.1"), nullptr);
    // The other tests use m_app without checking it, so a failed creation has to stop the run
    // here.
    QVERIFY(App::m_app);
}

void TestDump::cleanupTestCase()
{
    App::destroy();
}

// Runs before every test and every data row. It undoes a changed tool path and a changed mode, so
// the order of the tests does not matter.
void TestDump::init()
{
    ExternalTools& tools = App::m_app->externalTools();
    tools.mysqldump = tool(QStringLiteral("mysqldump"));
    m_caption.clear();
    m_proposed.clear();
    for (const char* record : {"arguments", "environment", "options", "options-mode"})
        QFile::remove(tool(QLatin1String(record)));
    QVERIFY(writeText(tool(QStringLiteral("mode")), "ok"));
}

// Plays the part of the upload page for one dump. The choice "proposed" stands for the name the
// App has just offered, an empty choice for a cancelled dialog, and anything else is passed on as
// the chosen path.
Outcome TestDump::dump(const QString& choice)
{
    App* app = App::m_app;
    // The spies are connected before the upload begins, because signals sent during the call
    // itself would otherwise be lost.
    QSignalSpy requests(app, &App::dumpFileRequested);
    QSignalSpy notified(app, &App::notified);
    QSignalSpy errors(app, &App::errorHappend);
    QSignalSpy states(app, &App::dumpUploadingStateChanged);
    app->uploadDumpFile();
    // The upload page's dialog opens on the request and answers with the chosen file.
    if (requests.count() != 1)
        qWarning("The dump asked %d times for its file.", int(requests.count()));
    // at(0) on an empty spy is invalid, so a missing request leaves the fields as init() cleared
    // them and the calling test fails on its comparisons.
    if (!requests.isEmpty()) {
        m_caption = requests.at(0).at(0).toString();
        m_proposed = requests.at(0).at(1).toString();
        m_filter = requests.at(0).at(2).toString();
    }
    app->saveDumpFile(choice == QLatin1String("proposed") ? m_proposed : choice);
    Outcome outcome;
    // The last state is what counts, since a started dump first reports true. A cancelled dump
    // reports no state, so waiting for one would use up the full minute. Problems are only warned
    // about because the QVERIFY macros return without a value and cannot be used in a function
    // that returns an Outcome.
    if (!choice.isEmpty() && !QTest::qWaitFor([&] { return !states.isEmpty() && !states.last().at(0).toBool(); }, 60000))
        qWarning("The dump did not end.");
    for (const QList<QVariant>& line : notified)
        outcome.notified << line.at(0).toString();
    for (const QList<QVariant>& error : errors)
        outcome.errors << error.at(0).toString();
    for (const QList<QVariant>& state : states)
        outcome.states << state.at(0).toBool();
    return outcome;
}

void TestDump::proposedNameGivesPrivateDump()
{
    // The proposed name holds the time to the minute, and the minute may change during the dump.
    // If this reads 09:59 and the App builds the name at 10:00, the first comparison fails and the
    // second, with the later time, matches.
    const QDateTime before = QDateTime::currentDateTime();
    const Outcome outcome = dump(QStringLiteral("proposed"));

    QCOMPARE(m_caption, QStringLiteral("Save Dump File"));
    QCOMPARE(m_filter, QStringLiteral("SQL files (*.sql)"));
    QVERIFY2(m_proposed == m_home.filePath("dump_talvomera-laptop_" + before.toString("yyyy.MM.dd_hh.mm"))
                 || m_proposed
                        == m_home.filePath("dump_talvomera-laptop_"
                                           + QDateTime::currentDateTime().toString("yyyy.MM.dd_hh.mm")),
             qPrintable(m_proposed));
    // The App adds the extension itself; the proposed name comes without it.
    const QString output = m_proposed + QStringLiteral(".sql");
    QCOMPARE(outcome.notified, (QStringList{"Uploading dump started. File will be saved: " + output,
                                            "Uploading dump finished."}));
    QCOMPARE(outcome.states, (QList<bool>{true, false}));
    QVERIFY(outcome.errors.isEmpty());
    QCOMPARE(readText(output), QStringLiteral("-- dump of talvomera_laptop\n"));
    QVERIFY(isPrivate(output));

    // The password reaches mysqldump only through its option file, which is private and removed.
    const QStringList arguments = readText(tool(QStringLiteral("arguments"))).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(arguments.size(), 3);
    QVERIFY(arguments.at(0).startsWith(QStringLiteral("--defaults-extra-file=")));
    QCOMPARE(arguments.mid(1), (QStringList{"-ustrelvanix", "talvomera_laptop"}));
    const QString options = readText(tool(QStringLiteral("options")));
    // The password is compared as it stands, which fits only one that needs no escaping;
    // optionFileCarriesAnyPassword covers the others.
    QVERIFY2(options.startsWith("[client]\npassword=\"" + key::db_password() + "\"\n"), qPrintable(options));
    QVERIFY(options.contains("socket=\"" + Configuration::localSocket() + "\"\n"));
    QCOMPARE(readText(tool(QStringLiteral("options-mode"))), QStringLiteral("600\n"));
    // Cutting off the option's name leaves the path of the option file.
    QVERIFY(!QFile::exists(arguments.at(0).mid(int(qstrlen("--defaults-extra-file=")))));
    QVERIFY(!arguments.join(' ').contains(key::db_password()));
    QVERIFY(!readText(tool(QStringLiteral("environment"))).contains(key::db_password()));
}

void TestDump::sqlNameDoublesExtensionAndReplacesFile()
{
    QTemporaryDir folder;
    const QString chosen = folder.filePath(QStringLiteral("mine.sql"));
    // The extension is added even to a name that already has it: mine.sql becomes mine.sql.sql.
    const QString output = chosen + QStringLiteral(".sql");
    // The old text has 41 bytes and the new dump 28, so overwriting without truncating would leave
    // a tail that the comparison finds.
    QVERIFY(writeText(output, "an earlier dump, longer than the new one\n"));
    // Mode 0644: a dump that kept the old file's permissions would fail isPrivate.
    QVERIFY(QFile::setPermissions(output, ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    // Someone opened the earlier file while it was readable to all.
    QFile earlier(output);
    // The open handle stays with the old file even when its name is given to a new one. Nothing is
    // read until after the dump, so a rewrite in place would show up.
    QVERIFY(earlier.open(QIODevice::ReadOnly));

    const Outcome outcome = dump(chosen);
    QCOMPARE(outcome.notified.value(0), "Uploading dump started. File will be saved: " + output);
    QCOMPARE(readText(output), QStringLiteral("-- dump of talvomera_laptop\n"));
    QVERIFY(isPrivate(output));
    // The dump went into a new file: the open earlier one never shows it.
    QCOMPARE(earlier.readAll(), QByteArray("an earlier dump, longer than the new one\n"));
}

void TestDump::failuresAreReported_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("missingProgram");
    QTest::addColumn<QStringList>("notified");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QList<bool>>("states");

    // The real paths are known only inside the test, which fills in <output> and <program>.
    const QString started = QStringLiteral("Uploading dump started. File will be saved: <output>");
    // A non-zero exit is reported as a status line with the code and the program's error output,
    // not as an error. The partial dump on standard output is not part of the message.
    QTest::newRow("non-zero exit code") << "fail" << false
                                        << QStringList{started, "Process exit code: 2, mysqldump: Got error: 1045: Access denied\n"}
                                        << QString() << QList<bool>{true, false};
    QTest::newRow("killed") << "crash" << false << QStringList{started}
                            << QStringLiteral("Uploading dump failed: <program> did not exit normally.") << QList<bool>{true, false};
    // The mode has no effect here, as no program runs. There is no start message, and the only
    // state is the closing false.
    QTest::newRow("missing program") << "ok" << true << QStringList{}
                                     << QStringLiteral("Uploading dump failed: <program> could not be started.")
                                     << QList<bool>{false};
}

void TestDump::failuresAreReported()
{
    QFETCH(QString, mode);
    QFETCH(bool, missingProgram);
    QFETCH(QStringList, notified);
    QFETCH(QString, error);
    QFETCH(QList<bool>, states);

    QVERIFY(writeText(tool(QStringLiteral("mode")), mode.toUtf8()));
    const QString program = missingProgram ? tool(QStringLiteral("missing-mysqldump")) : tool(QStringLiteral("mysqldump"));
    App::m_app->externalTools().mysqldump = program;
    QTemporaryDir folder;
    const QString output = folder.filePath(QStringLiteral("dump.sql"));
    const Outcome outcome = dump(folder.filePath(QStringLiteral("dump")));

    notified.replaceInStrings(QStringLiteral("<output>"), output);
    QCOMPARE(outcome.notified, notified);
    // An empty error in the data row means that no error signal may come at all, not one with an
    // empty text.
    QCOMPARE(outcome.errors, error.isEmpty() ? QStringList{} : QStringList{QString(error).replace("<program>", program)});
    QCOMPARE(outcome.states, states);
}

void TestDump::unwritableFileIsNamed_data()
{
    QTest::addColumn<bool>("optionFile");
    QTest::addColumn<QString>("error");
    QTest::newRow("option file") << true << "Uploading dump failed: the option file for <program> cannot be written.";
    QTest::newRow("output file") << false << "Uploading dump failed: the file <output> cannot be written.";
}

void TestDump::unwritableFileIsNamed()
{
    QFETCH(bool, optionFile);
    QFETCH(QString, error);
    QTemporaryDir folder;
    // Kept apart from the value, because qgetenv returns an empty array for an unset variable as
    // well as for an empty one.
    const bool temporarySet = qEnvironmentVariableIsSet("TMPDIR");
    const QByteArray temporary = qgetenv("TMPDIR");
    // The temporary folder for the option file is a file, or the output's folder is missing.
    if (optionFile) {
        QVERIFY(writeText(folder.filePath(QStringLiteral("not-a-folder")), "x"));
        // No file can be created beneath a plain file, so the option file fails while the output
        // folder stays usable.
        qputenv("TMPDIR", folder.filePath(QStringLiteral("not-a-folder")).toUtf8());
    }
    const QString chosen = optionFile ? folder.filePath(QStringLiteral("dump"))
                                      : folder.filePath(QStringLiteral("missing/dump"));
    // TMPDIR is restored right after this call and before the checks, since a failing check leaves
    // the function at once and would pass the broken setting on to later tests.
    const Outcome outcome = dump(chosen);
    if (temporarySet)
        qputenv("TMPDIR", temporary);
    else
        qunsetenv("TMPDIR");

    error.replace(QStringLiteral("<program>"), tool(QStringLiteral("mysqldump")))
        .replace(QStringLiteral("<output>"), chosen + QStringLiteral(".sql"));
    QCOMPARE(outcome.errors, QStringList{error});
    QVERIFY(outcome.notified.isEmpty());
    QCOMPARE(outcome.states, QList<bool>{false});
    // Neither failure may get as far as running the program.
    QVERIFY(!QFile::exists(tool(QStringLiteral("arguments"))));
    QVERIFY(!QFile::exists(chosen + QStringLiteral(".sql")));
}

void TestDump::cancelStartsNothing()
{
    // Counted beforehand because dumps saved under a proposed name by other tests stay in this
    // folder.
    const int dumps = QDir(m_home.path()).entryList({QStringLiteral("*.sql")}, QDir::Files).size();
    const Outcome outcome = dump(QString());
    // The outcome is already collected. The pause gives a wrongly started dump time to leave its
    // traces for the file checks below.
    QTest::qWait(300);
    QCOMPARE(m_caption, QStringLiteral("Save Dump File"));
    QVERIFY(outcome.notified.isEmpty() && outcome.errors.isEmpty() && outcome.states.isEmpty());
    QVERIFY(!QFile::exists(tool(QStringLiteral("arguments"))));
    QCOMPARE(QDir(m_home.path()).entryList({QStringLiteral("*.sql")}, QDir::Files).size(), dumps);
}

void TestDump::realDumpOfLocalDatabase()
{
    App::m_app->externalTools().mysqldump = QStringLiteral("mysqldump");
    QTemporaryDir folder;
    const Outcome outcome = dump(folder.filePath(QStringLiteral("real")));
    QCOMPARE(outcome.notified.value(1), QStringLiteral("Uploading dump finished."));
    const QString dumped = readText(folder.filePath(QStringLiteral("real.sql")));
    QVERIFY(dumped.contains(QStringLiteral("CREATE TABLE `logs`")));
    // mysqldump writes INSERT lines only for tables with rows, so this shows that data was dumped
    // and not just the structure.
    QVERIFY(dumped.contains(QStringLiteral("INSERT INTO `users` VALUES")));
}

void TestDump::realDumpOfStoppedServer()
{
    // The local server's socket leads nowhere: mysqldump cannot connect.
    QString configuration = readText(Configuration::path());
    // Only a socket line that follows another line matches. The pattern consumes the line break
    // before it, so the replacement puts it back; all other settings stay as they are.
    configuration.replace(QRegularExpression(QStringLiteral("\nsocket=[^\n]*")),
                          QStringLiteral("\nsocket=") + m_home.filePath(QStringLiteral("no.sock")));
    const QByteArray generated = qgetenv("TALVOMERA_LAPTOP_CONFIG");
    const QString path = m_tools.filePath(QStringLiteral("stopped.conf"));
    QVERIFY(writeText(path, configuration.toUtf8()));
    qputenv("TALVOMERA_LAPTOP_CONFIG", path.toUtf8());
    // The changed variable alone is not relied on: the configuration is reloaded after each
    // switch, here and when going back.
    Configuration::reload();

    App::m_app->externalTools().mysqldump = QStringLiteral("mysqldump");
    QTemporaryDir folder;
    const Outcome outcome = dump(folder.filePath(QStringLiteral("stopped")));
    // Restored before the checks, so that a failure does not leave later tests with the dead
    // socket.
    qputenv("TALVOMERA_LAPTOP_CONFIG", generated);
    Configuration::reload();

    QCOMPARE(outcome.notified.size(), 2);
    // 2002 is the client's error for a local server it cannot reach. Only the start is compared,
    // as the rest of the message depends on the system.
    QVERIFY2(outcome.notified.at(1).startsWith(QStringLiteral("Process exit code: 2, mysqldump: Got error: 2002")),
             qPrintable(outcome.notified.at(1)));
    QCOMPARE(outcome.states, (QList<bool>{true, false}));
}

void TestDump::optionFileCarriesAnyPassword()
{
    // Quotes, a backslash before a letter the option file reads as an escape, a comment sign and
    // blanks all survive the option file.
    const QString password = QStringLiteral(" pa\"ss\\sw'o#rd; x ");
    QSqlField field(QString(), QVariant::String);
    field.setValue(password);
    // The driver quotes and escapes the password as an SQL literal; pasted in raw, its single
    // quote would end the string early.
    const QString literal = testdb::admin().driver()->formatValue(field);
    // Clears an account left by an interrupted run, which would make CREATE USER fail.
    QVERIFY(testdb::adminExec(QStringLiteral("DROP USER IF EXISTS 'dumpprobe'@'localhost'")));
    QVERIFY(testdb::adminExec(QStringLiteral("CREATE USER 'dumpprobe'@'localhost' IDENTIFIED BY %1").arg(literal)));
    // What mysqldump needs by default: reading rows, locking the tables and reading the
    // definitions of views and triggers.
    QVERIFY(testdb::adminExec(
        QStringLiteral("GRANT SELECT, LOCK TABLES, SHOW VIEW, TRIGGER ON talvomera_laptop.* TO 'dumpprobe'@'localhost'")));

    QTemporaryDir folder;
    // The worker is used directly, as this is the way to give it an account and password of the
    // test's own.
    DumpWorker worker(QStringLiteral("mysqldump"), QStringLiteral("dumpprobe"), password);
    QSignalSpy finished(&worker, &DumpWorker::loadingFinished);
    QSignalSpy refused(&worker, &DumpWorker::processExiteCodeNotNormal);
    // The checks below follow without waiting for events, so they count on this call returning
    // only when the dump has ended.
    worker.uploadDumpToFile(folder.filePath(QStringLiteral("probe")));
    // Dropped before the checks, so a failed one does not leave the account on the server.
    QVERIFY(testdb::adminExec(QStringLiteral("DROP USER 'dumpprobe'@'localhost'")));
    // value() gives an empty result when no signal came, where at() would be invalid.
    QVERIFY2(refused.isEmpty(), qPrintable(refused.value(0).value(1).toString()));
    QCOMPARE(finished.count(), 1);
    QVERIFY(readText(folder.filePath(QStringLiteral("probe.sql"))).contains(QStringLiteral("CREATE TABLE `users`")));
}

// Supplies main() with the application object that waiting for signals relies on. The moc file is
// included below because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestDump)
#include "tst_dump.moc"
