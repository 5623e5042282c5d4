// The download and the upload against a base station that stops answering: a listener that
// accepts the connection and never says a word, and the private test server frozen (SIGSTOP) in
// the middle of an exchange. Each exchange must end by itself with a message, and the program
// must be able to close meanwhile.
#include "app/app.h"
#include "config/configuration.h"
#include "database/safesqldatabase.h"
#include "database/setting.h"
#include "exchange/downloader.h"
#include "exchange/uploader.h"
#include "support/configurationfixture.h"
#include "support/recordfixture.h"
#include "support/testdatabase.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <signal.h>

#include <atomic>
#include <functional>
#include <memory>

namespace {

const QString notFound = QStringLiteral("Can not find the base station.");
const QString downloadLost = QStringLiteral("The connection to the base station is lost.");
const QString nothingChanged = QStringLiteral("Nothing was changed: the previous configuration is kept.");
const QString uploadLost = QStringLiteral("The connection to the base station is lost; the upload is stopped.");

/// What one exchange showed.
struct Run
{
    QStringList page;
    QStringList errors;
    QList<bool> locks;
};

} // namespace

class ExchangeHangsTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void silentBaseStation_data();
    void silentBaseStation();
    void closingWhileStuck();
    void frozenServer_data();
    void frozenServer();

private:
    /// Base-station waits of `seconds` on `port`.
    void useBaseStation(int port, int connectSeconds, int ioSeconds);
    /// One exchange through the controller, waited for to its end; `freezeAt` (a page line) stops
    /// the server in the exchange's thread, and the first error the worker reports resumes it.
    void exchange(bool upload, const QString& freezeAt = QString());
    void signalServer(int signal);
    /// Whether every thread of the server has stopped, waited for: a stop signal takes effect only
    /// once the thread the kernel gave it to runs, and until then the others go on serving.
    bool serverStopped() const;

    QTemporaryDir m_dir;
    qint64 m_serverPid = 0;
    int m_serverPort = 0;
    std::atomic<bool> m_frozen{false};
    std::atomic<bool> m_stopSeen{false};
    Run m_run;
};

void ExchangeHangsTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(configfixture::makeFiles(m_dir.path()));
    // The private server's pid file lies beside the configuration file it wrote.
    QFile pidFile(QFileInfo(Configuration::path()).dir().filePath(QStringLiteral("mysqld.pid")));
    QVERIFY(pidFile.open(QIODevice::ReadOnly));
    m_serverPid = pidFile.readAll().trimmed().toLongLong();
    QVERIFY(m_serverPid > 0);
    m_serverPort = Configuration::remotePort();
}

void ExchangeHangsTest::init()
{
    QVERIFY(testdb::freshInstalledDatabase());
    QVERIFY(Setting::updateByName(QStringLiteral("BASESTATION_IP"), QStringLiteral("127.0.0.1"),
                                  SafeSqlDatabase::_main_db));
}

void ExchangeHangsTest::cleanup()
{
    if (m_frozen.exchange(false))
        signalServer(SIGCONT);
    testdb::restoreConfiguration();
}

void ExchangeHangsTest::cleanupTestCase()
{
    cleanup();
}

void ExchangeHangsTest::signalServer(int signal)
{
    QCOMPARE(::kill(pid_t(m_serverPid), signal), 0);
}

bool ExchangeHangsTest::serverStopped() const
{
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(m_serverPid));
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 120000) {
        bool all = true;
        for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile stat(tasks.filePath(task + QStringLiteral("/stat")));
            if (!stat.open(QIODevice::ReadOnly))
                continue;
            // "tid (name) state ...": the name may hold spaces and parentheses, the state follows the last ')'.
            // A thread that ended meanwhile leaves nothing to read.
            const QByteArray line = stat.readAll();
            const int close = line.lastIndexOf(')');
            if (close < 0 || close + 2 >= line.size())
                continue;
            const char state = line.at(close + 2);
            if (state != 'T' && state != 't' && state != 'Z' && state != 'X') {
                all = false;
                break;
            }
        }
        if (all)
            return true;
        QThread::usleep(200);
    }
    return false;
}

void ExchangeHangsTest::useBaseStation(int port, int connectSeconds, int ioSeconds)
{
    testdb::useDatabaseValues(QStringLiteral("silent-base-station.conf"),
                              {{QStringLiteral("remote_port"), QString::number(port)},
                               {QStringLiteral("remote_connect_timeout"), QString::number(connectSeconds)},
                               {QStringLiteral("remote_read_timeout"), QString::number(ioSeconds)},
                               {QStringLiteral("remote_write_timeout"), QString::number(ioSeconds)}});
}

void ExchangeHangsTest::exchange(bool upload, const QString& freezeAt)
{
    m_run = Run();
    m_stopSeen = false;
    App app(nullptr, QStringLiteral("v1.1.1"), nullptr);
    connect(&app, &App::notified, this, [this](const QString& line) { m_run.page << line; });
    connect(&app, &App::errorHappend, this, [this](const QString& line) { m_run.errors << line; });
    connect(&app, &App::lockChanged, this, [this](bool state) { m_run.locks << state; });
    QObject* worker = upload ? static_cast<QObject*>(app.uploader()) : static_cast<QObject*>(app.downloader());
    if (!freezeAt.isEmpty()) {
        // In the exchange's own thread, so that nothing runs between the line and the freeze.
        const auto onLine = [this, freezeAt](const QString& line) {
            if (line == freezeAt && !m_frozen.exchange(true)) {
                signalServer(SIGSTOP);
                // The exchange's next statement must find the server stopped, not a thread of it
                // that the stop has not reached yet.
                m_stopSeen = serverStopped();
            }
        };
        const auto onError = [this](const QString&) {
            if (m_frozen.exchange(false))
                signalServer(SIGCONT);
        };
        if (upload) {
            connect(app.uploader(), &Uploader::notified, this, onLine, Qt::DirectConnection);
            connect(app.uploader(), &Uploader::errorHappend, this, onError, Qt::DirectConnection);
        } else {
            connect(app.downloader(), &Downloader::notified, this, onLine, Qt::DirectConnection);
            connect(app.downloader(), &Downloader::errorHappend, this, onError, Qt::DirectConnection);
        }
    }
    bool ended = false;
    QObject waiter;
    connect(worker->thread(), &QThread::finished, &waiter, [&ended] { ended = true; });
    if (upload)
        app.runUpload(false, QString());
    else
        app.runDownload(false, QString());
    QTRY_VERIFY_WITH_TIMEOUT(ended, 300000);
    QCoreApplication::processEvents();
    QVERIFY(!app.isLock());
}

void ExchangeHangsTest::silentBaseStation_data()
{
    QTest::addColumn<bool>("upload");
    QTest::newRow("download") << false;
    QTest::newRow("upload") << true;
}

void ExchangeHangsTest::silentBaseStation()
{
    QFETCH(bool, upload);
    // Accepts every connection and never sends the server's greeting.
    QTcpServer listener;
    QVERIFY(listener.listen(QHostAddress::LocalHost));
    useBaseStation(listener.serverPort(), 2, 2);

    exchange(upload);

    QVERIFY(listener.hasPendingConnections() || listener.waitForNewConnection(0));
    QCOMPARE(m_run.errors, QStringList{notFound});
    QCOMPARE(m_run.locks, (QList<bool>{true, false}));
}

void ExchangeHangsTest::closingWhileStuck()
{
    QTcpServer listener;
    QVERIFY(listener.listen(QHostAddress::LocalHost));
    useBaseStation(listener.serverPort(), 2, 2);
    bool started = false;
    {
        App app(nullptr, QStringLiteral("v1.1.1"), nullptr);
        connect(app.downloader()->thread(), &QThread::started, this, [&started] { started = true; },
                Qt::DirectConnection);
        app.runDownload(false, QString());
        QTRY_VERIFY_WITH_TIMEOUT(started, 60000);
        // The controller goes while the download waits for the greeting: its shutdown waits for
        // the download, which the bounded waits end.
    }
    QVERIFY(started);
}

void ExchangeHangsTest::frozenServer_data()
{
    QTest::addColumn<bool>("upload");
    QTest::addColumn<QString>("freezeAt");
    QTest::addColumn<QStringList>("errors");
    QTest::newRow("download") << false << "Table of Users is refreshed."
                              << QStringList{QStringLiteral("Can't refresh the table of Categories."), downloadLost,
                                             nothingChanged};
    QTest::newRow("upload") << true << "Uploading: test 1 (Line A)" << QStringList{uploadLost};
}

void ExchangeHangsTest::frozenServer()
{
    QFETCH(bool, upload);
    QFETCH(QString, freezeAt);
    QFETCH(QStringList, errors);
    QVERIFY(testdb::freshKitDatabase());
    {
        SafeSqlDatabase kit(QStringLiteral("kitLoader"));
        QVERIFY(kit.openRemote(QStringLiteral("127.0.0.1")));
        QVERIFY(configfixture::createKitSchema(&kit));
        QVERIFY(configfixture::loadFile(m_dir.filePath(QStringLiteral("good.tvc")), &kit, false));
        kit.close();
    }
    SafeSqlDatabase* local = SafeSqlDatabase::_main_db;
    QVERIFY(fixture::fill(local, QStringLiteral("objectlines"),
                          {QStringLiteral("id"), QStringLiteral("object"), QStringLiteral("template"),
                           QStringLiteral("name"), QStringLiteral("input_pressure"), QStringLiteral("input_deviation"),
                           QStringLiteral("output_pressure"), QStringLiteral("output_deviation")},
                          {{1001, 1, 1, QStringLiteral("Line A"), 0, 0, 0, 0}}));
    QVERIFY(fixture::fill(local, QStringLiteral("tests"),
                          {QStringLiteral("id"), QStringLiteral("line"), QStringLiteral("user"), QStringLiteral("date"),
                           QStringLiteral("hdate")},
                          {{1, 1001, 11, QDateTime(QDate(2024, 3, 1), QTime(10, 0)), QVariant(QVariant::DateTime)}}));
    QVERIFY(fixture::fill(local, QStringLiteral("assistants"), {QStringLiteral("test"), QStringLiteral("user")},
                          {{1, 12}}));
    const QMap<QString, QStringList> before = configfixture::snapshot(local);
    // Waits long enough for every statement of a busy machine, short enough for a test.
    useBaseStation(m_serverPort, 10, 20);

    exchange(upload, freezeAt);

    QVERIFY(!m_frozen);
    QVERIFY(m_stopSeen);
    QCOMPARE(m_run.errors, errors);
    QCOMPARE(m_run.locks, (QList<bool>{true, false}));
    QCOMPARE(configfixture::snapshot(local), before);
    if (upload) {
        // The base station drops the test's transaction once it sees the connection gone.
        QTRY_COMPARE_WITH_TIMEOUT(testdb::adminValue(QStringLiteral("SELECT COUNT(*) FROM talvomera_kit.tests")).toInt(),
                                  0, 120000);
    }
}

QTEST_MAIN(ExchangeHangsTest)
#include "tst_exchange_hangs.moc"
