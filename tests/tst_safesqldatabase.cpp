// The guarded connection: opening with candidate passwords, registration after failures,
// the idle probe with a real reconnect, and SQLite files.
#include "app/configuration.h"
#include "database/safesqldatabase.h"
#include "database/sql.h"
#include "support/testdatabase.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

qint64 sessionId(SafeSqlDatabase& db)
{
    ConnectionLock lock(&db);
    QSqlQuery query(db.handle());
    if (!query.exec(QStringLiteral("SELECT CONNECTION_ID()")) || !query.next())
        return -1;
    return query.value(0).toLongLong();
}

} // namespace

class SafeSqlDatabaseTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void administratorCandidates_data();
    void administratorCandidates();
    void failedOpenThenOpen();
    void idleProbeReconnects();
    void lostLinkReconnectsAtNextLock();
    void sqliteFiles();
};

void SafeSqlDatabaseTest::initTestCase()
{
    QVERIFY2(testdb::freshLocalDatabase(), "the private test server must be running (tools/test.sh)");
}

void SafeSqlDatabaseTest::cleanup()
{
    testdb::restoreConfiguration();
}

void SafeSqlDatabaseTest::administratorCandidates_data()
{
    QTest::addColumn<QStringList>("candidates");
    QTest::addColumn<bool>("opens");
    const QString root = testdb::rootPassword();
    QTest::newRow("only the last opens") << QStringList{"", "123", root} << true;
    QTest::newRow("first opens") << QStringList{root, "bad"} << true;
    QTest::newRow("none opens") << QStringList{"", "123", "1"} << false;
    QTest::newRow("no candidates") << QStringList{} << false;
}

void SafeSqlDatabaseTest::administratorCandidates()
{
    QFETCH(QStringList, candidates);
    QFETCH(bool, opens);
    QString group;
    for (int i = 0; i < candidates.size(); ++i)
        group += QStringLiteral("password%1=%2\n").arg(i + 1).arg(candidates.at(i));
    testdb::useConfiguration(QStringLiteral("candidates.conf"), group);
    QCOMPARE(Configuration::administratorPasswords(), candidates);

    SafeSqlDatabase db(QStringLiteral("root-local"));
    QCOMPARE(db.openLocalRoot(true), opens);
    QCOMPARE(db.isOpen(), opens);
    QCOMPARE(QSqlDatabase::contains(QStringLiteral("root-local")), opens);
    if (opens) {
        QCOMPARE(db.handle().databaseName(), QStringLiteral("mysql"));
        QCOMPARE(sql::count(QStringLiteral("user"), &db) > 0, true);
        db.close();
        QVERIFY(!QSqlDatabase::contains(QStringLiteral("root-local")));
        QVERIFY(db.openLocalRoot(false));
        QCOMPARE(db.handle().databaseName(), QStringLiteral("talvomera_laptop"));
    }
}

void SafeSqlDatabaseTest::failedOpenThenOpen()
{
    SafeSqlDatabase db(QStringLiteral("source"));
    QVERIFY(!db.open(QStringLiteral("localhost"), QStringLiteral("talvomera_laptop"), QStringLiteral("strelvanix"),
                     QStringLiteral("not-the-password")));
    QVERIFY(!QSqlDatabase::contains(QStringLiteral("source")));
    QVERIFY(!db.isOpen());
    QVERIFY(db.openLocal());
    QVERIFY(db.isOpen());
    QVERIFY(QSqlDatabase::contains(QStringLiteral("source")));

    // The base station is reached over TCP on the configured port with the same account.
    SafeSqlDatabase remote(QStringLiteral("sourceMySql"));
    QVERIFY(testdb::freshKitDatabase());
    QVERIFY(remote.openRemote(QStringLiteral("127.0.0.1")));
    QCOMPARE(remote.handle().port(), Configuration::remotePort());
    QCOMPARE(remote.handle().databaseName(), QStringLiteral("talvomera_kit"));
}

void SafeSqlDatabaseTest::idleProbeReconnects()
{
    SafeSqlDatabase db(QStringLiteral("idle"));
    qint64 now = 1000;
    db.setClock([&now] { return now; });
    QVERIFY(db.openLocal());
    const qint64 first = sessionId(db);
    QVERIFY(first > 0);

    // A successful probe changes nothing: same session.
    now += SafeSqlDatabase::idleProbeAfterMs + 1;
    QCOMPARE(sessionId(db), first);

    // Exactly an hour idle: no probe, so a statement on a killed session fails.
    now += SafeSqlDatabase::idleProbeAfterMs;
    QVERIFY(testdb::adminExec(QStringLiteral("KILL %1").arg(first)));
    QCOMPARE(sql::count(QStringLiteral("settings_none"), &db), 0u);
    const qint64 afterFailure = sessionId(db); // the lost link was noted: this lock reconnected
    QVERIFY(afterFailure > 0 && afterFailure != first);

    // One millisecond past the hour: the probe fails and the connection is reopened before use.
    now += SafeSqlDatabase::idleProbeAfterMs + 1;
    QVERIFY(testdb::adminExec(QStringLiteral("KILL %1").arg(afterFailure)));
    const qint64 reopened = sessionId(db);
    QVERIFY(reopened > 0 && reopened != afterFailure);

    // Every unlock restarts the idle clock: a long statement is not idle time.
    db.lock();
    now += SafeSqlDatabase::idleProbeAfterMs + 5;
    db.unlock();
    QVERIFY(testdb::adminExec(QStringLiteral("KILL %1").arg(reopened)));
    QCOMPARE(sessionId(db), -1);
}

void SafeSqlDatabaseTest::lostLinkReconnectsAtNextLock()
{
    SafeSqlDatabase db(QStringLiteral("lost"));
    QVERIFY(db.openLocal());
    QVERIFY(testdb::adminExec("CREATE TABLE IF NOT EXISTS talvomera_laptop.notes (id INT AUTO_INCREMENT PRIMARY KEY, "
                              "value VARCHAR(20))"));
    const qint64 first = sessionId(db);
    QVERIFY(testdb::adminExec(QStringLiteral("KILL %1").arg(first)));
    // The write that meets the dead link fails; the next one works without waiting an hour.
    QVERIFY(!sql::insert(QStringLiteral("notes"), {QStringLiteral("value")}, {{QStringLiteral("a")}}, &db));
    QVERIFY(sql::insert(QStringLiteral("notes"), {QStringLiteral("value")}, {{QStringLiteral("b")}}, &db));
    QCOMPARE(sql::count(QStringLiteral("notes"), &db), 1u);
}

void SafeSqlDatabaseTest::sqliteFiles()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("exchange.tvd"));
    {
        QFile junk(path);
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("not a database at all");
    }
    SafeSqlDatabase::createFile(path);
    QCOMPARE(QFileInfo(path).size(), 0);
    SafeSqlDatabase file(QStringLiteral("sourceSqlite"));
    QVERIFY(file.openFile(path));
    {
        ConnectionLock lock(&file);
        QSqlQuery query(file.handle());
        QVERIFY(query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toInt(), 0);
    }
    file.close();
    QVERIFY(!QSqlDatabase::contains(QStringLiteral("sourceSqlite")));

    // A file that cannot be opened stays registered until close.
    QVERIFY(!file.openFile(dir.filePath(QStringLiteral("missing/dir/x.tvc"))));
    QVERIFY(QSqlDatabase::contains(QStringLiteral("sourceSqlite")));
    file.close();
    QVERIFY(!QSqlDatabase::contains(QStringLiteral("sourceSqlite")));
}

QTEST_MAIN(SafeSqlDatabaseTest)
#include "tst_safesqldatabase.moc"
