// Where the database passwords go: a false base station that asks for a login method revealing
// the password learns nothing of it, a base station with a configured certificate authority is
// reached over TLS or not at all, and the administrator passwords come from root's own file.
#include "config/configuration.h"
#include "database/safesqldatabase.h"
#include "support/fakebasestation.h"
#include "support/testdatabase.h"

#include <QFile>
#include <QProcess>
#include <QSslKey>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QByteArray basestationPassword = "Bs7cRet9";

// A configuration whose base station listens on `port`, with `extra` lines in its [basestation] group.
void useBasestation(const QTemporaryDir& dir, quint16 port, const QString& extra = QString())
{
    testdb::useConfigurationWith(dir.filePath(QStringLiteral("talvomera-laptop.conf")),
                                 QStringLiteral("[database]\nremote_port=%1\n[basestation]\npassword=%2\n%3")
                                     .arg(port)
                                     .arg(QString::fromLatin1(basestationPassword), extra));
}

// A self-signed certificate, its own authority, and its key: `base`.pem and `base`.key.
bool makeCertificate(const QString& base)
{
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1", "-keyout",
                   base + QStringLiteral(".key"), "-out", base + QStringLiteral(".pem")});
    return openssl.waitForFinished(60000) && openssl.exitStatus() == QProcess::NormalExit && openssl.exitCode() == 0;
}

void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

} // namespace

class CredentialsTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void revealingLoginMethodsAreRefused_data();
    void revealingLoginMethodsAreRefused();
    void configuredAuthorityRequiresTls();
    void certificateCheckedAgainstAuthority_data();
    void certificateCheckedAgainstAuthority();
    void administratorPasswords_data();
    void administratorPasswords();
    void rootOpensWithTheAdministratorFile();
};

void CredentialsTest::cleanup()
{
    qputenv("USER", "tester");
    testdb::restoreConfiguration();
}

void CredentialsTest::revealingLoginMethodsAreRefused_data()
{
    QTest::addColumn<QByteArray>("method");
    // In plain text; through a question the client answers with the password; encrypted with a
    // public key the server itself hands over.
    QTest::newRow("cleartext") << QByteArray("mysql_clear_password");
    QTest::newRow("dialog") << QByteArray("dialog");
    QTest::newRow("sha256") << QByteArray("sha256_password");
    QTest::newRow("caching sha2") << QByteArray("caching_sha2_password");
}

void CredentialsTest::revealingLoginMethodsAreRefused()
{
    QFETCH(QByteArray, method);
    FakeBaseStation station(method);
    const quint16 port = station.start();
    QVERIFY(port != 0);
    QTemporaryDir dir;
    useBasestation(dir, port);

    SafeSqlDatabase remote(QStringLiteral("source"));
    QVERIFY(!remote.openRemote(QStringLiteral("127.0.0.1")));
    QVERIFY(!QSqlDatabase::contains(QStringLiteral("source")));
    QTRY_VERIFY_WITH_TIMEOUT(station.clientGone(), 60000);
    QVERIFY2(station.received().contains("strelvanix"), "the client never answered the greeting");
    QVERIFY(station.switchRequested());
    // The client cannot load the method and answers the switch with an empty packet: its header
    // (length 0, sequence 3) and nothing of the password.
    QCOMPARE(station.receivedAfterSwitch(), QByteArray("\0\0\0\x03", 4));
    QVERIFY(!station.received().contains(basestationPassword));
}

void CredentialsTest::configuredAuthorityRequiresTls()
{
    FakeBaseStation station{QByteArray()};
    const quint16 port = station.start();
    QVERIFY(port != 0);
    QTemporaryDir dir;

    // Without an authority the station offering no TLS is reached, and the link says so.
    useBasestation(dir, port);
    {
        SafeSqlDatabase remote(QStringLiteral("source"));
        QVERIFY2(remote.openRemote(QStringLiteral("127.0.0.1")), qPrintable(remote.lastOpenError().text()));
        QVERIFY(!remote.isEncrypted());
    }

    // With one, the client library would fall back to an unencrypted link: it is refused.
    const QString authority = dir.filePath(QStringLiteral("basestation-ca.pem"));
    writeFile(authority, "not read: the station offers no TLS\n");
    useBasestation(dir, port, QStringLiteral("ssl_ca=") + authority);
    SafeSqlDatabase remote(QStringLiteral("source"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("offers no TLS")));
    QVERIFY(!remote.openRemote(QStringLiteral("127.0.0.1")));
    QVERIFY(!remote.isOpen());
    QVERIFY(!QSqlDatabase::contains(QStringLiteral("source")));
    QVERIFY2(remote.lastOpenError().text().contains(QStringLiteral("TLS")), qPrintable(remote.lastOpenError().text()));
}

void CredentialsTest::certificateCheckedAgainstAuthority_data()
{
    QTest::addColumn<QString>("authority");
    QTest::addColumn<bool>("opens");
    QTest::newRow("the station's own") << QStringLiteral("station") << true;
    QTest::newRow("another") << QStringLiteral("other") << false;
}

void CredentialsTest::certificateCheckedAgainstAuthority()
{
    QFETCH(QString, authority);
    QFETCH(bool, opens);
    QVERIFY(QSslSocket::supportsSsl());
    QTemporaryDir dir;
    QVERIFY(makeCertificate(dir.filePath(QStringLiteral("station"))));
    QVERIFY(makeCertificate(dir.filePath(QStringLiteral("other"))));
    QFile key(dir.filePath(QStringLiteral("station.key")));
    QVERIFY(key.open(QIODevice::ReadOnly));
    FakeBaseStation station{QByteArray()};
    station.offerTls(QSslCertificate::fromPath(dir.filePath(QStringLiteral("station.pem"))).value(0),
                     QSslKey(&key, QSsl::Rsa));
    const quint16 port = station.start();
    QVERIFY(port != 0);
    useBasestation(dir, port, QStringLiteral("ssl_ca=") + dir.filePath(authority + QStringLiteral(".pem")));

    SafeSqlDatabase remote(QStringLiteral("source"));
    QCOMPARE(remote.openRemote(QStringLiteral("127.0.0.1")), opens);
    QCOMPARE(remote.isEncrypted(), opens);
    if (opens) {
        // The login went inside TLS: the station read it only after the handshake.
        QVERIFY(station.received().contains("strelvanix"));
    } else {
        QVERIFY2(remote.lastOpenError().text().contains(QStringLiteral("certificate")),
                 qPrintable(remote.lastOpenError().text()));
        QVERIFY(!station.received().contains("strelvanix"));
    }
}

void CredentialsTest::administratorPasswords_data()
{
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<QString>("mainGroup");
    QTest::addColumn<QString>("administratorFile");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("reportsMainFile");
    const QString main = QStringLiteral("password1=from-main");
    const QString own = QStringLiteral("[administrator]\npassword1=\npassword2=from-own-file\n");
    QTest::newRow("root reads its own file first") << QByteArray("root") << main << own
                                                   << QStringList{"", "from-own-file"} << false;
    QTest::newRow("others never read it") << QByteArray("tester") << QString() << own << QStringList{} << false;
    QTest::newRow("others keep the main file's") << QByteArray("tester") << main << own
                                                 << QStringList{"from-main"} << true;
    QTest::newRow("older installation") << QByteArray("root") << main << QString()
                                        << QStringList{"from-main"} << true;
    QTest::newRow("own file without passwords") << QByteArray("root") << main
                                                << QStringLiteral("[administrator]\n;password1=\n")
                                                << QStringList{"from-main"} << true;
}

void CredentialsTest::administratorPasswords()
{
    QFETCH(QByteArray, user);
    QFETCH(QString, mainGroup);
    QFETCH(QString, administratorFile);
    QFETCH(QStringList, expected);
    QFETCH(bool, reportsMainFile);
    QTemporaryDir dir;
    if (!administratorFile.isNull())
        writeFile(dir.filePath(QStringLiteral("administrator.conf")), administratorFile.toUtf8());
    QFile::setPermissions(dir.filePath(QStringLiteral("administrator.conf")), QFile::ReadOwner | QFile::WriteOwner);
    qputenv("USER", user);
    // The generated file's own [administrator] group is replaced by the row's.
    testdb::useConfigurationAt(dir.filePath(QStringLiteral("talvomera-laptop.conf")), mainGroup);
    QCOMPARE(Configuration::administratorPath(), dir.filePath(QStringLiteral("administrator.conf")));
    if (reportsMainFile)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("administrator passwords are read from")));
    QCOMPARE(Configuration::administratorPasswords(), expected);
    // Reported once per reading of the file.
    QCOMPARE(Configuration::administratorPasswords(), expected);
}

void CredentialsTest::rootOpensWithTheAdministratorFile()
{
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("administrator.conf")),
              "[administrator]\npassword1=wrong\npassword2=" + testdb::rootPassword().toUtf8() + "\n");
    QFile::setPermissions(dir.filePath(QStringLiteral("administrator.conf")), QFile::ReadOwner | QFile::WriteOwner);
    qputenv("USER", "root");
    testdb::useConfigurationAt(dir.filePath(QStringLiteral("talvomera-laptop.conf")),
                               QStringLiteral("password1=not-this-one"));
    SafeSqlDatabase db(QStringLiteral("root-local"));
    QVERIFY(db.openLocalRoot(true));
    QCOMPARE(db.handle().databaseName(), QStringLiteral("mysql"));
}

QTEST_MAIN(CredentialsTest)
#include "tst_credentials.moc"
