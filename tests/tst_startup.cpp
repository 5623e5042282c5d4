// Command line, version numbers, the file argument and the controller's start-up checks.
#include "app/app.h"
#include "app/commandparser.h"
#include "app/fileargument.h"
#include "config/configuration.h"
#include "database/safesqldatabase.h"
#include "database/version.h"
#include "support/testdatabase.h"

#include <QSignalSpy>
#include <QUrl>
#include <QtTest>

#include <vector>

// Puts the command-line parser, the version value, the file argument and App::initialize() through
// one Qt Test class, where a slot ending in _data supplies the rows for the slot of the same name.
// The parser, version and file tests work on plain values. Each start-up test builds an App of its
// own, spies on errorHappend before calling initialize(), and compares the texts in the order they
// came. These tests share the test database, the loaded configuration and the USER variable, so
// they install a fresh database where they need one and set USER back to "tester" after acting as
// root.
class StartupTest : public QObject
{
    Q_OBJECT
private slots:
    // A sudo of the one running the tests must not count as the program's own.
    void initTestCase() { qunsetenv("SUDO_USER"); }
    void commandParser_data();
    void commandParser();
    void version_data();
    void version();
    void versionEquality();
    void fileArgument_data();
    void fileArgument();
    void relativeFileBecomesAbsoluteUrl();
    void initializeChecksDatabaseVersion_data();
    void initializeChecksDatabaseVersion();
    // Qt Test runs the slots in the order declared here, and this one leaves no database behind.
    // Later tests that need one install it again.
    void initializeWithoutDatabase();
    void initializeAsRootStopsAfterPreparing();
    void userOutsideTheGroupIsToldTheFix();
    void preparationExitCode_data();
    void preparationExitCode();
};

// A row holds a whole argv, program name included, and says which of the three options must be
// found in it.
void StartupTest::commandParser_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("prepare");
    QTest::addColumn<bool>("reset");
    QTest::addColumn<bool>("mouse");
    QTest::newRow("nothing") << QStringList{"talvomera-laptop"} << false << false << false;
    QTest::newRow("prepare") << QStringList{"talvomera-laptop", "-prepare-db"} << true << false << false;
    // Options are matched whatever their case, and two can be given at once.
    QTest::newRow("capitals") << QStringList{"talvomera-laptop", "-PREPARE-Db", "--Mouse-Enable"} << true << false
                              << true;
    // A file name in front of the option does not hide it: the position plays no part.
    QTest::newRow("short mouse anywhere") << QStringList{"talvomera-laptop", "x.tvc", "-m"} << false << false << true;
    QTest::newRow("reset") << QStringList{"talvomera-laptop", "-reset-restorer-password"} << false << true << false;
    // In turn a shortened name, a short form with two dashes, a long form with one dash and a name
    // with none. Matching must be exact, so all three flags stay false.
    QTest::newRow("near misses") << QStringList{"talvomera-laptop", "-prepare", "--m", "-mouse-enable", "prepare-db"}
                                 << false << false << false;
    // The search begins at argv[0], so an option standing in the program name's place is found.
    // The row also shows that the short form ignores case.
    QTest::newRow("program name counts") << QStringList{"-M"} << false << false << true;
}

void StartupTest::commandParser()
{
    QFETCH(QStringList, arguments);
    // argv will hold raw pointers into these byte arrays, so storage must stay alive and unchanged
    // while argv is in use. It is filled in a loop of its own, before the first pointer is taken.
    std::vector<QByteArray> storage;
    std::vector<char*> argv;
    for (const QString& a : arguments)
        storage.push_back(a.toUtf8());
    for (QByteArray& b : storage)
        argv.push_back(b.data());
    CommandParser parser(int(argv.size()), argv.data());
    QTEST(parser.exist(CommandParser::PREPARE_DB), "prepare");
    QTEST(parser.exist(CommandParser::RESET_RESTORER_PASSWORD), "reset");
    QTEST(parser.exist(CommandParser::MOUSE_ENABLE), "mouse");

    // A null entry within the count must be survived. Parsing again must also forget the earlier
    // result: in the rows with the mouse option, exist() was true until this call.
    char* none[] = {nullptr};
    parser.parse(1, none);
    QVERIFY(!parser.exist(CommandParser::MOUSE_ENABLE));
}

// "parts" holds the numbers read from the text, and "shown" the text built back from those
// numbers, so it can differ from the input.
void StartupTest::version_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVector<quint32>>("parts");
    QTest::addColumn<QString>("shown");
    QTest::newRow("1.6") << "1.6" << QVector<quint32>{1, 6} << "1.6";
    // An empty text has no parts at all, rather than a single 0.
    QTest::newRow("empty") << "" << QVector<quint32>{} << "";
    // A part that is not a number counts as 0 but keeps its place.
    QTest::newRow("2.x") << "2.x" << QVector<quint32>{2, 0} << "2.0";
    // One stray letter spoils the whole part: "6a" gives 0, not 6.
    QTest::newRow("1.6a") << "1.6a" << QVector<quint32>{1, 0} << "1.0";
    // The empty piece between the two dots is dropped instead of becoming a 0 in the middle.
    QTest::newRow("double dot") << "1..6" << QVector<quint32>{1, 6} << "1.6";
    // Leading zeros are lost in the number, while a last part of 0 stays a part.
    QTest::newRow("leading zero") << "01.06.0" << QVector<quint32>{1, 6, 0} << "1.6.0";
    // 4294967296 is one more than the greatest quint32, so the part becomes 0 instead of failing
    // the whole text. The next part is still read as 1.
    QTest::newRow("too large") << "4294967296.1" << QVector<quint32>{0, 1} << "0.1";
}

void StartupTest::version()
{
    QFETCH(QString, text);
    const Version v(text);
    QTEST(v.parts(), "parts");
    QTEST(v.toString(), "shown");
}

void StartupTest::versionEquality()
{
    QVERIFY(Version("1.6") == Version("1.6"));
    // The number of parts counts in a comparison: {1, 6} and {1, 6, 0} differ. The "longer" row of
    // the database check relies on the same strictness.
    QVERIFY(Version("1.6") != Version("1.6.0"));
    QVERIFY(Version("0.0") != Version("1.6"));
    Version copy("1.5");
    copy = Version("1.6");
    QVERIFY(copy == Version("1.6"));
}

void StartupTest::fileArgument_data()
{
    QTest::addColumn<QStringList>("arguments");
    // The kind travels through the table as an int, so the enum needs no metatype of its own.
    QTest::addColumn<int>("kind");
    QTest::newRow("none") << QStringList{"prog"} << int(FileArgument::None);
    QTest::newRow("configuration") << QStringList{"prog", "/tmp/a.tvc"} << int(FileArgument::ConfigurationFile);
    QTest::newRow("data") << QStringList{"prog", "/tmp/b.tvd"} << int(FileArgument::DataFile);
    // Unlike the command-line options, the file ending is compared with its case.
    QTest::newRow("capitals ignored") << QStringList{"prog", "/tmp/a.TVC"} << int(FileArgument::None);
    // The file must come directly after the program name. Here "-m" has that place, so the file
    // behind it is not taken.
    QTest::newRow("only the first") << QStringList{"prog", "-m", "/tmp/a.tvc"} << int(FileArgument::None);
    QTest::newRow("other") << QStringList{"prog", "notes.txt"} << int(FileArgument::None);
}

void StartupTest::fileArgument()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, kind);
    QCOMPARE(int(FileArgument::fromArguments(arguments).kind), kind);
}

void StartupTest::relativeFileBecomesAbsoluteUrl()
{
    const FileArgument file = FileArgument::fromArguments({"prog", "configs/site 1.tvc"});
    // A relative name is resolved against the current folder. The space stays a space in the URL
    // text and does not turn into %20.
    QCOMPARE(file.fileUrl(), QStringLiteral("file://") + QDir::currentPath() + QStringLiteral("/configs/site 1.tvc"));
    QCOMPARE(file.fileName(), QStringLiteral("site 1.tvc"));
    QCOMPARE(FileArgument::fromArguments({"prog", "/data/x.tvc"}).fileUrl(), QStringLiteral("file:///data/x.tvc"));
    // A "#" or "?" in the name would otherwise end the path part of the URL.
    const QString path = QStringLiteral("/data/site #2?%3 Минск.tvc");
    // The URL is read back through QUrl instead of being compared as text, so the test fixes what
    // must survive and not how it is escaped. "%3 " is a useful case because it looks like the
    // start of a percent escape.
    QCOMPARE(QUrl(FileArgument::fromArguments({"prog", path}).fileUrl()).toLocalFile(), path);
}

// "stored" is the DATABASE_VERSION value found at the start, and a null string stands for a
// missing row. The errors are listed in English and in the order they are expected.
void StartupTest::initializeChecksDatabaseVersion_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("errors");
    QTest::newRow("accepted") << "1.6" << QStringList{};
    // An older version that can be brought up to date raises no error.
    QTest::newRow("upgraded from 1.5") << "1.5" << QStringList{};
    QTest::newRow("newer") << "2.0" << QStringList{"Current databse version is incompatible."};
    // 1.6.0 is refused although it differs from 1.6 by a zero part alone.
    QTest::newRow("longer") << "1.6.0" << QStringList{"Current databse version is incompatible."};
    // QString() is null, not merely empty, which is what the test looks at to delete the row. The
    // missing setting is reported first, and the version check then fails as well.
    QTest::newRow("no row") << QString()
                            << QStringList{"DATABASE_VERSION setting isn't exist.",
                                           "Current databse version is incompatible."};
}

void StartupTest::initializeChecksDatabaseVersion()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, errors);
    QVERIFY(testdb::freshInstalledDatabase());
    if (stored.isNull())
        QVERIFY(testdb::adminExec("DELETE FROM talvomera_laptop.settings WHERE name='DATABASE_VERSION'"));
    else
        QVERIFY(testdb::adminExec(
            QStringLiteral("UPDATE talvomera_laptop.settings SET value='%1' WHERE name='DATABASE_VERSION'").arg(stored)));

    // The App is made after the stored version was changed, and the spies are attached before
    // initialize(), because the signals come during that call.
    App app(nullptr, QStringLiteral("v1.1.1"), nullptr);
    QSignalSpy errorSpy(&app, &App::errorHappend);
    QSignalSpy lockSpy(&app, &App::lockChanged);
    app.initialize();
    // The start line is written whatever the version, in the saved language.
    const QString startLine = QCoreApplication::translate("App", "Application is run. Version: ") + "v1.1.1.";
    // The count must be exactly 1: the line is missing at 0 and written twice at 2.
    QCOMPARE(testdb::adminValue(QStringLiteral("SELECT COUNT(*) FROM talvomera_laptop.logs WHERE user=0 AND type=0 AND "
                                               "text='%1'")
                                    .arg(startLine))
                 .toInt(),
             1);
    QStringList shown;
    for (const QList<QVariant>& args : qAsConst(errorSpy))
        shown << args.at(0).toString();
    // The errors arrive in the saved language, which initialize() has applied.
    const QString missing = QStringLiteral(" setting isn't exist.");
    // The expected texts can be translated only now that the language is set. The settings error
    // is a key followed by a translated ending, so "DATABASE_VERSION" is kept as it is and just
    // the ending goes through the "Settings" context. Other texts are translated whole in "App".
    for (QString& error : errors) {
        error = error.endsWith(missing)
                    ? error.chopped(missing.size()) + QCoreApplication::translate("Settings", " setting isn't exist.")
                    : QCoreApplication::translate("App", error.toUtf8().constData());
    }
    QCOMPARE(shown, errors);
    // The database counts as prepared in the rows with a refused version too, and the lock is
    // reported once, as false, in every row.
    QVERIFY(app.databasePrepared());
    QCOMPARE(lockSpy.count(), 1);
    QCOMPARE(lockSpy.at(0).at(0).toBool(), false);
}

void StartupTest::initializeWithoutDatabase()
{
    // The shared connection is closed before the database is dropped, so the App does not start
    // with one still open. IF EXISTS lets the test run even when an earlier one left no database.
    SafeSqlDatabase::_main_db->close();
    QVERIFY(testdb::adminExec("DROP DATABASE IF EXISTS talvomera_laptop"));
    App app(nullptr, QStringLiteral("v1.1.1"), nullptr);
    QSignalSpy errorSpy(&app, &App::errorHappend);
    app.initialize();
    // One error and no more: without a database the version complaint must not follow.
    QCOMPARE(errorSpy.count(), 1);
    QCOMPARE(errorSpy.at(0).at(0).toString(), QStringLiteral("Run application with superuser rigths: sudo talvomera-laptop"));
    QVERIFY(!app.databasePrepared());
}

void StartupTest::initializeAsRootStopsAfterPreparing()
{
    QVERIFY(testdb::freshInstalledDatabase());
    // For initialize(), the USER variable decides whether this is a root start. It is set back
    // before the first comparison, because a failing QCOMPARE leaves the function at once and
    // later tests would then run as root.
    qputenv("USER", "root");
    App app(nullptr, QStringLiteral("v1.1.1"), nullptr);
    QSignalSpy errorSpy(&app, &App::errorHappend);
    app.initialize();
    qputenv("USER", "tester");
    QCOMPARE(errorSpy.count(), 2);
    QCOMPARE(errorSpy.at(0).at(0).toString(), QStringLiteral("Database updated."));
    QCOMPARE(errorSpy.at(1).at(0).toString(), QStringLiteral("Run application without superuser rigths"));
    // Being told to start again without root does not undo the preparation.
    QVERIFY(app.databasePrepared());
}

namespace {

// The error band's texts of one controller start.
QStringList initializeErrors()
{
    // The App and its spy last for this call alone, so two calls in one test cannot mix their
    // errors.
    App app(nullptr, QStringLiteral("v1.1.1"), nullptr);
    QSignalSpy errorSpy(&app, &App::errorHappend);
    app.initialize();
    QStringList shown;
    for (const QList<QVariant>& error : errorSpy)
        shown << error.at(0).toString();
    return shown;
}

} // namespace

void StartupTest::userOutsideTheGroupIsToldTheFix()
{
    // A configuration the user may not read: no database password, and sudo is not the answer.
    // (A folder in its place cannot be read as a file even by root, who runs these tests.)
    QTemporaryDir folder;
    // The former path is kept and put back before the comparison, so a failure here does not leave
    // later tests with a folder as their configuration.
    const QByteArray configuration = qgetenv("TALVOMERA_LAPTOP_CONFIG");
    qputenv("TALVOMERA_LAPTOP_CONFIG", folder.path().toUtf8());
    // Changing the variable is not enough: the configuration must be loaded again after each
    // change, here and when the path is put back.
    Configuration::reload();
    SafeSqlDatabase::_main_db->close();
    const QStringList shown = initializeErrors();
    qputenv("TALVOMERA_LAPTOP_CONFIG", configuration);
    Configuration::reload();
    // The message names the user from USER, so the variable must hold "tester" at this point.
    QCOMPARE(shown, QStringList{QStringLiteral("The user tester may not read %1. Add the user to the group talvomera: "
                                               "sudo usermod -aG talvomera tester, then log out and log in again.")
                                    .arg(folder.path())});

    // Started with sudo by a user outside the group: after preparing, how that user can start it.
    QVERIFY(testdb::freshInstalledDatabase());
    qputenv("USER", "root");
    // SUDO_USER is how a root start learns who called sudo. It must be cleared afterwards, or the
    // root rows of preparationExitCode() would get a third message.
    qputenv("SUDO_USER", "nobody");
    const QStringList shownAsRoot = initializeErrors();
    qunsetenv("SUDO_USER");
    qputenv("USER", "tester");
    QCOMPARE(shownAsRoot, (QStringList{"Database updated.", "Run application without superuser rigths",
                                 "To run it as nobody, add that user to the group talvomera once: "
                                 "sudo usermod -aG talvomera nobody, then log out and log in again."}));
}

// "damage" holds SQL statements separated by "; " that are run on a fresh database before the
// start. "errors" lists the messages in order, and these need not mean failure: a successful root
// run shows two and exits with 0.
void StartupTest::preparationExitCode_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("damage");
    QTest::addColumn<bool>("resetRestorer");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("errors");
    const QString incompatible = QStringLiteral("Current databse version is incompatible.");
    const QStringList updated{QStringLiteral("Database updated."), QStringLiteral("Run application without superuser rigths")};
    // At 1.4 without a tests table the step to 1.5 cannot run: the chain stops short.
    const QString stopsShort = QStringLiteral("DROP TABLE talvomera_laptop.tests; "
                                              "UPDATE talvomera_laptop.settings SET value='1.4' WHERE name='DATABASE_VERSION'");
    QTest::newRow("root, current") << "root" << QString() << false << 0 << updated;
    // When the chain stops short, root gets the version complaint in place of both closing
    // messages.
    QTest::newRow("root, chain stopped short") << "root" << stopsShort << false << 1 << QStringList{incompatible};
    QTest::newRow("user, current") << "tester" << QString() << false << 0 << QStringList{};
    QTest::newRow("user, chain stopped short") << "tester" << stopsShort << false << 1 << QStringList{incompatible};
    QTest::newRow("root, restorer reset") << "root" << QString() << true << 0 << updated;
    // Without the users table the reset fails, yet the messages are those of a good run. The exit
    // code of 1 is the difference.
    QTest::newRow("root, restorer reset fails") << "root" << QStringLiteral("DROP TABLE talvomera_laptop.users") << true
                                                << 1 << updated;
}

void StartupTest::preparationExitCode()
{
    QFETCH(QString, user);
    QFETCH(QString, damage);
    QFETCH(bool, resetRestorer);
    QFETCH(int, exitCode);
    QFETCH(QStringList, errors);
    QVERIFY(testdb::freshInstalledDatabase());
    // Each statement is run by itself. An empty "damage" splits into no parts, so the loop is
    // skipped and the database stays as installed.
    for (const QString& statement : damage.split(QStringLiteral("; "), Qt::SkipEmptyParts))
        QVERIFY(testdb::adminExec(statement));
    // argv wants writable char pointers, hence arrays instead of literals. The parser is declared
    // before the App that gets its address, so it is destroyed after it.
    char program[] = "talvomera-laptop";
    char prepare[] = "-prepare-db";
    char reset[] = "-reset-restorer-password";
    char* argv[] = {program, resetRestorer ? reset : prepare};
    CommandParser parser(2, argv);
    qputenv("USER", user.toUtf8());
    App app(nullptr, QStringLiteral("v1.1.1"), &parser);
    QSignalSpy errorSpy(&app, &App::errorHappend);
    app.initialize();
    qputenv("USER", "tester");
    QStringList shown;
    for (const QList<QVariant>& args : qAsConst(errorSpy))
        shown << args.at(0).toString();
    // A user's run applies the saved language before it checks the version.
    if (user != QLatin1String("root")) {
        for (QString& error : errors)
            error = QCoreApplication::translate("App", error.toUtf8().constData());
    }
    QCOMPARE(shown, errors);
    // The exit code is read after initialize(), which does the preparing.
    QCOMPARE(app.preparationExitCode(), exitCode);
}

// Supplies main(), which creates the application object and runs the slots. The include below it
// is needed because a class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
