// The program itself with "-prepare-db", which skips the event loop: its exit code, and a
// configuration file given with it, downloaded with its activity-log rows.
#include "database/safesqldatabase.h"
#include "database/setting.h"
#include "support/configurationfixture.h"
#include "support/testdatabase.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

int logRows(const QString& condition)
{
    return testdb::adminValue(QStringLiteral("SELECT COUNT(*) FROM talvomera_laptop.logs WHERE ") + condition).toInt();
}

QString storedVersion()
{
    return testdb::adminValue("SELECT value FROM talvomera_laptop.settings WHERE name='DATABASE_VERSION'").toString();
}

} // namespace

class PrepareTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void downloadsTheFileWithItsLog();
    void exitCode_data();
    void exitCode();
    void failedDownloadExitCode_data();
    void failedDownloadExitCode();
    void freshMachine();
    void withoutDisplay_data();
    void withoutDisplay();

private:
    /// Runs the program with `arguments` as `user`; its exit code, or -1 when it did not end normally.
    /// What it wrote goes to m_output. `platform`, when not null, replaces the test's display settings (empty: none at all).
    int run(const QStringList& arguments, const QString& user, const QString& platform = QString());

    QString m_output;

    QTemporaryDir m_dir;
};

void PrepareTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(configfixture::makeFiles(m_dir.path()));
}

void PrepareTest::init()
{
    QVERIFY(testdb::freshInstalledDatabase());
    // English log rows, whatever the seed's language.
    QVERIFY(testdb::adminExec("UPDATE talvomera_laptop.settings SET value='en' WHERE name='LANGUAGE'"));
}

int PrepareTest::run(const QStringList& arguments, const QString& user, const QString& platform)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("USER"), user);
    if (!platform.isNull()) {
        // A terminal or an installer without any display.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_QUICK_BACKEND"})
            environment.remove(QString::fromLatin1(name));
        if (!platform.isEmpty())
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    }
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QStringLiteral(TALVOMERA_PROGRAM), arguments);
    const bool ended = program.waitForFinished(300000) && program.exitStatus() == QProcess::NormalExit;
    m_output = QString::fromLocal8Bit(program.readAll());
    return ended ? program.exitCode() : -1;
}

void PrepareTest::downloadsTheFileWithItsLog()
{
    const QString file = m_dir.filePath(QStringLiteral("good.tvc"));
    QCOMPARE(run({file, QStringLiteral("-prepare-db")}, QStringLiteral("tester")), 0);
    // The download ran to its end and its rows reached the activity log before the process ended.
    SafeSqlDatabase source(QStringLiteral("sourceSqlite"));
    QVERIFY(source.openFile(file, SafeSqlDatabase::ExistingReadOnly));
    std::unique_ptr<Setting> organisation(Setting::selectByName(QStringLiteral("ORGANIZATION_NAME"), &source, nullptr));
    QVERIFY(organisation);
    QCOMPARE(testdb::adminValue("SELECT value FROM talvomera_laptop.settings WHERE name='ORGANIZATION_NAME'").toString(),
             organisation->value());
    QCOMPARE(logRows(QStringLiteral("text='Download via file is started. File name: %1.'").arg(file)), 1);
    QCOMPARE(logRows(QStringLiteral("text='Finished.'")), 1);
    QCOMPARE(logRows(QStringLiteral("text LIKE 'Application is run. Version: %'")), 1);
}

void PrepareTest::exitCode_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QStringList>("damage");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("version");
    // At 1.4 without a tests table the step to 1.5 cannot run: the chain stops short.
    const QStringList stopsShort{
        QStringLiteral("DROP TABLE talvomera_laptop.tests"),
        QStringLiteral("UPDATE talvomera_laptop.settings SET value='1.4' WHERE name='DATABASE_VERSION'")};
    QTest::newRow("root, current schema") << "root" << QStringList{} << 0 << "1.6";
    QTest::newRow("root, chain stopped short") << "root" << stopsShort << 1 << "1.4";
    QTest::newRow("user, chain stopped short") << "tester" << stopsShort << 1 << "1.4";
}

void PrepareTest::exitCode()
{
    QFETCH(QString, user);
    QFETCH(QStringList, damage);
    QFETCH(int, exitCode);
    QFETCH(QString, version);
    for (const QString& statement : damage)
        QVERIFY(testdb::adminExec(statement));
    QCOMPARE(run({QStringLiteral("-prepare-db")}, user), exitCode);
    QCOMPARE(storedVersion(), version);
}

void PrepareTest::failedDownloadExitCode_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("password");
    QTest::newRow("no version row") << "no_version.tvc" << QString();
    QTest::newRow("version 1.5") << "version_1_5.tvc" << QString();
    QTest::newRow("not a database") << "junk.tvc" << QString();
    QTest::newRow("installation file with a wrong password") << "good.tvc" << "wrong-password";
}

void PrepareTest::failedDownloadExitCode()
{
    QFETCH(QString, file);
    QFETCH(QString, password);
    if (!password.isEmpty())
        testdb::useDatabaseValues(QStringLiteral("wrong-password.conf"), {{QStringLiteral("password"), password}});
    const int exitCode = run({m_dir.filePath(file), QStringLiteral("-prepare-db")}, QStringLiteral("tester"));
    testdb::restoreConfiguration();
    // A script sees that the configuration was not taken.
    QCOMPARE(exitCode, 1);
    // Without its database nothing starts: no download, no settings read.
    QVERIFY2(!m_output.contains(QLatin1String("isn't exist")), qPrintable(m_output));
    QCOMPARE(logRows(QStringLiteral("text LIKE 'Table of % is refreshed.'")), 0);
}

void PrepareTest::freshMachine()
{
    // No database and no account yet: the first preparation installs both and reports no error.
    QVERIFY(testdb::adminExec("DROP DATABASE talvomera_laptop"));
    QVERIFY(testdb::adminExec("DROP USER IF EXISTS 'strelvanix'@'localhost'"));
    QCOMPARE(run({QStringLiteral("-prepare-db")}, QStringLiteral("root")), 0);
    QVERIFY2(!m_output.contains(QLatin1String("SQL request error")), qPrintable(m_output));
    QVERIFY(m_output.contains(QLatin1String("Database is installed.")));
    QCOMPARE(storedVersion(), QStringLiteral("1.6"));
    // The account was made with the configured password: the next preparation runs as a user.
    QCOMPARE(run({QStringLiteral("-prepare-db")}, QStringLiteral("tester")), 0);
    QVERIFY2(!m_output.contains(QLatin1String("SQL request error")), qPrintable(m_output));
}

void PrepareTest::withoutDisplay_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("user");
    QTest::newRow("no platform named") << "" << "-prepare-db" << "root";
    QTest::newRow("the window system named") << "xcb" << "-prepare-db" << "root";
    QTest::newRow("restorer reset") << "xcb" << "-reset-restorer-password" << "root";
    QTest::newRow("as a user") << "xcb" << "-prepare-db" << "tester";
}

void PrepareTest::withoutDisplay()
{
    QFETCH(QString, platform);
    QFETCH(QString, option);
    QFETCH(QString, user);
    QCOMPARE(run({option}, user, platform), 0);
    QVERIFY2(!m_output.contains(QLatin1String("could not connect to display")), qPrintable(m_output));
    QCOMPARE(storedVersion(), QStringLiteral("1.6"));
}

QTEST_MAIN(PrepareTest)
#include "tst_prepare.moc"
