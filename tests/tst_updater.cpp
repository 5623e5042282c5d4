// The update check against a loopback HTTPS server of the test's own (its certificate made with
// openssl for the run), and the self-upgrade with stand-ins for the terminal, sudo and apt.
#include "app/app.h"
#include "app/configuration.h"
#include "app/updater.h"
#include "support/recordingrunner.h"
#include "support/testdatabase.h"

#include <QQuickWindow>
#include <QSignalSpy>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

const QString indexPath = QStringLiteral("/releases/ubuntu-20/dists/squeeze/non-free/binary-amd64/Packages");

QByteArray packageIndex(const QStringList& versions)
{
    QByteArray index = "Package: other-tool\nFilename: pool/o/other-tool_9.9.9_amd64.deb\n\n";
    for (const QString& version : versions) {
        index += "Package: talvomera-laptop\nVersion: " + version.toUtf8() + "\nArchitecture: amd64\n"
                 "Filename: pool/non-free/t/talvomera-laptop/talvomera-laptop_" + version.toUtf8() + "_amd64.deb\n\n";
    }
    return index;
}

QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool writeScript(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size()
           && file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

/// A loopback web server for the package index: HTTPS with the given certificate, or plain HTTP
/// without one. It answers every GET with `body`, or holds the requests unanswered when `silent`
/// until answerHeld().
class IndexServer : public QTcpServer
{
public:
    QSslCertificate certificate;
    QSslKey key;
    QByteArray body;
    bool silent = false;
    QStringList requests;
    QList<QSsl::SslProtocol> protocols;

    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(serverPort()); }

    void answerHeld()
    {
        for (QTcpSocket* socket : std::as_const(m_held))
            answer(socket);
        m_held.clear();
    }

protected:
    void incomingConnection(qintptr descriptor) override
    {
        if (certificate.isNull()) {
            auto* socket = new QTcpSocket(this);
            socket->setSocketDescriptor(descriptor);
            serve(socket);
            return;
        }
        auto* socket = new QSslSocket(this);
        socket->setSocketDescriptor(descriptor);
        socket->setLocalCertificate(certificate);
        socket->setPrivateKey(key);
        serve(socket);
        socket->startServerEncryption();
    }

private:
    void serve(QTcpSocket* socket)
    {
        auto received = std::make_shared<QByteArray>();
        connect(socket, &QIODevice::readyRead, this, [this, socket, received] {
            *received += socket->readAll();
            if (!received->contains("\r\n\r\n"))
                return;
            requests << QString::fromLatin1(received->left(received->indexOf("\r\n")));
            if (auto* secure = qobject_cast<QSslSocket*>(socket))
                protocols << secure->sessionProtocol();
            if (silent)
                m_held << socket;
            else
                answer(socket);
        });
    }

    void answer(QTcpSocket* socket)
    {
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: "
                      + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
    }

    QList<QTcpSocket*> m_held;
};

// The terminal runs its -e command as gnome-terminal would, with the stand-in sudo and apt first on
// the path. sudo writes down what it was asked to run and the password line it read; like the real
// one it reads none while it holds a cached login ("sudo-cached"), unless -k tells it to forget it.
// apt writes down its arguments, the line its standard input carried and its debconf frontend.
const QByteArray terminalStandIn = R"(#!/bin/sh
dir=$(dirname "$0")
printf '%s\n' "$@" > "$dir/terminal-arguments"
env > "$dir/terminal-environment"
[ "$1" = --wait ] && [ "$2" = -e ] || exit 64
PATH="$dir/bin:/usr/bin:/bin"
unset DEBIAN_FRONTEND
export PATH
eval "$3" > "$dir/terminal-output" 2>&1
)";
const QByteArray sudoStandIn = R"(#!/bin/sh
dir=$(dirname "$0")/..
reset=; stdin=
while [ $# -gt 0 ]; do
  case $1 in -k) reset=1 ;; -S) stdin=1 ;; -*) exit 1 ;; *) break ;; esac
  shift
done
[ -n "$stdin" ] || exit 1
password=
if [ -n "$reset" ] || [ ! -e "$dir/sudo-cached" ]; then IFS= read -r password; fi
printf '%s|%s\n' "$*" "$password" >> "$dir/sudo-log"
exec "$@"
)";
const QByteArray aptStandIn = R"(#!/bin/sh
dir=$(dirname "$0")/..
answer=
IFS= read -r answer
printf '%s|%s|%s\n' "$*" "$answer" "$DEBIAN_FRONTEND" >> "$dir/apt-log"
[ "$1" = update ] && exit $(cat "$dir/update-exit")
exit 0
)";

} // namespace

class TestUpdater : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void newerVersion_data();
    void newerVersion();
    void versionFromIndex_data();
    void versionFromIndex();
    void hintFromIndex_data();
    void hintFromIndex();
    void untrustedServerGivesNoHint();
    void silentServerGivesUp();
    void hintAppearsOnReply();
    void newerCheckReplacesPendingOne();
    void checkWaitsForTheFirstFrame();
    void plainHttpWithoutTls();
    void noConfiguredHostLooksNowhere();
    void cancelledPasswordStartsNothing();
    void upgradeRunsAptThroughSudo_data();
    void upgradeRunsAptThroughSudo();
    void failedRestartKeepsProgram();

private:
    void useUpdateHost(const QString& host);
    /// Starts `server` over HTTPS with the run's certificate and makes it the update server.
    bool serveIndex(IndexServer& server, const QByteArray& body, bool silent = false);
    QString tool(const QString& name) const { return m_tools.filePath(name); }

    QTemporaryDir m_tools;
    QSslCertificate m_certificate;
    QSslKey m_key;
    RecordingRunner* m_runner = nullptr;
    int m_quits = 0;
    QStringList m_passwordDialog;
};

void TestUpdater::initTestCase()
{
    QVERIFY(QSslSocket::supportsSsl());
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-days", "2",
                   "-subj", "/CN=localhost", "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost", "-keyout",
                   tool("key.pem"), "-out", tool("certificate.pem")});
    QVERIFY(openssl.waitForFinished(30000));
    QCOMPARE(openssl.exitCode(), 0);
    const QList<QSslCertificate> certificates = QSslCertificate::fromPath(tool("certificate.pem"));
    QCOMPARE(certificates.size(), 1);
    m_certificate = certificates.first();
    QFile key(tool("key.pem"));
    QVERIFY(key.open(QIODevice::ReadOnly));
    m_key = QSslKey(&key, QSsl::Ec);
    QVERIFY(!m_key.isNull());

    QVERIFY(QDir().mkpath(tool("bin")));
    QVERIFY(writeScript(tool("gnome-terminal"), terminalStandIn));
    QVERIFY(writeScript(tool("bin/sudo"), sudoStandIn));
    QVERIFY(writeScript(tool("bin/apt"), aptStandIn));
    // The password file goes below a temporary folder whose name a shell would split.
    QVERIFY(QDir().mkpath(tool("it's tmp")));
    qputenv("TMPDIR", tool("it's tmp").toUtf8());

    App::create(nullptr, QStringLiteral("v1.1.1"), nullptr);
    QVERIFY(App::m_app);
}

void TestUpdater::cleanupTestCase()
{
    App::destroy();
    testdb::restoreConfiguration();
}

void TestUpdater::init()
{
    ExternalTools& tools = App::m_app->externalTools();
    tools.updateAuthorities = {m_certificate};
    tools.terminal = tool("gnome-terminal");
    m_runner = new RecordingRunner;
    tools.runner.reset(m_runner);
    m_quits = 0;
    tools.quit = [this] { ++m_quits; };
    m_passwordDialog.clear();
    for (const char* record : {"terminal-arguments", "terminal-environment", "terminal-output", "sudo-log", "apt-log",
                               "sudo-cached"})
        QFile::remove(tool(QLatin1String(record)));
}

void TestUpdater::useUpdateHost(const QString& host)
{
    testdb::useUpdateHost(QStringLiteral("updater.conf"), host);
    QCOMPARE(Configuration::value(QStringLiteral("update/host")), host);
}

bool TestUpdater::serveIndex(IndexServer& server, const QByteArray& body, bool silent)
{
    server.certificate = m_certificate;
    server.key = m_key;
    server.body = body;
    server.silent = silent;
    if (!server.listen(QHostAddress::LocalHost))
        return false;
    useUpdateHost(server.host());
    return Configuration::value(QStringLiteral("update/host")) == server.host();
}

void TestUpdater::newerVersion_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("candidate");
    QTest::addColumn<bool>("newer");
    QTest::newRow("minor step") << "1.1.1" << "1.2.0" << true;
    QTest::newRow("same") << "1.1.1" << "1.1.1" << false;
    QTest::newRow("older") << "1.1.1" << "1.0.9" << false;
    QTest::newRow("numeric, not text") << "1.9.0" << "1.10.0" << true;
    QTest::newRow("numeric backwards") << "1.10.0" << "1.9.0" << false;
    QTest::newRow("fourth part ignored") << "1.1.1" << "1.1.1.5" << false;
    QTest::newRow("shorter but greater") << "1.1.1" << "2" << true;
    QTest::newRow("not a number counts as 0") << "1.1.1" << "x.2.0" << false;
    QTest::newRow("empty") << "1.1.1" << "" << false;
}

void TestUpdater::newerVersion()
{
    QFETCH(QString, current);
    QFETCH(QString, candidate);
    QFETCH(bool, newer);
    QCOMPARE(Updater::newerVersion(current, candidate), newer);
}

void TestUpdater::versionFromIndex_data()
{
    QTest::addColumn<QString>("index");
    QTest::addColumn<QString>("version");
    QTest::newRow("greatest wins, whatever the order")
        << QString::fromUtf8(packageIndex({"1.2.0", "1.10.3", "1.1.1"})) << "1.10.3";
    QTest::newRow("two-part version ignored")
        << "Package: talvomera-laptop\nFilename: pool/talvomera-laptop_1.2_amd64.deb\n" << "0.0.0";
    QTest::newRow("other architecture ignored") << "Filename: pool/talvomera-laptop_2.0.0_i386.deb\n" << "0.0.0";
    QTest::newRow("other package ignored") << QString::fromUtf8(packageIndex({})) << "0.0.0";
    QTest::newRow("package name is case-sensitive") << "Filename: pool/Talvomera-Laptop_2.0.0_amd64.deb\n" << "0.0.0";
    QTest::newRow("empty") << "" << "0.0.0";
}

void TestUpdater::versionFromIndex()
{
    QFETCH(QString, index);
    QFETCH(QString, version);
    QCOMPARE(Updater::getVersionFromHtml(index), version);
}

void TestUpdater::hintFromIndex_data()
{
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("version");
    QTest::newRow("newer version listed") << QStringList{"1.1.1", "1.2.0"} << true << "1.2.0";
    QTest::newRow("only the running version") << QStringList{"1.1.1"} << false << "0.0.0";
}

void TestUpdater::hintFromIndex()
{
    QFETCH(QStringList, listed);
    QFETCH(bool, visible);
    QFETCH(QString, version);

    IndexServer server;
    QVERIFY(serveIndex(server, packageIndex(listed)));
    QSignalSpy hint(App::m_app, &App::availableUpdatesHintVisibleChanged);
    App::m_app->checkAvailableUpdated();

    QTRY_COMPARE(hint.count(), 1);
    QCOMPARE(hint.at(0).at(0).toBool(), visible);
    QCOMPARE(hint.at(0).at(1).toString(), version);
    QCOMPARE(server.requests, QStringList{"GET " + indexPath + " HTTP/1.1"});
    QCOMPARE(server.protocols, QList<QSsl::SslProtocol>{QSsl::TlsV1_2});
}

void TestUpdater::untrustedServerGivesNoHint()
{
    // The installed program trusts only the system's authorities: a certificate made here fails.
    App::m_app->externalTools().updateAuthorities.clear();
    IndexServer server;
    QVERIFY(serveIndex(server, packageIndex({"9.0.0"})));
    QSignalSpy hint(App::m_app, &App::availableUpdatesHintVisibleChanged);
    App::m_app->checkAvailableUpdated();
    QTRY_COMPARE(hint.count(), 1);
    QCOMPARE(hint.at(0), (QList<QVariant>{false, QStringLiteral("0.0.0")}));
    QVERIFY(server.requests.isEmpty());
}

void TestUpdater::silentServerGivesUp()
{
    IndexServer server;
    QVERIFY(serveIndex(server, QByteArray(), true));
    QSignalSpy hint(App::m_app, &App::availableUpdatesHintVisibleChanged);
    // The check returns at once; it gives up on the silent server later, with no hint.
    App::m_app->checkAvailableUpdated();
    QCOMPARE(hint.count(), 0);
    QTRY_COMPARE(server.requests.size(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(hint.count(), 1, Updater::REPLY_TIMEOUT + 5000);
    QCOMPARE(hint.at(0), (QList<QVariant>{false, QStringLiteral("0.0.0")}));
}

void TestUpdater::hintAppearsOnReply()
{
    IndexServer server;
    QVERIFY(serveIndex(server, packageIndex({"1.1.1", "1.2.0"}), true));
    QSignalSpy hint(App::m_app, &App::availableUpdatesHintVisibleChanged);
    App::m_app->checkAvailableUpdated();
    QTRY_COMPARE(server.requests.size(), 1);
    QCOMPARE(hint.count(), 0);
    server.answerHeld();
    QTRY_COMPARE(hint.count(), 1);
    QCOMPARE(hint.at(0), (QList<QVariant>{true, QStringLiteral("1.2.0")}));
}

void TestUpdater::newerCheckReplacesPendingOne()
{
    IndexServer slow;
    QVERIFY(serveIndex(slow, packageIndex({"7.0.0"}), true));
    QSignalSpy hint(App::m_app, &App::availableUpdatesHintVisibleChanged);
    App::m_app->checkAvailableUpdated();
    QTRY_COMPARE(slow.requests.size(), 1);

    // The page is shown again before the first index answered: only the second check counts.
    IndexServer quick;
    QVERIFY(serveIndex(quick, packageIndex({"1.3.0"})));
    App::m_app->checkAvailableUpdated();
    QTRY_COMPARE(hint.count(), 1);
    QCOMPARE(hint.at(0), (QList<QVariant>{true, QStringLiteral("1.3.0")}));
    slow.answerHeld();
    QTest::qWait(300);
    QCOMPARE(hint.count(), 1);
}

void TestUpdater::checkWaitsForTheFirstFrame()
{
    IndexServer server;
    QVERIFY(serveIndex(server, packageIndex({"1.1.1", "1.2.0"})));
    QSignalSpy hint(App::m_app, &App::availableUpdatesHintVisibleChanged);
    QQuickWindow window;
    App::m_app->deferUpdateCheckUntilShown(&window);
    // The page is shown before the window has drawn it: nothing is asked yet.
    App::m_app->checkAvailableUpdated();
    QTest::qWait(300);
    QVERIFY(server.requests.isEmpty());
    QCOMPARE(hint.count(), 0);

    // The render thread reports the first frame and the next one: one check starts.
    emit window.frameSwapped();
    emit window.frameSwapped();
    QTRY_COMPARE(hint.count(), 1);
    QCOMPARE(hint.at(0), (QList<QVariant>{true, QStringLiteral("1.2.0")}));
    QCOMPARE(server.requests.size(), 1);

    // Once the window is up, showing the page again checks at once.
    App::m_app->checkAvailableUpdated();
    QTRY_COMPARE(server.requests.size(), 2);
    QTRY_COMPARE(hint.count(), 2);
}

void TestUpdater::plainHttpWithoutTls()
{
    IndexServer server;
    // The body ends at its first NUL byte: the newer version after it is not seen.
    server.body = packageIndex({"1.3.0"}) + QByteArray("\0", 1) + packageIndex({"9.0.0"});
    QVERIFY(server.listen(QHostAddress::LocalHost));
    const QString address = QStringLiteral("http://") + server.host() + indexPath;
    Updater updater({address});
    QSignalSpy finished(&updater, &Updater::finished);
    updater.start();
    QVERIFY(finished.wait());
    QCOMPARE(finished.at(0), (QList<QVariant>{true, QStringLiteral("1.3.0")}));
    QVERIFY(updater.available());
    QCOMPARE(updater.newVersion(), QStringLiteral("1.3.0"));
    QCOMPARE(server.requests.size(), 1);
    QVERIFY(server.protocols.isEmpty());
}

void TestUpdater::noConfiguredHostLooksNowhere()
{
    useUpdateHost(QString());
    QSignalSpy hint(App::m_app, &App::availableUpdatesHintVisibleChanged);
    App::m_app->checkAvailableUpdated();
    QCOMPARE(hint.count(), 1); // nothing to wait for
    QCOMPARE(hint.at(0), (QList<QVariant>{false, QStringLiteral("0.0.0")}));
}

void TestUpdater::cancelledPasswordStartsNothing()
{
    App::m_app->externalTools().password = [this](const QString& title, const QString& label) {
        m_passwordDialog << title << label;
        return QString();
    };
    App::m_app->updateApp();
    QTest::qWait(300);
    QCOMPARE(m_passwordDialog, (QStringList{"Пароль", "Для обновления пакетов введите sudo пароль:"}));
    QVERIFY(!QFile::exists(tool("terminal-arguments")));
    QVERIFY(m_runner->commands.isEmpty());
    QCOMPARE(m_quits, 0);
}

void TestUpdater::upgradeRunsAptThroughSudo_data()
{
    QTest::addColumn<bool>("terminal");
    QTest::addColumn<bool>("cachedLogin");
    QTest::addColumn<int>("updateExit");
    QTest::addColumn<int>("sudoRuns");
    QTest::addColumn<QStringList>("apt");

    const QString update = QStringLiteral("update||");
    const QString upgrade = QStringLiteral("install -y --only-upgrade -o Dpkg::Options::=--force-confdef "
                                           "-o Dpkg::Options::=--force-confold talvomera-laptop||noninteractive");
    QTest::newRow("update, then upgrade") << true << false << 0 << 2 << QStringList{update, upgrade};
    QTest::newRow("sudo holds a cached login") << true << true << 0 << 2 << QStringList{update, upgrade};
    QTest::newRow("failed update, no upgrade") << true << false << 100 << 1 << QStringList{update};
    QTest::newRow("terminal missing, restart all the same") << false << false << 0 << 0 << QStringList{};
}

void TestUpdater::upgradeRunsAptThroughSudo()
{
    QFETCH(bool, terminal);
    QFETCH(bool, cachedLogin);
    QFETCH(int, updateExit);
    QFETCH(int, sudoRuns);
    QFETCH(QStringList, apt);

    const QString password = QStringLiteral("pa'ss \"w$HOME\\x");
    QFile exitCode(tool("update-exit"));
    QVERIFY(exitCode.open(QIODevice::WriteOnly | QIODevice::Truncate));
    exitCode.write(QByteArray::number(updateExit));
    exitCode.close();
    QFile::remove(tool("sudo-cached"));
    if (cachedLogin)
        QVERIFY(writeScript(tool("sudo-cached"), QByteArray()));
    ExternalTools& tools = App::m_app->externalTools();
    if (!terminal)
        tools.terminal = tool("missing-terminal");
    tools.password = [&password](const QString&, const QString&) { return password; };

    App::m_app->updateApp();
    QTRY_COMPARE_WITH_TIMEOUT(m_quits, 1, 60000);
    QCOMPARE(m_runner->commands, QStringList{"detached talvomera-laptop"});
    // Every sudo read the password itself; apt read no answer from it and asked nothing.
    const QStringList sudo = readText(tool("sudo-log")).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(sudo.size(), sudoRuns);
    for (const QString& run : sudo)
        QCOMPARE(run.mid(run.lastIndexOf('|') + 1), password);
    QCOMPARE(readText(tool("apt-log")).split('\n', Qt::SkipEmptyParts), apt);
    if (!terminal)
        return;
    const QStringList arguments = readText(tool("terminal-arguments")).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(arguments.mid(0, 2), (QStringList{"--wait", "-e"}));
    QVERIFY(arguments.value(2).startsWith(QStringLiteral("bash -c ")));
    QVERIFY(!arguments.join('\n').contains(password));
    QVERIFY(!readText(tool("terminal-environment")).contains(password));
    QVERIFY(readText(tool("terminal-output")).contains(QStringLiteral("Скрипт завершен.")));
    // The password file went with the upgrade.
    QVERIFY(QDir(tool("it's tmp")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

void TestUpdater::failedRestartKeepsProgram()
{
    m_runner->detachedStarts = false;
    QSignalSpy errors(App::m_app, &App::errorHappend);
    App::m_app->handleUpdatingFinished();
    QTest::qWait(200);
    QCOMPARE(m_runner->commands, QStringList{"detached talvomera-laptop"});
    QCOMPARE(errors.count(), 1);
    QCOMPARE(m_quits, 0);
}

QTEST_MAIN(TestUpdater)
#include "tst_updater.moc"
