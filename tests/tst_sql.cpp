// The statement helpers against the private MariaDB server and real SQLite files.
#include "database/safesqldatabase.h"
#include "database/sql.h"
#include "support/testdatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Runs the sql helpers against a live MariaDB server and SQLite files, then compares return
// values, stored contents, logged statements and reported errors with what is expected. A null
// database argument means the main connection; the SQLite tests pass a SafeSqlDatabase of their
// own. Results on the server are often read back through the administrator connection, so a helper
// is not checked by itself alone. init rebuilds the settings table before every test and data row,
// and the counts and ids below build on its four rows. This list is shared by the tests that
// capture messages: they clear it, install the handler, run one helper and restore the old handler
// before asserting.
QStringList captured;

// Type and context are dropped, so messages of every severity land in the list. That is why the
// tests can compare the exact number of messages as well as their texts.
void captureMessages(QtMsgType, const QMessageLogContext&, const QString& message)
{
    captured << message;
}

// Asks the main connection for its own server thread id, which the log filter and the KILL
// statement need. The id belongs to one session: after a reconnect it has to be read again.
// Without a result row it is -1.
qint64 mainSessionId()
{
    ConnectionLock lock(SafeSqlDatabase::_main_db);
    QSqlQuery query(SafeSqlDatabase::_main_db->handle());
    query.exec(QStringLiteral("SELECT CONNECTION_ID()"));
    return query.next() ? query.value(0).toLongLong() : -1;
}

/// The statements the server received from the main connection while `action` ran.
template <typename Action>
QStringList serverReceived(Action action)
{
    // Read before logging starts, so this query does not show up among the returned statements. If
    // the action reopened the main connection, its later statements would carry another thread id
    // and be left out.
    const qint64 session = mainSessionId();
    // The log covers the whole server, so entries of earlier runs are removed first. The
    // administrator's own statements are logged too, but the thread_id filter leaves them out.
    testdb::adminExec(QStringLiteral("TRUNCATE mysql.general_log"));
    testdb::adminExec(QStringLiteral("SET GLOBAL general_log=1"));
    action();
    testdb::adminExec(QStringLiteral("SET GLOBAL general_log=0"));
    QStringList texts;
    QSqlQuery query(testdb::admin());
    // Each entry becomes the command type, a space and the text, for example "Prepare UPDATE ...".
    // The type tells a prepared statement from one sent directly as "Query".
    query.exec(QStringLiteral("SELECT command_type, CONVERT(argument USING utf8) FROM mysql.general_log "
                              "WHERE thread_id=%1 ORDER BY event_time")
                   .arg(session));
    while (query.next())
        texts << query.value(0).toString() + QLatin1Char(' ') + query.value(1).toString();
    return texts;
}

bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    // The write is tried only after a successful open, and a short write counts as failure. The
    // QFile closes on return, so the content is flushed before the caller hands the path on.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

/// Creates an SQLite file at `path`, opens `file` on it and runs `schema` there.
bool newSqliteFile(SafeSqlDatabase& file, const QString& path, const QString& schema)
{
    SafeSqlDatabase::createFile(path);
    if (!file.openFile(path))
        return false;
    // The handle is used under the lock, which is taken only once the file is open. The schema has
    // to be a single statement, because Qt's SQLite driver refuses several in one exec.
    ConnectionLock lock(&file);
    QSqlQuery query(file.handle());
    return query.exec(schema);
}

} // namespace

// Qt Test runs the private slots in the order declared here. It calls init by its name before each
// run, and it uses executeScripts_data as the source of rows for executeScripts, not as a test.
class SqlTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void selects();
    void statementTextsAsReceived();
    void multiRowInsertMariaDb();
    void multiRowInsertMariaDbStoresAsQtBinds();
    void failedMultiRowInsertMariaDb();
    void multiRowInsertSqlite();
    void multiRowInsertSqliteStoresAsQtBinds();
    void failedMultiRowInsertSqlite();
    void failedStatementReport();
    void executeScripts_data();
    void executeScripts();
    void tablesColumnsAndCounters();
    void accounts();
    void createDatabase();
    void prepareString();
};

void SqlTest::init()
{
    // A failed check here makes Qt Test skip the test function, so a missing server gives this
    // message instead of a series of unrelated failures.
    QVERIFY2(testdb::freshLocalDatabase(), "the private test server must be running (tools/test.sh)");
    QVERIFY(testdb::adminExec("CREATE TABLE talvomera_laptop.settings (id INT AUTO_INCREMENT PRIMARY KEY, "
                              "name VARCHAR(64), value VARCHAR(256))"));
    // The rows get ids 1 to 4 in this order. The names differ in case, in a trailing underscore
    // and in backticks, so that matching can be told apart.
    QVERIFY(testdb::adminExec("INSERT INTO talvomera_laptop.settings(name, value) VALUES ('SERIAL', '42'), "
                              "('LANGUAGE', 'ru'), ('serial_', 'lower'), ('`odd`', 'x')"));
}

void SqlTest::selects()
{
    // The comparison covers the whole value: 'serial_' has one character more and must not be
    // found here.
    QCOMPARE(sql::select("settings", {"name", "SERIAL"}).size(), 1);
    // The stored name is 'serial_', so the capital S is found only if case is ignored. 'SERIAL' is
    // one character shorter and does not count.
    QCOMPARE(sql::selectIgnoreCaseSensivity("settings", {"name", "Serial_"}).size(), 1);
    QCOMPARE(sql::selectFirst("settings", {"name", "LANGUAGE"}).value("value").toString(), QStringLiteral("ru"));
    // An empty record has no fields at all, which tells "no row" from a row holding NULLs. The
    // next check shows that a failed query gives the same empty record, so a caller cannot tell
    // those two apart.
    QCOMPARE(sql::selectFirst("settings", {"name", "missing"}).count(), 0);
    QCOMPARE(sql::selectFirst("no_such_table", {"name", "x"}).count(), 0);
    QCOMPARE(sql::selectFirst("settings", {"name", "`odd`"}).value("value").toString(), QStringLiteral("x"));

    const QList<QSqlRecord> asc = sql::selectAsc("settings", {"value", "ru"}, "name");
    QCOMPARE(asc.size(), 1);
    // Stored as B, A, C with ids 5 to 7, so the expected C, B, A can come from neither insertion
    // order nor ascending order.
    QVERIFY(testdb::adminExec("INSERT INTO talvomera_laptop.settings(name, value) VALUES ('B', 'v'), ('A', 'v'), "
                              "('C', 'v')"));
    QStringList names;
    for (const QSqlRecord& r : sql::selectDesc("settings", {"value", "v"}, "name"))
        names << r.value("name").toString();
    QCOMPARE(names, (QStringList{"C", "B", "A"}));

    QCOMPARE(sql::count("settings", nullptr), 7u);
    QCOMPARE(sql::count("settings", {"value", "v"}), 3u);
    QCOMPARE(sql::count("no_such_table", nullptr), 0u);
    // The first number is the offset and the second the row count: skipping the four rows of init
    // leaves B and A. Swapped, the call would return four rows.
    const QList<QSqlRecord> page = sql::selectByLimit("settings", 4, 2, nullptr);
    QCOMPARE(page.size(), 2);
    QCOMPARE(page.at(0).value("name").toString(), QStringLiteral("B"));

    // insert returns the new AUTO_INCREMENT id, 8 after the seven rows so far. Ids start at 1,
    // which leaves 0 free to mean failure, as the next check shows.
    QCOMPARE(sql::insert("settings", QVariantMap{{"name", "NEW"}, {"value", "1"}}), 8u);
    QCOMPARE(sql::insert("no_such_table", QVariantMap{{"name", "NEW"}}), 0u);
    QVERIFY(sql::update("settings", {"name", "NEW"}, {{"value", "2"}}));
    QCOMPARE(sql::selectFirst("settings", {"name", "NEW"}).value("value").toString(), QStringLiteral("2"));
    // The key column may also be in the map: one placeholder carries the key value.
    QVERIFY(sql::update("settings", {"name", "NEW"}, {{"name", "NEW"}, {"value", "3"}}));
    QCOMPARE(sql::selectFirst("settings", {"name", "NEW"}).value("value").toString(), QStringLiteral("3"));
    QVERIFY(sql::remove("settings", {"name", "NEW"}));
    QCOMPARE(sql::count("settings", {"name", "NEW"}), 0u);
    QVERIFY(sql::removeAll("settings", nullptr));
    QCOMPARE(sql::count("settings", nullptr), 0u);
}

void SqlTest::statementTextsAsReceived()
{
    // The engine is named so that the later change to MyISAM is a real change, whatever the
    // server's default is.
    QVERIFY(testdb::adminExec("CREATE TABLE talvomera_laptop.tests (id INT AUTO_INCREMENT PRIMARY KEY, a INT, "
                              "b VARCHAR(10), c DOUBLE) ENGINE=InnoDB"));
    // A failing QVERIFY inside the lambda marks the test as failed but returns from the lambda
    // only. serverReceived therefore still switches the log off again.
    const QStringList received = serverReceived([] {
        // The value contains a quote and a second statement. It has to arrive as plain data, which
        // the stored value is compared for further down.
        QVERIFY(sql::update("settings", {"name", "SERIAL"}, {{"value", "7'; DROP TABLE settings; --"}}));
        QVERIFY(sql::insert("tests", {"a", "b", "c"}, {{1, "x", 1.5}, {2, "y", 2.5}}, nullptr));
        QVERIFY(sql::setEngine("tests", "MyISAM"));
        QVERIFY(sql::setAutoIncrement("tests", 1001));
    });
    const QString all = received.join(QLatin1Char('\n'));
    QVERIFY2(received.contains("Prepare UPDATE `settings` SET `value`=? WHERE `name`=?"), qPrintable(all));
    // For an Execute entry the server writes the bound values into the text itself, with the quote
    // escaped by a backslash. The Prepare entry above has only placeholders, so the value
    // travelled apart from the statement.
    QVERIFY2(received.contains("Execute UPDATE `settings` SET `value`='7\\'; DROP TABLE settings; --' WHERE `name`='SERIAL'"),
             qPrintable(all));
    // Two rows of three columns become one statement with two groups of placeholders, not two
    // statements.
    QVERIFY2(received.contains("Prepare INSERT INTO `tests`(`a`, `b`, `c`) VALUES (?, ?, ?), (?, ?, ?)"), qPrintable(all));
    QVERIFY2(received.contains("Query ALTER TABLE `tests` ENGINE='MyISAM'"), qPrintable(all));
    QVERIFY2(received.contains("Query ALTER TABLE `tests` AUTO_INCREMENT=1001"), qPrintable(all));

    QCOMPARE(sql::selectFirst("settings", {"name", "SERIAL"}).value("value").toString(),
             QStringLiteral("7'; DROP TABLE settings; --"));
    QCOMPARE(testdb::adminValue("SELECT ENGINE FROM information_schema.TABLES WHERE TABLE_SCHEMA='talvomera_laptop' "
                                "AND TABLE_NAME='tests'")
                 .toString(),
             QStringLiteral("MyISAM"));
    // The table holds ids 1 and 2, so 1001 can only come from setAutoIncrement. A table that does
    // not exist gives 0.
    QCOMPARE(sql::autoIncrement("talvomera_laptop", "tests"), 1001u);
    QCOMPARE(sql::autoIncrement("talvomera_laptop", "no_such_table"), 0u);
}

void SqlTest::multiRowInsertMariaDb()
{
    QVERIFY(testdb::adminExec("CREATE TABLE talvomera_laptop.data (id INT AUTO_INCREMENT PRIMARY KEY, "
                              "seq INT, value DOUBLE, note VARCHAR(16))"));
    QList<sql::Row> rows;
    // 100000 rows of 3 columns make 300000 values, while a prepared statement on this server takes
    // at most 65535 placeholders. That is at most 21845 rows in one statement, so the call has to
    // split the list.
    for (int i = 0; i < 100000; ++i)
        rows << sql::Row{i, i * 0.5, QStringLiteral("n%1").arg(i % 100)};
    QVERIFY(sql::insert("data", {"seq", "value", "note"}, rows, nullptr));
    QCOMPARE(sql::count("data", nullptr), 100000u);
    // The sum of 0 to 99999 is 99999 * 100000 / 2 = 4999950000. It does not fit into 32 bits,
    // hence toLongLong.
    QCOMPARE(testdb::adminValue("SELECT SUM(seq) FROM talvomera_laptop.data").toLongLong(), 4999950000LL);
    // Insertion order is kept across statements.
    QCOMPARE(testdb::adminValue("SELECT COUNT(*) FROM talvomera_laptop.data WHERE id <> seq + 1").toInt(), 0);
    // A failing chunk fails the whole call.
    rows.last() = sql::Row{1, 1.0, QStringLiteral("far too long for the column")};
    // Without strict mode the server would cut the 27-character note to the column's 16, give a
    // warning and accept the row, and the insert would not fail.
    QVERIFY(testdb::adminExec("SET GLOBAL sql_mode='STRICT_ALL_TABLES'"));
    // A global sql_mode applies to sessions opened after the change, so the main connection has to
    // be reopened to get it.
    SafeSqlDatabase::_main_db->close();
    QVERIFY(SafeSqlDatabase::_main_db->openLocal());
    QVERIFY(!sql::insert("data", {"seq", "value", "note"}, rows, nullptr));
    QVERIFY(testdb::adminExec("SET GLOBAL sql_mode=DEFAULT"));
}

/// Every row of `table` on the main connection as text: numbers as the server holds them (floats
/// widened exactly), texts as their bytes.
QStringList storedServerRows(const QString& table)
{
    ConnectionLock lock(SafeSqlDatabase::_main_db);
    QSqlQuery query(SafeSqlDatabase::_main_db->handle());
    // HEX shows the stored bytes, so a difference in encoding cannot hide behind equal-looking
    // text. A failed query returns its error text as the single row, which then appears in the
    // comparison's output.
    if (!query.exec(QStringLiteral("SELECT a, b, c, d, CAST(e AS DOUBLE), f, HEX(g), g IS NULL, h FROM %1 ORDER BY id")
                        .arg(table)))
        return {query.lastError().text()};
    QStringList rows;
    while (query.next()) {
        QStringList values;
        for (int i = 0; i < 9; ++i)
            values << (query.isNull(i) ? QStringLiteral("NULL") : query.value(i).toString());
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}

void SqlTest::multiRowInsertMariaDbStoresAsQtBinds()
{
    // The rows go into one table through the multi-row insert and into another through Qt's own
    // binding, one prepared statement per row: both must store the same values.
    const QString columns = QStringLiteral(
        "(id INT AUTO_INCREMENT PRIMARY KEY, a INT, b INT UNSIGNED, c BIGINT, d BIGINT UNSIGNED, e FLOAT, "
        "f DOUBLE, g VARCHAR(6000) CHARACTER SET utf8mb4, h DATETIME(3))");
    // Both tables are built from the same column list, so a difference between them can come only
    // from the way the rows were inserted.
    QVERIFY(testdb::adminExec("CREATE TABLE talvomera_laptop.batch " + columns));
    QVERIFY(testdb::adminExec("CREATE TABLE talvomera_laptop.single " + columns));
    // The values sit at the edges of their types: the smallest int, the largest unsigned 64-bit
    // number, a negative zero, a float below the normal range, typed nulls, and an empty string
    // next to a null one. The smallest int is written as a subtraction because 2147483648 is not
    // an int literal.
    const QList<sql::Row> rows{
        {7, 4294967295u, -(qlonglong(1) << 40), qulonglong(18446744073709551615ULL), 0.1f, 0.1,
         QStringLiteral("Давление \"ü\" '; -- €"), QVariant()},
        {-2147483647 - 1, 0u, qlonglong(9223372036854775807LL), qulonglong(0), -0.0f, 1e300, QStringLiteral(""),
         QVariant()},
        {QVariant(QVariant::Int), QVariant(QVariant::UInt), QVariant(QVariant::LongLong), QVariant(QVariant::ULongLong),
         1e-40f, 123456.789012345678, QString(), QVariant()},
        {42, 17u, qlonglong(3), qulonglong(4), 3.40282e38f, -2.5e-300, QStringLiteral("x").repeated(6000), QVariant()},
    };
    // More rows than one statement carries, so that full statements and the rows left over both
    // run; then values that go through Qt (dates, flags).
    QList<sql::Row> many;
    // With 8 columns, 65535 placeholders allow 8191 rows, so 20001 rows need at least three
    // statements. The odd count also keeps the list from ending on a whole cycle of the four
    // sample rows.
    for (int i = 0; i < 20001; ++i)
        many << rows.at(i % rows.size());
    QVERIFY(sql::insert("batch", {"a", "b", "c", "d", "e", "f", "g", "h"}, many, nullptr));
    // Within one column the two rows hold different types, such as a bool next to an int, a float
    // next to a double and a QDateTime next to a QDate.
    const QList<sql::Row> others{
        {true, 1u, qlonglong(1), qulonglong(1), 2.5f, 0.5, QStringLiteral("a"),
         QDateTime(QDate(2024, 3, 14), QTime(9, 30, 0, 123))},
        {1, 2u, qlonglong(2), qulonglong(2), 0.25, 0.75, QStringLiteral("b"), QDate(2024, 1, 2)},
    };
    QVERIFY(sql::insert("batch", {"a", "b", "c", "d", "e", "f", "g", "h"}, others, nullptr));
    // Appended only after both batch inserts, so the single table receives the same rows in the
    // same order. The comparison depends on that, since both tables are read by id.
    many << others;
    {
        // The block ends the lock before storedServerRows takes it again.
        ConnectionLock lock(SafeSqlDatabase::_main_db);
        QSqlQuery query(SafeSqlDatabase::_main_db->handle());
        QVERIFY(query.prepare("INSERT INTO single(a, b, c, d, e, f, g, h) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
        for (const sql::Row& row : qAsConst(many)) {
            for (int i = 0; i < row.size(); ++i)
                query.bindValue(i, row.at(i));
            QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
        }
    }
    const QStringList batch = storedServerRows("batch");
    // The size is compared first: if both reads failed with the same error text, the two lists
    // would be equal with one line each instead of 20003.
    QCOMPARE(batch.size(), many.size());
    QCOMPARE(batch, storedServerRows("single"));
}

void SqlTest::failedMultiRowInsertMariaDb()
{
    QVERIFY(testdb::adminExec("CREATE TABLE talvomera_laptop.t (x INT NOT NULL PRIMARY KEY)"));
    QList<sql::Row> rows;
    // One column means one placeholder per row, so the first statement takes rows 0 to 65534 and
    // the second the remaining 4465. The duplicate at index 66000 falls into the second one.
    for (int i = 0; i < 70000; ++i)
        rows << sql::Row{i};

    // A refused chunk is reported with the server's own words and code, as Qt's statements are.
    rows[66000] = sql::Row{1};
    captured.clear();
    const QtMessageHandler previous = qInstallMessageHandler(captureMessages);
    const bool inserted = sql::insert("t", {"x"}, rows, nullptr);
    // Restored before the first check, because a failing QVERIFY returns at once and would leave
    // later test output going into the list.
    qInstallMessageHandler(previous);
    QVERIFY(!inserted);
    QCOMPARE(captured.size(), 6);
    QCOMPARE(captured.at(2), QStringLiteral("Native code:  \"1062\""));
    QVERIFY(captured.at(3).contains("Duplicate entry"));
    // A refused row is an error in the data, not in the connection, and must not be taken for a
    // lost link.
    QVERIFY(!SafeSqlDatabase::_main_db->linkLost());
    // Only the full chunk before the refused one was written.
    QCOMPARE(sql::count("t", nullptr), 65535u);

    // A link that the server dropped is remembered as lost, and the next statement opens it again.
    QVERIFY(testdb::adminExec("DELETE FROM talvomera_laptop.t"));
    // The id is read over the main connection and the kill is sent over the administrator's. The
    // main connection learns of it only when it is next used.
    QVERIFY(testdb::adminExec(QStringLiteral("KILL CONNECTION %1").arg(mainSessionId())));
    sql::InsertForm quiet;
    quiet.reported = false;
    // The call that meets the dead link fails and does not repeat its rows by itself. The same
    // call then succeeds without an explicit reopen, and the count of 10 shows that the rows were
    // written once.
    QVERIFY(!sql::insert("t", {"x"}, rows.mid(0, 10), nullptr, quiet));
    QVERIFY(SafeSqlDatabase::_main_db->linkLost());
    QVERIFY(sql::insert("t", {"x"}, rows.mid(0, 10), nullptr, quiet));
    QCOMPARE(sql::count("t", nullptr), 10u);
}

void SqlTest::multiRowInsertSqlite()
{
    // Declared before the database object, so it is destroyed after it: the connection object is
    // gone before the directory and its file are removed.
    QTemporaryDir dir;
    SafeSqlDatabase file("sourceSqlite");
    QVERIFY(newSqliteFile(file, dir.filePath("upload.tvd"),
                          "CREATE TABLE data (id INTEGER PRIMARY KEY AUTOINCREMENT, seq INT, value REAL, note TEXT)"));
    QList<sql::Row> rows;
    for (int i = 0; i < 100000; ++i)
        rows << sql::Row{i, i * 0.25, QStringLiteral("n%1").arg(i)};
    QVERIFY(sql::insert("data", {"seq", "value", "note"}, rows, &file));
    QCOMPARE(sql::count("data", &file), 100000u);
    // Starting at offset 99999 leaves one row of 100000, although ten are asked for. It is the
    // last one inserted.
    const QList<QSqlRecord> last = sql::selectByLimit("data", 99999, 10, &file);
    QCOMPARE(last.size(), 1);
    QCOMPARE(last.first().value("seq").toInt(), 99999);
    QCOMPARE(last.first().value("note").toString(), QStringLiteral("n99999"));
    QVERIFY(sql::removeAll("data", &file));
    QCOMPARE(sql::count("data", &file), 0u);
}

/// Every row of `table` in `file` as text: each value with the type SQLite stored it as.
QStringList storedRows(SafeSqlDatabase& file, const QString& table)
{
    ConnectionLock lock(&file);
    QSqlQuery query(file.handle());
    QStringList rows;
    // SQLite lets a value's type differ from the column's, so the number 1 and the text '1' would
    // look the same without typeof. It also tells NULL from an empty text, which both read as an
    // empty string here.
    if (!query.exec(QStringLiteral("SELECT typeof(a), a, typeof(b), b, typeof(c), c, typeof(d), d FROM %1 ORDER BY rowid")
                        .arg(table)))
        return {query.lastError().text()};
    while (query.next()) {
        QStringList values;
        for (int i = 0; i < 8; ++i)
            values << query.value(i).toString();
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}

void SqlTest::multiRowInsertSqliteStoresAsQtBinds()
{
    // The rows go into one table through the multi-row insert and into another through Qt's own
    // binding, one prepared statement per row: both must store the same values with the same types.
    QTemporaryDir dir;
    SafeSqlDatabase file("sourceSqlite");
    // The declared types give the columns integer, real, text and numeric affinity, so each of
    // SQLite's conversions on storing takes part in the comparison.
    const QString columns = QStringLiteral("(a INT UNSIGNED, b FLOAT, c TEXT, d DATETIME)");
    QVERIFY(newSqliteFile(file, dir.filePath("types.tvd"), "CREATE TABLE batch " + columns));
    {
        ConnectionLock lock(&file);
        QVERIFY(QSqlQuery(file.handle()).exec("CREATE TABLE single " + columns));
    }
    const QList<sql::Row> rows{
        {7u, 0.1, QStringLiteral("Давление \"ü\" '; --"), QStringLiteral("2024-03-14T09:30:00.123")},
        {-5, 2.5, QStringLiteral(""), QVariant()},
        {qlonglong(1) << 40, -0.0, QString(), true},
        {QVariant(QVariant::UInt), 1e300, QStringLiteral("x").repeated(5000), 42},
    };
    // More rows than one statement carries, so that full statements and the rows left over both
    // run; then values of kinds that Qt binds in ways of its own (dates, floats, large unsigned).
    QList<sql::Row> many;
    for (int i = 0; i < 10001; ++i)
        many << rows.at(i % rows.size());
    QVERIFY(sql::insert("batch", {"a", "b", "c", "d"}, many, &file));
    // The first value is larger than SQLite's signed 64-bit integers can hold. The test does not
    // fix how it is stored, only that both ways of inserting agree.
    const QList<sql::Row> others{
        {qulonglong(18446744073709551615ULL), 2.5f, QDate(2024, 1, 2), QDateTime(QDate(2024, 3, 14), QTime(9, 30, 0, 123))},
        {1u, 0.1f, QStringLiteral("a"), QTime(9, 30)},
    };
    QVERIFY(sql::insert("batch", {"a", "b", "c", "d"}, others, &file));
    many << others;
    {
        ConnectionLock lock(&file);
        for (const sql::Row& row : qAsConst(many)) {
            QSqlQuery query(file.handle());
            QVERIFY(query.prepare("INSERT INTO single(a, b, c, d) VALUES (?, ?, ?, ?)"));
            for (const QVariant& value : row)
                query.addBindValue(value);
            QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
        }
    }
    const QStringList batch = storedRows(file, "batch");
    QCOMPARE(batch.size(), many.size());
    QCOMPARE(batch, storedRows(file, "single"));
}

void SqlTest::failedMultiRowInsertSqlite()
{
    QTemporaryDir dir;
    SafeSqlDatabase file("sourceSqlite");
    QVERIFY(newSqliteFile(file, dir.filePath("failing.tvd"), "CREATE TABLE t (x INT NOT NULL)"));
    // The NULL in the third row breaks the NOT NULL rule. The two good rows before it must not
    // stay behind, so the count expected after the failure is 0.
    const QList<sql::Row> rows{{1}, {2}, {QVariant()}, {4}};

    // Alone, a statement of whole rows is written or not at all, and its failure is reported.
    captured.clear();
    const QtMessageHandler previous = qInstallMessageHandler(captureMessages);
    const bool inserted = sql::insert("t", {"x"}, rows, &file);
    qInstallMessageHandler(previous);
    QVERIFY(!inserted);
    QCOMPARE(captured.size(), 6);
    QVERIFY(captured.at(3).contains("NOT NULL"));
    QCOMPARE(sql::count("t", &file), 0u);

    // In a transaction the failure is returned as well, and the rollback leaves nothing.
    sql::InsertForm quiet;
    quiet.reported = false;
    {
        ConnectionLock lock(&file);
        // The transaction is started on the handle itself, and the lock is released again before
        // the insert is called.
        QVERIFY(file.handle().transaction());
    }
    QVERIFY(!sql::insert("t", {"x"}, rows, &file, quiet));
    {
        ConnectionLock lock(&file);
        QVERIFY(file.handle().rollback());
    }
    QCOMPARE(sql::count("t", &file), 0u);
    // The first two rows are valid, so this shows that the connection works normally again after
    // the failed insert and the rollback.
    QVERIFY(sql::insert("t", {"x"}, rows.mid(0, 2), &file, quiet));
    QCOMPARE(sql::count("t", &file), 2u);
}

void SqlTest::failedStatementReport()
{
    captured.clear();
    const QtMessageHandler previous = qInstallMessageHandler(captureMessages);
    const QList<QSqlRecord> rows = sql::select("no_such_table", {"name", "x"});
    qInstallMessageHandler(previous);
    QVERIFY(rows.isEmpty());
    // A report is six messages in a fixed order: an empty line, the request error, the native
    // code, the database text, the driver text and the "Test:" line. Code that adds or merges
    // messages has to keep these positions.
    QCOMPARE(captured.size(), 6);
    QCOMPARE(captured.at(0), QString());
    QVERIFY(captured.at(1).startsWith("SQL request error:  "));
    QCOMPARE(captured.at(2), QStringLiteral("Native code:  \"1146\""));
    QVERIFY(captured.at(3).startsWith("Database:  \"Table 'talvomera_laptop.no_such_table' doesn't exist\""));
    QVERIFY(captured.at(4).startsWith("Driver:  "));
    QVERIFY(captured.at(5).startsWith("Test:  \"Table"));
}

void SqlTest::executeScripts_data()
{
    // result is what execute must return and rows is the number of rows in t afterwards. They are
    // separate because a script can fail and still have stored something.
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("rows");
    QTest::newRow("pieces") << QByteArray("INSERT INTO t VALUES (1)\n#\nINSERT INTO t VALUES (2)\n") << true << 2;
    // The closing separator leaves an empty last piece, which makes the result false although both
    // inserts were carried out.
    QTest::newRow("ends with #") << QByteArray("INSERT INTO t VALUES (1)\n#\nINSERT INTO t VALUES (2)\n#") << false << 2;
    QTest::newRow("failure does not stop the rest")
        << QByteArray("INSERT INTO nowhere VALUES (1)#INSERT INTO t VALUES (3)") << false << 1;
    // The length is given because a QByteArray built from a plain literal would end at the NUL: 24
    // characters of SQL, the NUL and 8 more make 33. The rest after the NUL must not be run, or
    // the result would be false.
    QTest::newRow("stops at NUL") << QByteArray("INSERT INTO t VALUES (1)\0#garbage", 33) << true << 1;
    QTest::newRow("utf8") << QByteArray("INSERT INTO t VALUES (1) -- \xd0\xb4\xd0\xb0\n") << true << 1;
}

void SqlTest::executeScripts()
{
    QFETCH(QByteArray, script);
    QFETCH(bool, result);
    QFETCH(int, rows);
    QTemporaryDir dir;
    const QString scriptPath = dir.filePath("script.sql");
    QVERIFY(writeFile(scriptPath, script));

    QVERIFY(testdb::adminExec("CREATE TABLE talvomera_laptop.t (v INT)"));
    QCOMPARE(sql::execute(scriptPath, nullptr), result);
    QCOMPARE(sql::count("t", nullptr), unsigned(rows));

    // The same script runs against SQLite and has to give the same result and row count as on the
    // server.
    SafeSqlDatabase file("sourceSqlite");
    QVERIFY(newSqliteFile(file, dir.filePath("file.tvd"), "CREATE TABLE t (v INT)"));
    QCOMPARE(sql::execute(scriptPath, &file), result);
    QCOMPARE(sql::count("t", &file), unsigned(rows));

    QVERIFY(!sql::execute(dir.filePath("missing.sql"), &file));
}

void SqlTest::tablesColumnsAndCounters()
{
    QCOMPARE(sql::tables(), QStringList{"settings"});
    // The last argument names the column after which the new one is placed. An empty string, as
    // used further down, puts it at the end.
    QVERIFY(sql::addColumn("settings", "extra", "FLOAT NOT NULL DEFAULT 0", "name"));
    QCOMPARE(sql::columns("settings"), (QStringList{"id", "name", "extra", "value"}));
    QVERIFY(sql::addColumn("settings", "last", "INT", QString()));
    QCOMPARE(sql::columns("settings").last(), QStringLiteral("last"));
    QVERIFY(sql::removeColumn("settings", "extra"));
    // Removing a column that is already gone is a failure, not a silent success.
    QVERIFY(!sql::removeColumn("settings", "extra"));
    QVERIFY(sql::columns("no_such_table").isEmpty());

    QVERIFY(testdb::adminExec("CREATE TABLE talvomera_laptop.Users (id INT)"));
    QVERIFY(sql::renameTables({{"Users", "users_tmp"}, {"settings", "Settings2"}}));
    QStringList tables = sql::tables();
    // Sorted because the order in which tables are listed is not part of the check. The sort is
    // case-sensitive, so the capital S comes before the small u.
    tables.sort();
    QCOMPARE(tables, (QStringList{"Settings2", "users_tmp"}));
    QVERIFY(!sql::renameTables({{"missing", "x"}}));
}

void SqlTest::accounts()
{
    SafeSqlDatabase root("root-local");
    QVERIFY(root.openLocalRoot(true));
    SafeSqlDatabase* const main = SafeSqlDatabase::_main_db;
    // The account helpers run on the main connection; point it at the administrator for a moment.
    main->close();
    QVERIFY(main->openLocalRoot(true));

    // Accounts belong to the server and not to the test database, so one left by an interrupted
    // run would survive init.
    testdb::adminExec("DROP USER IF EXISTS 'quote_user'@'localhost'");
    // A single quote, double quotes and a backslash would each break or change a statement that
    // did not escape them.
    const QString password = QStringLiteral("it's \"odd\" \\ pw");
    QVERIFY(sql::createUser("quote_user", password, "talvomera_laptop", "localhost"));
    QVERIFY(sql::checkAllRights("quote_user", "localhost"));
    SafeSqlDatabase probe("probe");
    // Logging in is the real proof that the server stored exactly this password.
    QVERIFY(probe.open("localhost", "talvomera_laptop", "quote_user", password));
    probe.close();
    // An account that exists is no failure: it takes the password given now.
    QVERIFY(sql::createUser("quote_user", "next-pw", "talvomera_laptop", "localhost"));
    // The old password must stop working. Otherwise the second createUser could have returned true
    // without changing anything.
    QVERIFY(!probe.open("localhost", "talvomera_laptop", "quote_user", password));
    QVERIFY(probe.open("localhost", "talvomera_laptop", "quote_user", "next-pw"));
    probe.close();

    testdb::adminExec("DROP USER IF EXISTS 'plain_user'@'localhost'");
    testdb::adminExec("CREATE USER 'plain_user'@'localhost'");
    // The account exists but has no rights yet, so the check has to be false here and true after
    // setAllRights. An account that does not exist gives false as well.
    QVERIFY(!sql::checkAllRights("plain_user", "localhost"));
    QVERIFY(sql::setAllRights("plain_user", "talvomera_laptop", "localhost", &root));
    QVERIFY(sql::checkAllRights("plain_user", "localhost"));
    QVERIFY(!sql::checkAllRights("nobody", "localhost"));

    testdb::adminExec("DROP USER IF EXISTS 'quote_user'@'localhost'");
    testdb::adminExec("DROP USER IF EXISTS 'plain_user'@'localhost'");
    main->close();
    // Back to the ordinary local login, which the other tests use.
    QVERIFY(main->openLocal());
}

void SqlTest::createDatabase()
{
    QTemporaryDir dir;
    const QString schema = dir.filePath("schema.sql");
    QVERIFY(writeFile(schema, "CREATE TABLE a (id INT)\n#\nCREATE TABLE b (id INT)\n"));
    SafeSqlDatabase* const main = SafeSqlDatabase::_main_db;
    main->close();
    // createDB takes no connection argument, so the main connection itself has to be logged in as
    // the administrator.
    QVERIFY(main->openLocalRoot(true));
    testdb::adminExec("DROP DATABASE IF EXISTS talvomera_created");
    QVERIFY(sql::createDB("talvomera_created", schema));
    QCOMPARE(testdb::adminValue("SELECT COUNT(*) FROM information_schema.TABLES WHERE "
                                "TABLE_SCHEMA='talvomera_created'")
                 .toInt(),
             2);
    QCOMPARE(testdb::adminValue("SELECT DEFAULT_CHARACTER_SET_NAME FROM information_schema.SCHEMATA WHERE "
                                "SCHEMA_NAME='talvomera_created'")
                 .toString(),
             QStringLiteral("utf8mb3"));
    // Again over the existing database: dropped and made anew. An unreadable schema fails.
    QVERIFY(sql::createDB("talvomera_created", schema));
    // The existing database is not kept when the schema cannot be read: the two tables from the
    // call before are gone, as the count of 0 shows.
    QVERIFY(!sql::createDB("talvomera_created", dir.filePath("missing.sql")));
    QCOMPARE(testdb::adminValue("SELECT COUNT(*) FROM information_schema.TABLES WHERE "
                                "TABLE_SCHEMA='talvomera_created'")
                 .toInt(),
             0);
    testdb::adminExec("DROP DATABASE IF EXISTS talvomera_created");
    main->close();
    QVERIFY(main->openLocal());
}

void SqlTest::prepareString()
{
    // Double quotes become single ones, and an apostrophe already in the text stays as it is,
    // neither doubled nor escaped.
    QCOMPARE(sql::prepareString("say \"hi\" it's"), QStringLiteral("say 'hi' it's"));
    // A backtick inside the name is doubled, so it cannot end the quoted identifier early.
    QCOMPARE(sql::identifier("we`ird"), QStringLiteral("`we``ird`"));
}

// Supplies main() and runs the class. The .moc include after it is needed because a class with
// Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(SqlTest)
#include "tst_sql.moc"
