// The update check against a loopback HTTPS server of the test's own (its certificate made with
// openssl for the run), and the self-upgrade with stand-ins for the terminal, sudo and apt.
#include "app/app.h"
#include "app/updater.h"
#include "config/configuration.h"
#include "support/recordingrunner.h"
#include "support/testdatabase.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <sys/stat.h>

namespace {

// The path the program must ask for on the update host. hintFromIndex() compares it with the
// request line the server received, and plainHttpWithoutTls() builds its address from it.
const QString indexPath = QStringLiteral("/releases/ubuntu-20/dists/squeeze/non-free/binary-amd64/Packages");

// Builds an index with one entry per version, in the order given. For "1.2.0" the file name ends
// in talvomera-laptop_1.2.0_amd64.deb, and an empty list leaves the foreign package alone.
QByteArray packageIndex(const QStringList& versions)
{
    // The foreign package comes first and at 9.9.9 is higher than the versions the tests list, so
    // a search that ignored the package name would report it.
    QByteArray index = "Package: other-tool\nFilename: pool/o/other-tool_9.9.9_amd64.deb\n\n";
    for (const QString& version : versions) {
        index += "Package: talvomera-laptop\nVersion: " + version.toUtf8() + "\nArchitecture: amd64\n"
                 "Filename: pool/non-free/t/talvomera-laptop/talvomera-laptop_" + version.toUtf8() + "_amd64.deb\n\n";
    }
    return index;
}

// A file that cannot be opened reads as an empty text, so a record that was never written compares
// like an empty one. upgradeOutcome() relies on this for the rows in which apt must not run.
QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Succeeds when the whole text was written and the owner may execute the file. It is closed on
// return, before a test starts it.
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
    // While this is null the server speaks plain HTTP; otherwise certificate and key must be set
    // before a client connects.
    QSslCertificate certificate;
    QSslKey key;
    QByteArray body;
    bool silent = false;
    // The first line of each complete request, in order of arrival. It stays empty when a client
    // breaks off during the TLS handshake.
    QStringList requests;
    // The protocol of each request that came over TLS; plain requests add nothing here.
    QList<QSsl::SslProtocol> protocols;

    // The port is known only once listen() has succeeded, so this must not be asked earlier.
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(serverPort()); }

    // Clearing the list afterwards keeps a second call from answering the same sockets again. The
    // sockets are children of the server, so the pointers stay valid even if the client has gone
    // meanwhile.
    void answerHeld()
    {
        for (QTcpSocket* socket : std::as_const(m_held))
            answer(socket);
        m_held.clear();
    }

protected:
    // Replaces the default handling, which would create a plain socket, because the kind of socket
    // depends on the certificate.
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
        // Certificate and key must be in place before startServerEncryption() begins the
        // handshake. serve() is connected earlier as well, and its readyRead brings decrypted
        // data, so it sees a request only after the handshake succeeded.
        socket->setLocalCertificate(certificate);
        socket->setPrivateKey(key);
        serve(socket);
        socket->startServerEncryption();
    }

private:
    void serve(QTcpSocket* socket)
    {
        // A request can arrive in several pieces. The lambda runs once per piece and shares this
        // buffer between its runs; it lives as long as the connection does.
        auto received = std::make_shared<QByteArray>();
        connect(socket, &QIODevice::readyRead, this, [this, socket, received] {
            *received += socket->readAll();
            // A blank line ends the headers, and a GET has no body, so from there on the request
            // is complete.
            if (!received->contains("\r\n\r\n"))
                return;
            requests << QString::fromLatin1(received->left(received->indexOf("\r\n")));
            // The cast succeeds for TLS sockets alone, which keeps plain requests out of the list.
            if (auto* secure = qobject_cast<QSslSocket*>(socket))
                protocols << secure->sessionProtocol();
            if (silent)
                m_held << socket;
            else
                answer(socket);
        });
    }

    // The length is sent along, so the client knows where the body ends. disconnectFromHost()
    // closes only after the written bytes have gone out.
    void answer(QTcpSocket* socket)
    {
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: "
                      + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
    }

    // Sockets whose request was read while the server was silent, waiting for answerHeld().
    QList<QTcpSocket*> m_held;
};

// The terminal runs its -e command as gnome-terminal would, with the stand-in sudo and apt first on
// the path and nothing to read on its keyboard; with "terminal-fails" it ends at once as
// gnome-terminal does without a session bus, and with the fifo "hold" it waits for a line on it
// first. sudo writes down what it was asked to run and the password line it read, and refuses one
// other than "sudo-password"; like the real one it reads none while it holds a cached login
// ("sudo-cached"), unless -k tells it to forget it. apt writes down its arguments, the line its
// standard input carried and its debconf frontend; its update ends with "update-exit", its install
// with "install-exit" and installs the version in "apt-offers", if any, which dpkg-query then reports.
const QByteArray terminalStandIn = R"sh(#!/bin/sh
dir=$(dirname "$0")
printf '%s\n' "$@" > "$dir/terminal-arguments"
echo run >> "$dir/terminal-runs"
env > "$dir/terminal-environment"
[ "$1" = --wait ] && [ "$2" = -e ] || exit 64
if [ -e "$dir/terminal-fails" ]; then
  echo "# Error constructing proxy for org.gnome.Terminal: no session bus" >&2
  exit 1
fi
[ -p "$dir/hold" ] && read -r _ < "$dir/hold"
PATH="$dir/bin:/usr/bin:/bin"
unset DEBIAN_FRONTEND
export PATH
eval "$3" > "$dir/terminal-output" 2>&1 < /dev/null
)sh";
// Without -S it refuses, as there is no terminal to ask on. The log line is the command, a bar and
// the password read. A cached login without -k reads no password, so that field stays empty and
// the unread line remains on standard input, where exec hands it to apt and it turns up in apt's
// log. The tests notice a misdirected password in this way.
const QByteArray sudoStandIn = R"sh(#!/bin/sh
dir=$(dirname "$0")/..
reset=; stdin=
while [ $# -gt 0 ]; do
  case $1 in -k) reset=1 ;; -S) stdin=1 ;; -*) exit 1 ;; *) break ;; esac
  shift
done
[ -n "$stdin" ] || exit 1
password=
if [ -n "$reset" ] || [ ! -e "$dir/sudo-cached" ]; then
  printf '[sudo] password for technician: ' >&2
  IFS= read -r password
  if [ "$password" != "$(cat "$dir/sudo-password")" ]; then
    echo "Sorry, try again." >&2
    echo "sudo: 1 incorrect password attempt" >&2
    exit 1
  fi
fi
printf '%s|%s\n' "$*" "$password" >> "$dir/sudo-log"
exec "$@"
)sh";
const QByteArray aptStandIn = R"sh(#!/bin/sh
dir=$(dirname "$0")/..
answer=
IFS= read -r answer
printf '%s|%s|%s\n' "$*" "$answer" "$DEBIAN_FRONTEND" >> "$dir/apt-log"
if [ "$1" = update ]; then
  code=$(cat "$dir/update-exit")
  [ "$code" = 0 ] || echo "E: The repository 'https://127.0.0.1 squeeze Release' does not have a Release file."
  exit "$code"
fi
code=$(cat "$dir/install-exit")
if [ "$code" != 0 ]; then
  echo "E: Sub-process /usr/bin/dpkg returned an error code (1)"
  exit "$code"
fi
if [ -s "$dir/apt-offers" ]; then
  cp "$dir/apt-offers" "$dir/installed-version"
  echo "Setting up talvomera-laptop ($(cat "$dir/apt-offers")) ..."
else
  echo "talvomera-laptop is already the newest version ($(cat "$dir/installed-version"))."
  echo "0 upgraded, 0 newly installed, 0 to remove and 0 not upgraded."
fi
)sh";
// Lies beside the records rather than in bin, so its own folder is the one to look in. $3 is the
// package name, after -W and the format. An empty or missing "installed-version" means the package
// is not installed.
const QByteArray dpkgQueryStandIn = R"sh(#!/bin/sh
dir=$(dirname "$0")
printf '%s\n' "$@" > "$dir/dpkg-arguments"
if [ ! -s "$dir/installed-version" ]; then
  echo "dpkg-query: no packages found matching $3" >&2
  exit 1
fi
cat "$dir/installed-version"
)sh";

bool writeFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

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
    void upgradeOutcome_data();
    void upgradeOutcome();
    void secondTapWhileUpgrading();
    void accountWithoutSudoIsNotOffered();
    void passwordEntryTypesLatin();
    void failedRestartKeepsProgram();

private:
    void useUpdateHost(const QString& host);
    /// Starts `server` over HTTPS with the run's certificate and makes it the update server.
    bool serveIndex(IndexServer& server, const QByteArray& body, bool silent = false);
    QString tool(const QString& name) const { return m_tools.filePath(name); }
    /// Lets the index offer `version`, and waits for the hint.
    void offer(const QString& version);

    // Holds the scripts, the files that steer them, the records they write, and the certificate
    // with its key. It is removed together with the test object.
    QTemporaryDir m_tools;
    QSslCertificate m_certificate;
    QSslKey m_key;
    // Owned by the App's external tools. The pointer is good until the next init(), which puts a
    // new runner in its place.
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

    // sudo and apt get a folder of their own, which the terminal script puts first on the path.
    // The terminal and dpkg-query are given to the program by their full paths.
    QVERIFY(QDir().mkpath(tool("bin")));
    QVERIFY(writeScript(tool("gnome-terminal"), terminalStandIn));
    QVERIFY(writeScript(tool("bin/sudo"), sudoStandIn));
    QVERIFY(writeScript(tool("bin/apt"), aptStandIn));
    QVERIFY(writeScript(tool("dpkg-query"), dpkgQueryStandIn));
    // The password file goes below a temporary folder whose name a shell would split.
    QVERIFY(QDir().mkpath(tool("it's tmp")));
    // Temporary files of this process and its children go here from now on, so upgradeOutcome()
    // can look into this one folder for anything left behind.
    qputenv("TMPDIR", tool("it's tmp").toUtf8());

    // Must happen here, because init() runs after this slot and already uses App::m_app.
    App::create(nullptr, QStringLiteral("v1.1.1"), nullptr);
    QVERIFY(App::m_app);
}

void TestUpdater::cleanupTestCase()
{
    // The App goes first, and then the configuration that useUpdateHost() replaced is put back.
    App::destroy();
    testdb::restoreConfiguration();
}

void TestUpdater::init()
{
    ExternalTools& tools = App::m_app->externalTools();
    // Makes the run's certificate trusted. untrustedServerGivesNoHint() takes this away, and the
    // next init() restores it.
    tools.updateAuthorities = {m_certificate};
    tools.terminal = tool("gnome-terminal");
    tools.dpkgQuery = tool("dpkg-query");
    tools.canUseSudo = [] { return true; };
    m_runner = new RecordingRunner;
    // The tools take over the new runner and drop the previous one, together with the commands it
    // had recorded.
    tools.runner.reset(m_runner);
    m_quits = 0;
    tools.quit = [this] { ++m_quits; };
    m_passwordDialog.clear();
    // For these files being absent has a meaning: a record that is missing was never written, and
    // a switch that is missing is off. Leftovers from the previous test would change both.
    for (const char* record : {"terminal-arguments", "terminal-runs", "terminal-environment", "terminal-output",
                               "terminal-fails", "hold", "sudo-log", "apt-log", "sudo-cached", "apt-offers",
                               "dpkg-arguments"})
        QFile::remove(tool(QLatin1String(record)));
    // Written anew each time because a successful upgrade in an earlier test has overwritten it.
    QVERIFY(writeFile(tool("installed-version"), "1.1.1\n"));
    QVERIFY(writeFile(tool("update-exit"), "0"));
    QVERIFY(writeFile(tool("install-exit"), "0"));
    QVERIFY(writeFile(tool("sudo-password"), "right password"));
}

void TestUpdater::offer(const QString& version)
{
    // The server lasts for this call alone. That is enough, since the reply has been handled once
    // the hint signal has come.
    IndexServer server;
    QVERIFY(serveIndex(server, packageIndex({"1.1.1", version})));
    QSignalSpy hint(App::m_app, &App::availableUpdatesHintVisibleChanged);
    App::m_app->checkAvailableUpdated();
    QTRY_COMPARE(hint.count(), 1);
    QCOMPARE(hint.at(0), (QList<QVariant>{true, version}));
}


void TestUpdater::useUpdateHost(const QString& host)
{
    testdb::useUpdateHost(QStringLiteral("updater.conf"), host);
    // A failing QCOMPARE leaves just this helper and not its caller, which is why serveIndex()
    // compares the value once more for its return value.
    QCOMPARE(Configuration::value(QStringLiteral("update/host")), host);
}

bool TestUpdater::serveIndex(IndexServer& server, const QByteArray& body, bool silent)
{
    server.certificate = m_certificate;
    server.key = m_key;
    server.body = body;
    server.silent = silent;
    // With no port given the system picks a free one, so several servers can run side by side.
    // host() below needs that port, hence the order.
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
    // 10 is greater than 9 as a number, while as text "10" would sort before "9".
    QTest::newRow("numeric, not text") << "1.9.0" << "1.10.0" << true;
    QTest::newRow("numeric backwards") << "1.10.0" << "1.9.0" << false;
    // Three parts are compared, and here they are equal: 1.1.1 against 1.1.1.
    QTest::newRow("fourth part ignored") << "1.1.1" << "1.1.1.5" << false;
    // The first part decides, 2 against 1, before the missing ones could matter.
    QTest::newRow("shorter but greater") << "1.1.1" << "2" << true;
    // Read as 0.2.0, which is older than 1.1.1 whatever the second part says.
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
    // A version needs three parts to be recognised. "0.0.0" is the result when no usable version
    // was found.
    QTest::newRow("two-part version ignored")
        << "Package: talvomera-laptop\nFilename: pool/talvomera-laptop_1.2_amd64.deb\n" << "0.0.0";
    QTest::newRow("other architecture ignored") << "Filename: pool/talvomera-laptop_2.0.0_i386.deb\n" << "0.0.0";
    // The index still lists other-tool 9.9.9, which must not be taken for this program.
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
    // The signal carries "0.0.0" and not the listed 1.1.1: a version is passed on only if it is
    // newer than the running one.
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

    // The signal comes without a newer version too, with false, so both rows can wait for it in
    // the same way.
    QTRY_COMPARE(hint.count(), 1);
    QCOMPARE(hint.at(0).at(0).toBool(), visible);
    QCOMPARE(hint.at(0).at(1).toString(), version);
    // Exactly one request with this path, and below it exactly one TLS 1.2 session: a repeated
    // request or another negotiated protocol fails the test.
    QCOMPARE(server.requests, QStringList{"GET " + indexPath + " HTTP/1.1"});
    QCOMPARE(server.protocols, QList<QSsl::SslProtocol>{QSsl::TlsV1_2});
}

void TestUpdater::untrustedServerGivesNoHint()
{
    // The installed program trusts only the system's authorities: a certificate made here fails.
    App::m_app->externalTools().updateAuthorities.clear();
    IndexServer server;
    // 9.0.0 is far above the running version, so a reply accepted by mistake would show a hint.
    QVERIFY(serveIndex(server, packageIndex({"9.0.0"})));
    QSignalSpy hint(App::m_app, &App::availableUpdatesHintVisibleChanged);
    App::m_app->checkAvailableUpdated();
    QTRY_COMPARE(hint.count(), 1);
    QCOMPARE(hint.at(0), (QList<QVariant>{false, QStringLiteral("0.0.0")}));
    // The client ends the handshake before sending its request, so the server has read none.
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
    // Waiting for the request first shows that the connection worked and that it is the missing
    // reply the check gives up on.
    QTRY_COMPARE(server.requests.size(), 1);
    // The limit is the program's own reply timeout plus five seconds of slack for a slow machine.
    QTRY_COMPARE_WITH_TIMEOUT(hint.count(), 1, Updater::REPLY_TIMEOUT + 5000);
    QCOMPARE(hint.at(0), (QList<QVariant>{false, QStringLiteral("0.0.0")}));
}

void TestUpdater::hintAppearsOnReply()
{
    IndexServer server;
    QVERIFY(serveIndex(server, packageIndex({"1.1.1", "1.2.0"}), true));
    QSignalSpy hint(App::m_app, &App::availableUpdatesHintVisibleChanged);
    App::m_app->checkAvailableUpdated();
    // Once the request is there but unanswered, the count of 0 below shows that asking alone does
    // not bring up the hint.
    QTRY_COMPARE(server.requests.size(), 1);
    QCOMPARE(hint.count(), 0);
    server.answerHeld();
    QTRY_COMPARE(hint.count(), 1);
    QCOMPARE(hint.at(0), (QList<QVariant>{true, QStringLiteral("1.2.0")}));
}

void TestUpdater::newerCheckReplacesPendingOne()
{
    IndexServer slow;
    // 7.0.0 differs from the version of the second server and is higher, so a late reply from here
    // could not pass unnoticed.
    QVERIFY(serveIndex(slow, packageIndex({"7.0.0"}), true));
    QSignalSpy hint(App::m_app, &App::availableUpdatesHintVisibleChanged);
    App::m_app->checkAvailableUpdated();
    QTRY_COMPARE(slow.requests.size(), 1);

    // The page is shown again before the first index answered: only the second check counts.
    IndexServer quick;
    // This also points the configured host at the second server, so the next check goes there
    // while the first is still pending.
    QVERIFY(serveIndex(quick, packageIndex({"1.3.0"})));
    App::m_app->checkAvailableUpdated();
    QTRY_COMPARE(hint.count(), 1);
    QCOMPARE(hint.at(0), (QList<QVariant>{true, QStringLiteral("1.3.0")}));
    slow.answerHeld();
    // Gives the late reply time to do harm. The count must still be 1: the replaced check reports
    // neither a version nor a failure.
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
    // That something does not happen can only be seen by waiting; a check started too early would
    // have reached the server within this time.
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
    // The count goes from 1 to 2: no further frame is needed for this check, and it reports with a
    // signal of its own.
    QTRY_COMPARE(server.requests.size(), 2);
    QTRY_COMPARE(hint.count(), 2);
}

void TestUpdater::plainHttpWithoutTls()
{
    // No certificate is set, so this server answers plain HTTP. The test uses an Updater directly
    // in order to give it an http address.
    IndexServer server;
    // The body ends at its first NUL byte: the newer version after it is not seen.
    server.body = packageIndex({"1.3.0"}) + QByteArray("\0", 1) + packageIndex({"9.0.0"});
    QVERIFY(server.listen(QHostAddress::LocalHost));
    const QString address = QStringLiteral("http://") + server.host() + indexPath;
    Updater updater({address});
    QSignalSpy finished(&updater, &Updater::finished);
    updater.start();
    // wait() sees only a signal that comes after it was called, so finished must arrive through
    // the event loop and not from within start().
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
    // Compared without waiting: with no host the signal has already come when the call returns,
    // unlike in a check that asks a server.
    QCOMPARE(hint.count(), 1); // nothing to wait for
    QCOMPARE(hint.at(0), (QList<QVariant>{false, QStringLiteral("0.0.0")}));
}

void TestUpdater::cancelledPasswordStartsNothing()
{
    // An empty string is what the program gets when the dialog is cancelled. The title and label
    // are kept to check what the user was shown.
    App::m_app->externalTools().password = [this](const QString& title, const QString& label) {
        m_passwordDialog << title << label;
        return QString();
    };
    App::m_app->updateApp();
    // Time for a terminal started by mistake to write its first record, which the checks below
    // look for.
    QTest::qWait(300);
    QCOMPARE(m_passwordDialog, (QStringList{"Пароль", "Для обновления пакетов введите sudo пароль:"}));
    QVERIFY(!QFile::exists(tool("terminal-arguments")));
    QVERIFY(m_runner->commands.isEmpty());
    QCOMPARE(m_quits, 0);
}

void TestUpdater::upgradeOutcome_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("cachedLogin");
    QTest::addColumn<QString>("terminal");
    QTest::addColumn<int>("updateExit");
    QTest::addColumn<int>("installExit");
    QTest::addColumn<QString>("aptOffers");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("apt");
    QTest::addColumn<bool>("keptOpen");

    const QString right = QStringLiteral("right password");
    const QString update = QStringLiteral("update||");
    const QString upgrade = QStringLiteral("install -y --only-upgrade -o Dpkg::Options::=--force-confdef "
                                           "-o Dpkg::Options::=--force-confold talvomera-laptop||noninteractive");
    const QString notUpgraded = QStringLiteral("The program was not upgraded: ");
    QTest::newRow("upgraded") << right << false << "terminal" << 0 << 0 << "1.2.0" << QString()
                              << QStringList{update, upgrade} << false;
    // The expected log is the same as without the cached login, so sudo must read the password
    // here as well and not leave it to apt.
    QTest::newRow("sudo holds a cached login") << right << true << "terminal" << 0 << 0 << "1.2.0" << QString()
                                               << QStringList{update, upgrade} << false;
    // 1.2.0 was offered and 1.3.0 gets installed, which counts as success too.
    QTest::newRow("sources hold a newer one than listed") << right << false << "terminal" << 0 << 0 << "1.3.0"
                                                          << QString() << QStringList{update, upgrade} << false;
    // The bracket holds sudo's last line, not its first "Sorry, try again.".
    QTest::newRow("wrong password")
        << "wrong" << false << "terminal" << 0 << 0 << "1.2.0"
        << notUpgraded + "sudo refused the password. (sudo: 1 incorrect password attempt)" << QStringList{} << true;
    // apt ends with 0 but the installed version is still 1.1.1, so the exit code alone does not
    // make a success. The commands themselves did not fail, and the window is not kept open.
    QTest::newRow("nothing to upgrade from the sources")
        << right << false << "terminal" << 0 << 0 << ""
        << notUpgraded + "the configured package sources hold no version 1.2.0; installed: 1.1.1. "
                         "(talvomera-laptop is already the newest version (1.1.1).)"
        << QStringList{update, upgrade} << false;
    // After a failed update the install must not be tried, so the log holds a single line.
    QTest::newRow("apt update failed")
        << right << false << "terminal" << 100 << 0 << "1.2.0"
        << notUpgraded + "apt failed. (E: The repository 'https://127.0.0.1 squeeze Release' does not have a Release file.)"
        << QStringList{update} << true;
    QTest::newRow("apt install failed")
        << right << false << "terminal" << 0 << 100 << "1.2.0"
        << notUpgraded + "apt failed. (E: Sub-process /usr/bin/dpkg returned an error code (1))"
        << QStringList{update, upgrade} << true;
    QTest::newRow("terminal without session bus")
        << right << false << "fails" << 0 << 0 << "1.2.0"
        << notUpgraded + "the terminal could not start. (# Error constructing proxy for org.gnome.Terminal: no session bus)"
        << QStringList{} << false;
    // The text stops after the bracket because the test compares only the beginning; what follows
    // is the system's own message.
    QTest::newRow("no terminal installed") << right << false << "missing" << 0 << 0 << "1.2.0"
                                           << notUpgraded + "the terminal could not start. (" << QStringList{} << false;
}

void TestUpdater::upgradeOutcome()
{
    QFETCH(QString, typed);
    QFETCH(bool, cachedLogin);
    QFETCH(QString, terminal);
    QFETCH(int, updateExit);
    QFETCH(int, installExit);
    QFETCH(QString, aptOffers);
    QFETCH(QString, error);
    QFETCH(QStringList, apt);
    QFETCH(bool, keptOpen);

    // The password reaches sudo whole, whatever a shell would make of it.
    const QString password = QStringLiteral("pa'ss \"w$HOME\\x");
    QVERIFY(writeFile(tool("sudo-password"), password.toUtf8()));
    if (typed == QLatin1String("right password"))
        typed = password;
    QVERIFY(writeFile(tool("update-exit"), QByteArray::number(updateExit)));
    QVERIFY(writeFile(tool("install-exit"), QByteArray::number(installExit)));
    QVERIFY(writeFile(tool("apt-offers"), aptOffers.toUtf8()));
    if (cachedLogin)
        QVERIFY(writeFile(tool("sudo-cached"), QByteArray()));
    if (terminal == QLatin1String("fails"))
        QVERIFY(writeFile(tool("terminal-fails"), QByteArray()));
    ExternalTools& tools = App::m_app->externalTools();
    if (terminal == QLatin1String("missing"))
        tools.terminal = tool("missing-terminal");
    // Captures "typed" by reference, which holds because the upgrade is over before this function
    // returns.
    tools.password = [&typed](const QString&, const QString&) { return typed; };
    offer(QStringLiteral("1.2.0"));
    // Created after offer(), so it counts the errors of the upgrade alone.
    QSignalSpy errors(App::m_app, &App::errorHappend);

    App::m_app->updateApp();
    // The state is set before updateApp() returns, while the terminal still runs; the wait below
    // depends on that.
    QVERIFY(App::m_app->updating());
    QTRY_VERIFY_WITH_TIMEOUT(m_quits > 0 || !App::m_app->updating(), 60000); // restarted, or ended without

    // A restart only when the offered version or a newer one got installed; else the reason.
    if (error.isEmpty()) {
        QCOMPARE(m_quits, 1);
        QCOMPARE(m_runner->commands, QStringList{"detached talvomera-laptop"});
        QCOMPARE(errors.count(), 0);
    } else {
        QTest::qWait(100); // a restart would have asked to quit by now
        QCOMPARE(m_quits, 0);
        QVERIFY(m_runner->commands.isEmpty());
        QCOMPARE(errors.count(), 1);
        QVERIFY2(errors.at(0).at(0).toString().startsWith(error), qPrintable(errors.at(0).at(0).toString()));
        QVERIFY(!App::m_app->updating());
    }
    // Checks the order as well as the content. When apt never ran there is no log, which reads as
    // an empty list.
    QCOMPARE(readText(tool("apt-log")).split('\n', Qt::SkipEmptyParts), apt);
    // The remaining records exist only if the terminal ran its command.
    if (terminal != QLatin1String("terminal"))
        return;
    QCOMPARE(readText(tool("dpkg-arguments")).split('\n', Qt::SkipEmptyParts),
             (QStringList{"-W", "-f=${Version}", "talvomera-laptop"}));
    // Every sudo that ran a command read the password itself; apt read no answer from it and asked nothing.
    const QStringList sudo = readText(tool("sudo-log")).split('\n', Qt::SkipEmptyParts);
    // Each apt command goes through a sudo of its own, so both logs have the same number of lines.
    QCOMPARE(sudo.size(), apt.size());
    for (const QString& run : sudo)
        QCOMPARE(run.mid(run.lastIndexOf('|') + 1), password);
    // The command may span several lines, so only the start of the third argument is compared,
    // while the search for the password covers the whole text.
    const QStringList arguments = readText(tool("terminal-arguments")).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(arguments.mid(0, 2), (QStringList{"--wait", "-e"}));
    QVERIFY(arguments.value(2).startsWith(QStringLiteral("bash -c ")));
    // Command lines and environments can be read from outside a process, so the password must
    // appear in neither, nor in what the window shows.
    QVERIFY(!arguments.join('\n').contains(password));
    QVERIFY(!readText(tool("terminal-environment")).contains(password));
    const QString output = readText(tool("terminal-output"));
    QVERIFY(!output.contains(password));
    QVERIFY(output.contains(QStringLiteral("Скрипт завершен.")));
    // A failure waits for the technician before the window closes.
    QCOMPARE(output.contains(QStringLiteral("Press Enter to close this window.")), keptOpen);
    // The password file went with the upgrade.
    QVERIFY(QDir(tool("it's tmp")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

void TestUpdater::secondTapWhileUpgrading()
{
    // Opening a fifo for reading blocks until somebody opens it for writing. The terminal script
    // therefore stays where it is until the test writes a line, which keeps the upgrade running
    // for the second tap.
    QVERIFY(mkfifo(QFile::encodeName(tool("hold")).constData(), 0600) == 0);
    int asked = 0;
    App::m_app->externalTools().password = [&asked](const QString&, const QString&) {
        ++asked;
        return QStringLiteral("right password");
    };
    offer(QStringLiteral("1.2.0"));
    QSignalSpy updating(App::m_app, &App::updatingChanged);
    App::m_app->updateApp();
    // The script writes this record before it waits at the fifo, so from here on the terminal is
    // known to be open.
    QTRY_VERIFY(QFile::exists(tool("terminal-runs")));
    QCOMPARE(updating.count(), 1);
    QVERIFY(App::m_app->updating());

    // The terminal is open: a second tap asks for nothing and starts nothing.
    App::m_app->updateApp();
    // One question in total: the second call returned before asking for a password.
    QCOMPARE(asked, 1);
    QFile hold(tool("hold"));
    // This open in turn waits for the script to have the fifo open for reading, so the line cannot
    // get lost.
    QVERIFY(hold.open(QIODevice::WriteOnly));
    QCOMPARE(hold.write("\n"), qint64(1));
    hold.close();
    QTRY_VERIFY_WITH_TIMEOUT(m_quits > 0 || !App::m_app->updating(), 60000); // restarted, or ended without
    // One line is written per start, so a second terminal would show as a second "run".
    QCOMPARE(readText(tool("terminal-runs")), QStringLiteral("run\n"));
    QCOMPARE(m_quits, 0); // apt offered nothing
    // One change to updating and one back; the refused tap adds none.
    QCOMPARE(updating.count(), 2);

    // Once it has ended, "Update" works again.
    QFile::remove(tool("hold"));
    QVERIFY(writeFile(tool("apt-offers"), "1.2.0"));
    App::m_app->updateApp();
    QCOMPARE(asked, 2);
    QTRY_VERIFY_WITH_TIMEOUT(m_quits > 0 || !App::m_app->updating(), 60000); // restarted, or ended without
    QCOMPARE(m_quits, 1);
    QCOMPARE(readText(tool("terminal-runs")), QStringLiteral("run\nrun\n"));
}

void TestUpdater::accountWithoutSudoIsNotOffered()
{
    ExternalTools& tools = App::m_app->externalTools();
    tools.canUseSudo = [] { return false; };
    tools.password = [this](const QString& title, const QString&) {
        m_passwordDialog << title;
        return QStringLiteral("right password");
    };
    QSignalSpy refusal(App::m_app, &App::updateRefusalChanged);
    // The refusal is worked out along with the check, so it is known as soon as the hint appears
    // and before anybody taps "Update".
    offer(QStringLiteral("1.2.0"));
    QCOMPARE(refusal.count(), 1);
    QCOMPARE(App::m_app->updateRefusal(),
             QStringLiteral("This account cannot use sudo: ask an administrator to install it."));

    QSignalSpy errors(App::m_app, &App::errorHappend);
    App::m_app->updateApp();
    // The same text now comes as an error, and the checks below show that neither the password
    // dialog nor the terminal was reached.
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(0).toString(), App::m_app->updateRefusal());
    QVERIFY(m_passwordDialog.isEmpty());
    QVERIFY(!App::m_app->updating());
    QVERIFY(!QFile::exists(tool("terminal-runs")));

    tools.canUseSudo = [] { return true; };
    // The next check works the refusal out anew and clears it, so it does not stick to the running
    // program.
    offer(QStringLiteral("1.2.0"));
    QCOMPARE(App::m_app->updateRefusal(), QString());
}

void TestUpdater::passwordEntryTypesLatin()
{
    const std::unique_ptr<QInputDialog> dialog = ExternalTools::passwordDialog(QStringLiteral("Пароль"), QStringLiteral("label"));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Пароль"));
    QCOMPARE(dialog->labelText(), QStringLiteral("label"));
    dialog->show();
    // Searched after show(), when the dialog has built its layout and the line edit exists.
    auto* field = dialog->findChild<QLineEdit*>();
    QVERIFY(field);
    QCOMPARE(field->echoMode(), QLineEdit::Password);
    // What the on-screen keyboard asks the field for: Latin letters, whatever the interface's language.
    const auto hints = Qt::InputMethodHints(field->inputMethodQuery(Qt::ImHints).toInt());
    QVERIFY(hints.testFlag(Qt::ImhLatinOnly));
    QVERIFY(hints.testFlag(Qt::ImhHiddenText));
    QVERIFY(hints.testFlag(Qt::ImhNoPredictiveText));
}

void TestUpdater::failedRestartKeepsProgram()
{
    // The runner now reports that the detached program could not be started.
    m_runner->detachedStarts = false;
    QSignalSpy errors(App::m_app, &App::errorHappend);
    // The result goes straight to the handler, so no terminal is needed: the upgrade counts as
    // done and the restart is the one step that can fail.
    UpgradeResult upgraded;
    upgraded.outcome = UpgradeResult::Upgraded;
    App::m_app->handleUpdatingFinished(upgraded);
    // A wrong request to quit could still come from the event loop, so it gets time before the
    // count is compared.
    QTest::qWait(200);
    QCOMPARE(m_runner->commands, QStringList{"detached talvomera-laptop"});
    // The start was tried once and its failure reported once; with no quit the old program keeps
    // running.
    QCOMPARE(errors.count(), 1);
    QCOMPARE(m_quits, 0);
}

// The password dialog is a widget, so the main() made here has to create a QApplication, which
// QTEST_MAIN does when Qt Widgets is linked.
QTEST_MAIN(TestUpdater)
#include "tst_updater.moc"
