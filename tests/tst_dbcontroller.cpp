// The start-up database sequence on the private server: installation as root, rights repair,
// table names, the restorer account and the migration chain.
#include "app/commandparser.h"
#include "config/configuration.h"
#include "database/dbcontroller.h"
#include "database/safesqldatabase.h"
#include "database/sql.h"
#include "support/testdatabase.h"

#include <QSqlError>
#include <QtTest>

namespace {

// Passed to recreateDatabase and hasColumn, while the SQL literals in the tests spell the same
// schema name out; a change here has to be made there too.
const char* const local = "talvomera_laptop";

// Changes the USER variable of this process, not the account it runs under. The value stays until
// the next call, so init and cleanup set it back to "tester".
void runAs(const char* user)
{
    qputenv("USER", user);
}

// Reads the row through the admin helper instead of asking the controller, so a version that was
// merely held in memory and not written is noticed.
QString storedVersion()
{
    return testdb::adminValue("SELECT value FROM talvomera_laptop.settings WHERE name='DATABASE_VERSION'").toString();
}

int count(const QString& text)
{
    return testdb::adminValue(text).toInt();
}

/// Collects what the code under test writes to the diagnostic output.
class DiagnosticOutput
{
public:
    // A Qt message handler is a plain function, so the lines are static and shared by all objects
    // of this class. They are cleared before the handler goes in, so a second data row does not
    // see the messages of the first.
    DiagnosticOutput()
    {
        s_lines.clear();
        m_previous = qInstallMessageHandler(&DiagnosticOutput::collect);
    }
    ~DiagnosticOutput() { qInstallMessageHandler(m_previous); }
    static QStringList lines() { return s_lines; }

private:
    // Messages are not passed on to the previous handler and so are missing from the test log
    // while an object lives. That is why installsAsRoot prints the collected lines when its check
    // fails.
    static void collect(QtMsgType, const QMessageLogContext&, const QString& text) { s_lines << text; }
    static QStringList s_lines;
    QtMessageHandler m_previous;
};
QStringList DiagnosticOutput::s_lines;

// Schema, table and column together match at most one row, so 1 means present and 0 absent. The
// three-argument arg() fills all places in one pass.
bool hasColumn(const char* table, const char* column)
{
    return count(QStringLiteral("SELECT COUNT(*) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA='%1' AND "
                                "TABLE_NAME='%2' AND COLUMN_NAME='%3'")
                     .arg(QLatin1String(local), QLatin1String(table), QLatin1String(column)))
        == 1;
}

} // namespace

// Each database test puts the server into a given state through the admin connection, runs
// viewDatabase as the start of the program would, and then reads the result through the admin
// connection again.
class DbControllerTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void installsAsRoot_data();
    void installsAsRoot();
    void installsOnlyAMissingDatabase_data();
    void installsOnlyAMissingDatabase();
    void openErrorOfAnAcceptedCandidate();
    void missingDatabaseWithoutRoot();
    void repairsRightsOnlyAsRoot();
    void repairedRightsReachTheMigration();
    void fixesTableNames();
    void freshSchemaRunsNoStep();
    void migratesFrom_1_3();
    void unknownVersionPassesUnchanged();
    void failedStepKeepsVersion();
    void resetsRestorer();
};

// Qt Test calls this before each test and each data row, so a test may drop tables or revoke
// rights without regard to the next one. If a check fails here, the test itself is skipped.
void DbControllerTest::init()
{
    runAs("tester");
    QVERIFY(testdb::freshInstalledDatabase());
}

// Runs even when a test returned early from a failed check, so the tests need not undo their own
// changes to the database or to USER.
void DbControllerTest::cleanup()
{
    runAs("tester");
    // Leave the account as the other tests expect it.
    QVERIFY(testdb::recreateDatabase(QLatin1String(local)));
}

void DbControllerTest::installsAsRoot_data()
{
    QTest::addColumn<bool>("accountExists");
    QTest::newRow("fresh server") << false;
    QTest::newRow("account left by an earlier installation") << true;
}

void DbControllerTest::installsAsRoot()
{
    QFETCH(bool, accountExists);
    // viewDatabase has to begin with a closed connection; otherwise the isOpen check further down
    // could pass on the old one.
    SafeSqlDatabase::_main_db->close();
    QVERIFY(testdb::adminExec("DROP DATABASE talvomera_laptop"));
    // Both rows start without the account. The second then creates it with another password, so
    // the login checked below shows that the installation copes with an account it did not make.
    QVERIFY(testdb::adminExec("DROP USER IF EXISTS 'strelvanix'@'localhost'"));
    if (accountExists)
        QVERIFY(testdb::adminExec("CREATE USER 'strelvanix'@'localhost' IDENTIFIED BY 'an-old-password'"));
    runAs("root");
    // Declared before the controller and therefore destroyed after it, so messages from the
    // controller's destructor are collected as well.
    DiagnosticOutput output;
    DbController controller;
    QVERIFY(controller.viewDatabase());
    // Expected conditions (no database to drop, an account that exists) are no errors.
    QVERIFY2(!output.lines().join('\n').contains("SQL request error"), qPrintable(output.lines().join('\n')));
    QVERIFY(output.lines().contains("Database is installed."));
    QVERIFY(SafeSqlDatabase::_main_db->isOpen());
    // The installation runs as root, but the main connection must end up on the application's own
    // account.
    QCOMPARE(SafeSqlDatabase::_main_db->handle().userName(), QStringLiteral("strelvanix"));
    QCOMPARE(count("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA='talvomera_laptop'"), 24);
    QCOMPARE(storedVersion(), QStringLiteral("1.6"));
    QCOMPARE(count("SELECT COUNT(*) FROM talvomera_laptop.users"), 4);
    // The configured seed digest was filled in.
    QCOMPARE(testdb::adminValue("SELECT pass FROM talvomera_laptop.users WHERE id=1").toString(),
             Configuration::value("accounts/seed_user1_digest"));
}

// Just 1049 says that the database is missing. With the other codes it may well exist, and an
// installation started on them could hit a database in use.
void DbControllerTest::installsOnlyAMissingDatabase_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("missing");
    QTest::newRow("unknown database") << "1049" << true;
    QTest::newRow("too many connections") << "1040" << false;
    QTest::newRow("password refused") << "1045" << false;
    QTest::newRow("no access to the database") << "1044" << false;
    QTest::newRow("server not running") << "2002" << false;
    QTest::newRow("no error") << QString() << false;
}

void DbControllerTest::installsOnlyAMissingDatabase()
{
    QFETCH(QString, code);
    QFETCH(bool, missing);
    // Text and type are the same in each row, so the verdict can come from the native code alone.
    const QSqlError error("text", "Unable to connect", QSqlError::ConnectionError, code);
    QCOMPARE(DbController::isMissingDatabase(error), missing);
}

void DbControllerTest::openErrorOfAnAcceptedCandidate()
{
    // The server's own errors: the database is missing, whichever candidate comes last.
    SafeSqlDatabase::_main_db->close();
    QVERIFY(testdb::adminExec("DROP DATABASE talvomera_laptop"));
    SafeSqlDatabase root(QStringLiteral("root-local"));
    // The first password is accepted and yields 1049, the second is refused with 1045. The error
    // kept must be 1049, although it is not the last one received.
    testdb::useConfiguration("root-first.conf", "password1=" + testdb::rootPassword() + "\npassword2=wrong");
    QVERIFY(!root.openLocalRoot(false));
    QVERIFY(DbController::isMissingDatabase(root.lastOpenError()));
    // Only refused passwords: nothing is known about the database.
    testdb::useConfiguration("all-wrong.conf", "password1=wrong\npassword2=also-wrong");
    // The same object is used again, so the 1049 of the first attempt must not survive into this
    // one.
    QVERIFY(!root.openLocalRoot(false));
    QCOMPARE(root.lastOpenError().nativeErrorCode(), QStringLiteral("1045"));
    QVERIFY(!DbController::isMissingDatabase(root.lastOpenError()));
    testdb::restoreConfiguration();
}

void DbControllerTest::missingDatabaseWithoutRoot()
{
    SafeSqlDatabase::_main_db->close();
    QVERIFY(testdb::adminExec("DROP DATABASE talvomera_laptop"));
    DbController controller;
    // init has set USER to "tester", so the missing database is reported as a failure and, as the
    // count of 0 shows, not created.
    QVERIFY(!controller.viewDatabase());
    QVERIFY(!SafeSqlDatabase::_main_db->isOpen());
    QCOMPARE(count("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME='talvomera_laptop'"), 0);
}

void DbControllerTest::repairsRightsOnlyAsRoot()
{
    SafeSqlDatabase::_main_db->close();
    QVERIFY(testdb::adminExec("REVOKE ALL PRIVILEGES ON talvomera_laptop.* FROM 'strelvanix'@'localhost'"));
    // With these four rights the account can still connect and read, so viewDatabase fails at the
    // rights check and not at opening. ALTER, for one, is absent.
    QVERIFY(testdb::adminExec("GRANT SELECT, INSERT, UPDATE, DELETE ON talvomera_laptop.* TO 'strelvanix'@'localhost'"));
    {
        DbController controller;
        QVERIFY(!controller.viewDatabase());
        QVERIFY(SafeSqlDatabase::_main_db->isOpen()); // left open after a failed rights check
    }
    // Nothing but USER differs from the block above, so the opposite result comes from running as
    // root.
    runAs("root");
    DbController controller;
    QVERIFY(controller.viewDatabase());
    QVERIFY(sql::checkAllRights("strelvanix", "localhost"));
    // The temporary root connection must be gone from Qt's list of connections once the repair is
    // done.
    QVERIFY(!QSqlDatabase::contains("root-local"));
}

void DbControllerTest::repairedRightsReachTheMigration()
{
    // A schema at 1.3 whose account may not ALTER: the repair as root must reach the migration.
    QVERIFY(testdb::adminExec("ALTER TABLE talvomera_laptop.objects DROP COLUMN identify"));
    // At 1.6 no step would be due and the lack of ALTER would go unnoticed; 1.3 together with the
    // dropped column forces a step that needs it.
    QVERIFY(testdb::adminExec("UPDATE talvomera_laptop.settings SET value='1.3' WHERE name='DATABASE_VERSION'"));
    SafeSqlDatabase::_main_db->close();
    QVERIFY(testdb::adminExec("REVOKE ALL PRIVILEGES ON talvomera_laptop.* FROM 'strelvanix'@'localhost'"));
    QVERIFY(testdb::adminExec("GRANT SELECT, INSERT, UPDATE, DELETE ON talvomera_laptop.* TO 'strelvanix'@'localhost'"));
    runAs("root");
    DbController controller;
    // MySQL applies changed database rights to an open session at its next USE, so a connection
    // opened before the repair could still be refused the ALTER.
    QVERIFY(controller.viewDatabase());
    QCOMPARE(storedVersion(), QStringLiteral("1.6"));
    QVERIFY(hasColumn("objects", "identify"));
}

void DbControllerTest::fixesTableNames()
{
    QVERIFY(testdb::adminExec("RENAME TABLE talvomera_laptop.settings TO talvomera_laptop.Settings, "
                              "talvomera_laptop.objectlines TO talvomera_laptop.ObjectLines"));
    // A table foreign to the application: it must keep its mixed case, so the repair may not
    // simply turn all names to lower case.
    QVERIFY(testdb::adminExec("CREATE TABLE talvomera_laptop.x_Mixed (id INT)"));
    // One step below 1.6, so the final version can be reached only if the renamed table is read
    // and written.
    QVERIFY(testdb::adminExec("UPDATE talvomera_laptop.Settings SET value='1.5' WHERE name='DATABASE_VERSION'"));
    DbController controller;
    QVERIFY(controller.viewDatabase());
    QStringList tables = sql::tables();
    QVERIFY(tables.contains("settings"));
    QVERIFY(tables.contains("objectlines"));
    QVERIFY(tables.contains("x_Mixed"));
    QCOMPARE(storedVersion(), QStringLiteral("1.6")); // the version row was found after the rename
}

void DbControllerTest::freshSchemaRunsNoStep()
{
    QVERIFY(testdb::adminExec("UPDATE talvomera_laptop.settings SET value='1.6' WHERE name='DATABASE_VERSION'"));
    DbController controller;
    QVERIFY(controller.viewDatabase());
    QCOMPARE(storedVersion(), QStringLiteral("1.6"));
    QCOMPARE(controller.getCurrentVersion(), Version("1.6"));
}

void DbControllerTest::migratesFrom_1_3()
{
    // The 1.3 layout: no identify column on objects, no end time on tests, no LAST_MODIFIED_BY row.
    QVERIFY(testdb::adminExec("ALTER TABLE talvomera_laptop.objects DROP COLUMN identify"));
    QVERIFY(testdb::adminExec("ALTER TABLE talvomera_laptop.tests DROP COLUMN hdate"));
    QVERIFY(testdb::adminExec("DELETE FROM talvomera_laptop.settings WHERE name='LAST_MODIFIED_BY'"));
    QVERIFY(testdb::adminExec("UPDATE talvomera_laptop.settings SET value='1.3' WHERE name='DATABASE_VERSION'"));
    // One call must run the whole chain from 1.3 to 1.6. The steps also have to accept what is
    // already there: repairedRightsReachTheMigration leaves hdate in place and still expects 1.6.
    DbController controller;
    QVERIFY(controller.viewDatabase());
    QCOMPARE(storedVersion(), QStringLiteral("1.6"));
    QVERIFY(hasColumn("objects", "identify"));
    QVERIFY(hasColumn("tests", "hdate"));
    QCOMPARE(count("SELECT COUNT(*) FROM talvomera_laptop.settings WHERE name='LAST_MODIFIED_BY'"), 1);
}

void DbControllerTest::unknownVersionPassesUnchanged()
{
    QVERIFY(testdb::adminExec("UPDATE talvomera_laptop.settings SET value='1.7' WHERE name='DATABASE_VERSION'"));
    DbController controller;
    QVERIFY(controller.viewDatabase());
    QCOMPARE(storedVersion(), QStringLiteral("1.7"));
    QVERIFY(testdb::adminExec("DELETE FROM talvomera_laptop.settings WHERE name='DATABASE_VERSION'"));
    // The same controller is called again, so the 1.7 it read before must give way to 0.0, and no
    // version row may be written for it.
    QVERIFY(controller.viewDatabase());
    QCOMPARE(controller.getCurrentVersion(), Version("0.0"));
    QCOMPARE(count("SELECT COUNT(*) FROM talvomera_laptop.settings WHERE name='DATABASE_VERSION'"), 0);
}

void DbControllerTest::failedStepKeepsVersion()
{
    // The step to 1.5 cannot add the end-time column when it is already there under another type;
    // drop the tests table instead so the step fails for sure.
    QVERIFY(testdb::adminExec("DROP TABLE talvomera_laptop.tests"));
    QVERIFY(testdb::adminExec("UPDATE talvomera_laptop.settings SET value='1.4' WHERE name='DATABASE_VERSION'"));
    DbController controller;
    // A failed step does not stop the start-up: the result is still true. The version stays at
    // 1.4, so the step remains due at the next start.
    QVERIFY(controller.viewDatabase());
    QCOMPARE(storedVersion(), QStringLiteral("1.4"));
}

void DbControllerTest::resetsRestorer()
{
    const uint before = testdb::adminValue("SELECT id FROM talvomera_laptop.users WHERE login='restorer'").toUInt();
    {
        DbController controller;
        QVERIFY(controller.viewDatabase());
        QCOMPARE(count("SELECT COUNT(*) FROM talvomera_laptop.users WHERE login='restorer'"), 1);
        // Without the option the account keeps its id, which shows that an ordinary start does not
        // recreate it.
        QCOMPARE(testdb::adminValue("SELECT id FROM talvomera_laptop.users WHERE login='restorer'").toUInt(), before);
    }
    // Writable arrays, because argv takes char* and a string literal is const. The count of 2
    // includes the program name.
    char program[] = "talvomera-laptop";
    char option[] = "-Reset-Restorer-Password";
    char* argv[] = {program, option};
    CommandParser parser(2, argv);
    DbController controller(parser.exist(CommandParser::RESET_RESTORER_PASSWORD));
    QVERIFY(controller.viewDatabase());
    QCOMPARE(count("SELECT COUNT(*) FROM talvomera_laptop.users WHERE login='restorer'"), 1);
    // A new id while the count stays at 1 means that the old row was deleted and another inserted,
    // not updated in place.
    QVERIFY(testdb::adminValue("SELECT id FROM talvomera_laptop.users WHERE login='restorer'").toUInt() != before);
    QCOMPARE(testdb::adminValue("SELECT type FROM talvomera_laptop.users WHERE login='restorer'").toUInt(), 252u);
    QCOMPARE(testdb::adminValue("SELECT pass FROM talvomera_laptop.users WHERE login='restorer'").toString(),
             DbController::restorerDigest());
}

// The test class is defined in this source file, so the moc output has to be included below for
// its Q_OBJECT code to be built.
QTEST_MAIN(DbControllerTest)
#include "tst_dbcontroller.moc"
