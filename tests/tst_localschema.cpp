// The local schema script installed on the private MariaDB server, and its seed users' digests.
#include "config/configuration.h"
#include "database/localschema.h"
#include "database/safesqldatabase.h"
#include "database/sql.h"
#include "support/testdatabase.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QtTest>

namespace {

// toHex() gives lower-case digits, the form the schema accepts for a seed digest;
// seedDigestsFromConfiguration() checks that an upper-case one is not taken.
QString md5(const QByteArray& password)
{
    return QString::fromLatin1(QCryptographicHash::hash(password, QCryptographicHash::Md5).toHex());
}

/// Rows of `text` on the local database, each row's columns joined by "|".
QStringList rows(const QString& text)
{
    QStringList result;
    QSqlQuery query(testdb::admin());
    // A failed statement comes back as one row that names it, so a comparison with expected rows
    // fails and prints the statement.
    if (!query.exec(text))
        return {QStringLiteral("failed: ") + text};
    while (query.next()) {
        QStringList columns;
        // NULL is spelled out to tell it from an empty text: a missing hdate gives NULL, while an
        // empty user name leaves nothing after the bar.
        for (int i = 0; i < query.record().count(); ++i)
            columns << (query.isNull(i) ? QStringLiteral("NULL") : query.value(i).toString());
        result << columns.join(QLatin1Char('|'));
    }
    return result;
}

/// The generated test configuration with an [accounts] group of `accounts` lines appended,
/// made current.
void useAccounts(const QString& accounts)
{
    QFile source(Configuration::path());
    QVERIFY(source.open(QIODevice::ReadOnly | QIODevice::Text));
    const QByteArray text = source.readAll() + "\n[accounts]\n" + accounts.toUtf8() + "\n";
    const QString path = QFileInfo(source).dir().filePath(QStringLiteral("tst_localschema.conf"));
    QFile target(path);
    QVERIFY(target.open(QIODevice::WriteOnly | QIODevice::Truncate));
    target.write(text);
    // Closed before reload(), because buffered text might otherwise not be on disk when the
    // configuration is read. The changed environment outlives this function, so cleanup() has to
    // restore the configuration.
    target.close();
    qputenv("TALVOMERA_LAPTOP_CONFIG", path.toUtf8());
    Configuration::reload();
}

// Accepts either letter case, so a stored pass that does not match cannot equal an MD5 digest,
// however its letters are written.
const QRegularExpression anyDigest(QStringLiteral("^[0-9a-fA-F]{32}$"));

} // namespace

class LocalSchemaTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void scriptPieces();
    void installedSchema();
    void defaultsOfLogAndTestRows();
    void seedDigestsFromConfiguration();
    void rawScriptThroughCreateDB();
};

void LocalSchemaTest::init()
{
    QVERIFY2(testdb::freshLocalDatabase(), "the private test server must be running (tools/test.sh)");
}

// Qt Test also runs this after a failed test, so the accounts set up by one test do not reach the
// next.
void LocalSchemaTest::cleanup()
{
    testdb::restoreConfiguration();
}

void LocalSchemaTest::scriptPieces()
{
    QFile file(QString::fromLatin1(localschema::scriptPath));
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString text = QString::fromUtf8(file.readAll());
    const QStringList pieces = text.split(QLatin1Char('#'));
    // The script's statements are separated by #, and the 26 pieces are the 24 CREATE TABLE and 2
    // INSERT INTO counted below. A # at the end or inside a text would add a piece, and a blank
    // piece fails the loop.
    QCOMPARE(pieces.size(), 26);
    for (const QString& piece : pieces)
        QVERIFY(!piece.trimmed().isEmpty());
    QCOMPARE(text.count(QStringLiteral("CREATE TABLE")), 24);
    QCOMPARE(text.count(QStringLiteral("INSERT INTO")), 2);
    // No digest is committed: nothing in the script looks like one.
    QVERIFY(!text.contains(QRegularExpression(QStringLiteral("[0-9a-fA-F]{32}"))));
}

void LocalSchemaTest::installedSchema()
{
    QVERIFY(localschema::install(SafeSqlDatabase::_main_db));

    const QStringList tables = rows("SELECT TABLE_NAME, ENGINE FROM information_schema.TABLES "
                                    "WHERE TABLE_SCHEMA='talvomera_laptop' ORDER BY TABLE_NAME");
    QCOMPARE(tables.size(), 24);
    for (const QString& table : tables) {
        const QString engine = table.section(QLatin1Char('|'), 1);
        // The bar belongs to the prefix so that only the table named exactly tests is expected as
        // MyISAM, not another whose name merely begins that way.
        QCOMPARE(engine, table.startsWith(QLatin1String("tests|")) ? QStringLiteral("MyISAM")
                                                                   : QStringLiteral("InnoDB"));
    }
    // Depending on the server, the same collation is called utf8_general_ci or utf8mb3_general_ci.
    // Removing mb3 makes both equal, and a single joined value shows that the tables all share it.
    QCOMPARE(rows("SELECT DISTINCT TABLE_COLLATION FROM information_schema.TABLES "
                  "WHERE TABLE_SCHEMA='talvomera_laptop'")
                 .join(QLatin1Char(','))
                 .remove(QStringLiteral("mb3")),
             QStringLiteral("utf8_general_ci"));

    QStringList settings = rows("SELECT name, value FROM talvomera_laptop.settings");
    QCOMPARE(settings.size(), 19);
    const int ip = settings.indexOf(QRegularExpression(QStringLiteral("BASESTATION_IP\\|.*")));
    QVERIFY(ip >= 0);
    // takeAt() also removes the entry, since the address is not a fixed value: the 19 settings
    // become the 18 compared with the list below.
    const QStringList octets = settings.takeAt(ip).section(QLatin1Char('|'), 1).split(QLatin1Char('.'));
    QCOMPARE(octets.size(), 4);
    QVERIFY(octets.at(0) == "10" || octets.at(0) == "192" || octets.at(0) == "172");
    const QStringList expected{
        "DATABASE_VERSION|1.6", "LANGUAGE|ru", "SERIAL|00000000", "DEVICE_MAC|XX:XX:XX:XX:XX:XX",
        "SENSOR0_PRECISION|1", "SENSOR1_PRECISION|1", "SENSOR2_PRECISION|3", "SENSOR0_ACCURACY|3",
        "SENSOR1_ACCURACY|3", "SENSOR2_ACCURACY|0.03", "INPUT_VOLUME|0.2", "OUTPUT_VOLUME|0.2",
        "OUTPUT_SENSORS_LIMIT|8.1", "CONFIGURATION_VERSION|0.0", "CONFIGURATION_DATE|01.01.2000 12:00",
        "ORGANIZATION_NAME|Organization name", "ASSISTANT_NUMBER|0", "LAST_MODIFIED_BY|"};
    QCOMPARE(settings, expected);

    QCOMPARE(rows("SELECT id, type, unused, login, name FROM talvomera_laptop.users ORDER BY id"),
             (QStringList{"1|3|0|supervisor|", "2|2|0|constructor|", "3|1|0|tester|", "4|252|0|restorer|"}));
    QCOMPARE(testdb::adminValue("SELECT description FROM talvomera_laptop.users WHERE id=4").toString(),
             QStringLiteral("Фиксированный пользователь обслуживающий комплекс TALVO-mera."));
    // The seeded ids run from 1 to 4. A row inserted without an id must get 5, so the counter has
    // moved past the seeds.
    QVERIFY(testdb::adminExec("INSERT INTO talvomera_laptop.users (type, login, pass, name, description) "
                              "VALUES (1, 'next', 'p', '', '')"));
    QCOMPARE(testdb::adminValue("SELECT MAX(id) FROM talvomera_laptop.users").toInt(), 5);
}

void LocalSchemaTest::defaultsOfLogAndTestRows()
{
    QVERIFY(localschema::install(SafeSqlDatabase::_main_db));
    // Both limits come from the server's clock, which also stamps the row, so a different clock on
    // the test's side cannot matter.
    const QDateTime before = testdb::adminValue("SELECT NOW()").toDateTime();
    QVERIFY(testdb::adminExec("INSERT INTO talvomera_laptop.logs (type, text) VALUES (0, 'started')"));
    QVERIFY(testdb::adminExec("INSERT INTO talvomera_laptop.tests (line, user) VALUES (7, 3)"));
    const QDateTime after = testdb::adminValue("SELECT NOW()").toDateTime();

    const QStringList log = rows("SELECT user, date FROM talvomera_laptop.logs");
    QCOMPARE(log.size(), 1);
    QCOMPARE(log.first().section(QLatin1Char('|'), 0, 0), QStringLiteral("0"));
    const QDateTime logged = testdb::adminValue("SELECT date FROM talvomera_laptop.logs").toDateTime();
    QVERIFY(logged >= before && logged <= after);

    QCOMPARE(rows("SELECT hdate, date IS NOT NULL FROM talvomera_laptop.tests"), QStringList{"NULL|1"});
}

void LocalSchemaTest::seedDigestsFromConfiguration()
{
    const QString supervisor = md5("supervisor test password");
    // The third digest starts with 32 valid digits but goes on with a quote and a second row of
    // values. Put into the INSERT as it stands, it would add a user, so the check for exactly four
    // users below shows that the whole value is validated.
    useAccounts(QStringLiteral("seed_user1_digest=") + supervisor + QStringLiteral("\n"
                "seed_user2_digest=") + md5("constructor").toUpper() + QStringLiteral("\n"
                "seed_user3_digest=0123456789abcdef0123456789abcdef', '', ''), (9, 255, 'x\n"
                "seed_user4_digest=\n"));
    // A failed QVERIFY in useAccounts() leaves only that helper, so the test has to ask here
    // whether to stop.
    QVERIFY(!QTest::currentTestFailed());

    QVERIFY(localschema::install(SafeSqlDatabase::_main_db));
    const QStringList users = rows("SELECT id, pass FROM talvomera_laptop.users ORDER BY id");
    QCOMPARE(users.size(), 4);
    QCOMPARE(users.at(0), QStringLiteral("1|") + supervisor);
    // Upper-case, malformed and missing digests: those accounts cannot log in.
    for (int i = 1; i < 4; ++i) {
        // The pass must be filled and yet not look like a digest, so the account exists but no
        // password's MD5 text can equal it.
        const QString pass = users.at(i).section(QLatin1Char('|'), 1);
        QVERIFY2(!anyDigest.match(pass).hasMatch(), qPrintable(pass));
        QVERIFY(!pass.isEmpty());
    }
}

void LocalSchemaTest::rawScriptThroughCreateDB()
{
    // Without the configuration step the resource still installs, with no account usable.
    QVERIFY(sql::createDB(QStringLiteral("talvomera_laptop"), QString::fromLatin1(localschema::scriptPath)));
    QCOMPARE(testdb::adminValue("SELECT COUNT(*) FROM information_schema.TABLES "
                                "WHERE TABLE_SCHEMA='talvomera_laptop'")
                 .toInt(),
             24);
    for (const QString& user : rows("SELECT pass FROM talvomera_laptop.users"))
        QVERIFY2(!anyDigest.match(user).hasMatch(), qPrintable(user));
}

QTEST_MAIN(LocalSchemaTest)
#include "tst_localschema.moc"
