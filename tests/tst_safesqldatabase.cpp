// The guarded connection: opening with candidate passwords, registration after failures,
// the idle probe with a real reconnect, a real server restart, and SQLite files.
#include "config/configuration.h"
#include "database/log.h"
#include "database/safesqldatabase.h"
#include "database/setting.h"
#include "database/sql.h"
#include "database/transaction.h"
#include "support/privateserver.h"
#include "support/testdatabase.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// The id is the server's number for the session, so an equal id means the link was kept and a
// different one means it was reopened. A failed query gives -1, which the callers tell from a real
// id by testing for > 0.
qint64 sessionId(SafeSqlDatabase& db)
{
    // The lock is taken before handle() is read because locking is the moment when an idle link is
    // probed and a lost one reopened; the query has to be built on the connection as it stands
    // after that.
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
    void restartedServerIsFoundAgain_data();
    void restartedServerIsFoundAgain();
    void sqliteFiles();
    void cleanupTestCase();

private:
    // Built by the first row of restartedServerIsFoundAgain, reused by its later rows and released
    // in cleanupTestCase.
    std::unique_ptr<PrivateServer> m_server;
};

void SafeSqlDatabaseTest::initTestCase()
{
    QVERIFY2(testdb::freshLocalDatabase(), "the private test server must be running (tools/test.sh)");
}

void SafeSqlDatabaseTest::cleanup()
{
    // Qt Test calls this after each data row, failed ones included, so neither candidates.conf nor
    // the private server's configuration carries over into the next row.
    testdb::restoreConfiguration();
}

void SafeSqlDatabaseTest::administratorCandidates_data()
{
    QTest::addColumn<QStringList>("candidates");
    QTest::addColumn<bool>("opens");
    const QString root = testdb::rootPassword();
    // Passes only if a refused candidate leads to the next one being tried instead of ending the
    // attempt.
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
    // Keys count from 1: the list {root, "bad"} is written as password1 with the root password and
    // password2=bad. No candidates means an empty group.
    for (int i = 0; i < candidates.size(); ++i)
        group += QStringLiteral("password%1=%2\n").arg(i + 1).arg(candidates.at(i));
    testdb::useConfiguration(QStringLiteral("candidates.conf"), group);
    // Checked before connecting, so that a wrong result below comes from opening and not from
    // reading the list or its order.
    QCOMPARE(Configuration::administratorPasswords(), candidates);

    SafeSqlDatabase db(QStringLiteral("root-local"));
    QCOMPARE(db.openLocalRoot(true), opens);
    QCOMPARE(db.isOpen(), opens);
    // The registration must follow the outcome: when no candidate opens, the name may not stay
    // behind in Qt's connection list.
    QCOMPARE(QSqlDatabase::contains(QStringLiteral("root-local")), opens);
    if (opens) {
        QCOMPARE(db.handle().databaseName(), QStringLiteral("mysql"));
        // A real query, since isOpen() alone does not show that the account can read anything.
        QCOMPARE(sql::count(QStringLiteral("user"), &db) > 0, true);
        db.close();
        QVERIFY(!QSqlDatabase::contains(QStringLiteral("root-local")));
        // The same object is opened again after close(). The argument picks the database: true
        // gave mysql above, false gives talvomera_laptop.
        QVERIFY(db.openLocalRoot(false));
        QCOMPARE(db.handle().databaseName(), QStringLiteral("talvomera_laptop"));
    }
}

void SafeSqlDatabaseTest::failedOpenThenOpen()
{
    SafeSqlDatabase db(QStringLiteral("source"));
    // The wrong password makes the server refuse the login. The failed attempt has to drop its
    // registration, and the same object must then open normally with the configured account.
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
    // The lambda holds now by reference, so adding to now lets idle time pass without waiting.
    db.setClock([&now] { return now; });
    QVERIFY(db.openLocal());
    const qint64 first = sessionId(db);
    QVERIFY(first > 0);

    // A successful probe changes nothing: same session.
    now += SafeSqlDatabase::idleProbeAfterMs + 1;
    // This call also unlocks at the new time, so the next idle period is counted from here and not
    // from the start of the test.
    QCOMPARE(sessionId(db), first);

    // Exactly an hour idle: no probe, so a statement on a killed session fails.
    now += SafeSqlDatabase::idleProbeAfterMs;
    // The session is killed through a separate administrator connection, so db learns of it only
    // when it next uses the link. Its idle time is now exactly the limit, and the probe needs more
    // than the limit.
    QVERIFY(testdb::adminExec(QStringLiteral("KILL %1").arg(first)));
    QCOMPARE(sql::count(QStringLiteral("settings_none"), &db), 0u);
    const qint64 afterFailure = sessionId(db); // the lost link was noted: this lock reconnected
    // now has not moved since the failed count, so the idle probe cannot be the cause of the new
    // id; only the noted loss can.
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
    // One row, not two: the refused "a" is not replayed after the reconnect.
    QCOMPARE(sql::count(QStringLiteral("notes"), &db), 1u);
}

using Statement = std::function<bool(SafeSqlDatabase*)>;
// The metatype declarations let test data columns carry these functions. They must stand at global
// scope and before the first addColumn or QFETCH that uses the types.
Q_DECLARE_METATYPE(Statement)
Q_DECLARE_METATYPE(QList<Statement>)

namespace {

// The private server's table holds a single row, and a count that fails gives another number, so
// this is true only when the statement really ran.
bool countSettings(SafeSqlDatabase* db)
{
    return sql::count(QStringLiteral("settings"), db) == 1;
}

bool lookUpSetting(SafeSqlDatabase* db)
{
    // There is no parent object, so the unique_ptr owns the row; a null result is how a failed
    // read shows.
    std::unique_ptr<Setting> setting(Setting::selectByName(QStringLiteral("SERIAL"), db, nullptr));
    return setting && setting->value() == QLatin1String("00000042");
}

bool updateSetting(SafeSqlDatabase* db)
{
    // Writes the value the row already has, so lookUpSetting still finds what it expects whatever
    // order the statements run in.
    return Setting::updateByName(QStringLiteral("SERIAL"), QStringLiteral("00000042"), db);
}

bool beginAndCommit(SafeSqlDatabase* db)
{
    Transaction transaction(db, false);
    return transaction.begin() && transaction.commit();
}

bool writeLog(SafeSqlDatabase* db)
{
    return Log::insert(Log(0, Log::INFORMATION, QStringLiteral("restart"), QString()), db);
}

} // namespace

void SafeSqlDatabaseTest::restartedServerIsFoundAgain_data()
{
    QTest::addColumn<QList<Statement>>("whileStopped");
    QTest::newRow("helper statement") << QList<Statement>{&countSettings};
    QTest::newRow("settings lookup") << QList<Statement>{&lookUpSetting};
    QTest::newRow("settings update") << QList<Statement>{&updateSetting};
    QTest::newRow("transaction begin") << QList<Statement>{&beginAndCommit};
    QTest::newRow("record statement") << QList<Statement>{&writeLog};
    // The second and third locks reopen while the server is still down: later locks try again.
    QTest::newRow("reopen fails twice") << QList<Statement>{&countSettings, &lookUpSetting, &beginAndCommit};
}

void SafeSqlDatabaseTest::restartedServerIsFoundAgain()
{
    QFETCH(QList<Statement>, whileStopped);
    // The server and its tables are made once, as starting one for each row would be slow; later
    // rows find the same data.
    if (!m_server) {
        m_server = std::make_unique<PrivateServer>();
        QVERIFY2(m_server->start(), qPrintable(m_server->output()));
        QVERIFY(m_server->createLocalDatabase());
        QVERIFY(m_server->exec("CREATE TABLE talvomera_laptop.settings (name VARCHAR(32), value VARCHAR(128))"));
        QVERIFY(m_server->exec("INSERT INTO talvomera_laptop.settings VALUES ('SERIAL', '00000042')"));
        QVERIFY(m_server->exec("CREATE TABLE talvomera_laptop.logs (user INT UNSIGNED NULL DEFAULT 0, type TINYINT "
                               "UNSIGNED, text VARCHAR(256), date DATETIME DEFAULT NOW())"));
    }
    if (!m_server->isRunning()) // a failed row before this one
        QVERIFY2(m_server->start(), qPrintable(m_server->output()));
    // Needed in each row, because cleanup() restores the usual configuration, and before
    // openLocal(), which would otherwise not reach the private server.
    m_server->useConfiguration();
    SafeSqlDatabase db(QStringLiteral("restart"));
    QVERIFY(db.openLocal());
    // Proves the link works before the stop, so the failures that follow come from the stopped
    // server.
    QVERIFY(countSettings(&db));

    QVERIFY(m_server->stop());
    for (const Statement& statement : qAsConst(whileStopped))
        QVERIFY(!statement(&db));
    QVERIFY2(m_server->start(), qPrintable(m_server->output()));

    // Every kind of statement works again at once, without an idle hour or a restart of ours.
    QVERIFY(countSettings(&db));
    // The count just before took the lock that reopened the link, which must also clear the lost
    // mark.
    QVERIFY(!db.linkLost());
    QVERIFY(lookUpSetting(&db));
    QVERIFY(updateSetting(&db));
    QVERIFY(beginAndCommit(&db));
    QVERIFY(writeLog(&db));
}

void SafeSqlDatabaseTest::cleanupTestCase()
{
    // Does nothing if the restart test did not run and the pointer is still null.
    m_server.reset();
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
    // The junk written above is gone: createFile leaves an empty file even where one already
    // existed. SQLite opens a file of zero bytes as a new database with no tables.
    QCOMPARE(QFileInfo(path).size(), 0);
    SafeSqlDatabase file(QStringLiteral("sourceSqlite"));
    QVERIFY(file.openFile(path));
    {
        // The inner block ends the query and the lock before close(), because Qt expects no query
        // to be using a connection when it is removed.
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
    // Unlike a refused server login, which removes the name at once, a failed file open needs
    // close() to remove it.
    QVERIFY(QSqlDatabase::contains(QStringLiteral("sourceSqlite")));
    file.close();
    QVERIFY(!QSqlDatabase::contains(QStringLiteral("sourceSqlite")));
}

QTEST_MAIN(SafeSqlDatabaseTest)
#include "tst_safesqldatabase.moc"
