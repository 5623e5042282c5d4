// The laptop component on a temporary class directory and a recording program runner: battery
// polling, Wi-Fi state and the chain of network commands with its busy lock, power-off; and the
// real runner on harmless programs.
#include "kit/laptop.h"
#include "support/recordingrunner.h"

#include <QDir>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// One directory under power_supply; a null text leaves that file out.
struct Supply
{
    // The directory's name below power_supply. The two texts are the exact bytes of the files,
    // line ends included. Null and empty differ: QByteArray() writes no file, while QByteArray("")
    // would write an empty one.
    QString name;
    QByteArray capacity;
    QByteArray status;
};
using Supplies = QVector<Supply>;

const QString IP_UP = QStringLiteral("/sbin/ip link set dev wlp1s0 up");
const QString IP_DOWN = QStringLiteral("/sbin/ip link set dev wlp1s0 down");
const QString DHCLIENT_RELEASE = QStringLiteral("/sbin/dhclient -r wlp1s0");
const QString DHCLIENT = QStringLiteral("/sbin/dhclient wlp1s0");

} // namespace

// Lets a Supplies value travel in a QVariant, which addColumn and QFETCH in the battery test need.
// The macro must stand outside any namespace and before the first such use.
Q_DECLARE_METATYPE(Supplies)

class LaptopTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void battery_data();
    void battery();
    void batteryPolledEveryThreeSeconds();
    void wifiState_data();
    void wifiState();
    void switchWifi_data();
    void switchWifi();
    void oneChangeAtATime();
    void poweroff();
    void usableFromQml();
    void processRunner();

private:
    void write(const QString& relative, const QByteArray& text);
    /// A laptop on the temporary directory whose signals are written into `m_events`.
    std::unique_ptr<Laptop> makeLaptop();

    std::unique_ptr<QTemporaryDir> m_root;
    // Set by makeLaptop() and again where a test replaces the runner. The tests only borrow it:
    // none deletes it, and it is used only while the laptop it was handed to is alive.
    RecordingRunner* m_runner = nullptr;
    // Lock, Wi-Fi and error signals share one list, so a test can check their order across
    // signals, which one QSignalSpy per signal would not show.
    QStringList m_events;
};

void LaptopTest::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    m_events.clear();
}

// Creates missing parent directories and replaces old content, so a second call with the same path
// acts as a changed value. A failed check ends only this helper; the calling test runs on, though
// marked as failed.
void LaptopTest::write(const QString& relative, const QByteArray& text)
{
    const QString path = m_root->filePath(relative);
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(text), qint64(text.size()));
}

std::unique_ptr<Laptop> LaptopTest::makeLaptop()
{
    m_runner = new RecordingRunner;
    auto laptop = std::make_unique<Laptop>(m_root->path(), m_runner);
    connect(laptop.get(), &Laptop::lockChanged, this, [this](bool lock) { m_events << QStringLiteral("lock %1").arg(lock); });
    connect(laptop.get(), &Laptop::wifiStateChanged, this, [this](bool state) { m_events << QStringLiteral("wifi %1").arg(state); });
    connect(laptop.get(), &Laptop::errorHappend, this, [this](const QString& text) { m_events << QStringLiteral("error ") + text; });
    return laptop;
}

void LaptopTest::battery_data()
{
    QTest::addColumn<Supplies>("supplies");
    QTest::addColumn<float>("level");
    QTest::addColumn<bool>("charge");

    QTest::newRow("no battery: full") << Supplies{} << 100.0f << false;
    QTest::newRow("other supplies are not batteries")
        << Supplies{{"AC", "1\n", "Charging\n"}, {"BAT2", "10\n", "Charging\n"}} << 100.0f << false;
    QTest::newRow("BAT0 charging") << Supplies{{"BAT0", "87\n", "Charging\n"}} << 87.0f << true;
    QTest::newRow("not charging") << Supplies{{"BAT0", "50\n", "Not charging\n"}} << 50.0f << false;
    QTest::newRow("discharging") << Supplies{{"BAT0", "50\n", "Discharging\n"}} << 50.0f << false;
    QTest::newRow("full") << Supplies{{"BAT1", "100\n", "Full\n"}} << 100.0f << false;
    QTest::newRow("lower case") << Supplies{{"BAT1", "12\n", "charging\n"}} << 12.0f << true;
    // The explicit lengths keep the NUL bytes, at which the plain constructor would stop. The
    // component has to stop there itself: 55 followed by three NULs reads as 55, and the x after
    // Charging is ignored.
    QTest::newRow("NUL padded") << Supplies{{"battary", QByteArray("55\0\0\0", 5), QByteArray("Charging\0x", 10)}} << 55.0f
                                << true;
    // A capacity that cannot be read as a number gives 0, not the 100 reported when there is no
    // battery.
    QTest::newRow("capacity not a number") << Supplies{{"BAT0", "abc\n", "Discharging\n"}} << 0.0f << false;
    QTest::newRow("negative capacity") << Supplies{{"BAT0", "-5\n", "Discharging\n"}} << 0.0f << false;
    // Level and charge combine differently: the level of the last directory replaces the earlier
    // one, 90 over 40, while one charging battery is enough to make charge true.
    QTest::newRow("last battery's level, any battery charging")
        << Supplies{{"BAT0", "40\n", "Charging\n"}, {"BAT1", "90\n", "Discharging\n"}} << 90.0f << true;
    // The result follows the component's own order, not that of creation: BAT0 is created first
    // here but read after battary, so 60 replaces 30.
    QTest::newRow("battary before BAT0") << Supplies{{"BAT0", "60\n", "Discharging\n"}, {"battary", "30\n", "Discharging\n"}}
                                         << 60.0f << false;
    // BAT0 is read last and has a capacity of 80, but without its status file it counts as 0. That
    // 0 replaces the 70 of battary, whose charging state remains.
    QTest::newRow("directory without status gives 0")
        << Supplies{{"battary", "70\n", "Charging\n"}, {"BAT0", "80\n", QByteArray()}} << 0.0f << true;
    QTest::newRow("empty directory gives 0") << Supplies{{"BAT1", QByteArray(), QByteArray()}} << 0.0f << false;
}

void LaptopTest::battery()
{
    QFETCH(Supplies, supplies);
    QFETCH(float, level);
    QFETCH(bool, charge);
    for (const Supply& supply : supplies) {
        const QString directory = QStringLiteral("power_supply/") + supply.name;
        QVERIFY(QDir(m_root->path()).mkpath(directory));
        if (!supply.capacity.isNull())
            write(directory + QStringLiteral("/capacity"), supply.capacity);
        if (!supply.status.isNull())
            write(directory + QStringLiteral("/status"), supply.status);
    }
    auto laptop = makeLaptop();
    QSignalSpy states(laptop.get(), &Laptop::batteryStateChanged);
    laptop->updateBatteryState();
    // One call sends exactly one signal with level and charge together, even when there is no
    // battery to read.
    QCOMPARE(states.count(), 1);
    QCOMPARE(states.at(0).at(0).toFloat(), level);
    QCOMPARE(states.at(0).at(1).toBool(), charge);
}

void LaptopTest::batteryPolledEveryThreeSeconds()
{
    write(QStringLiteral("power_supply/BAT0/capacity"), "33\n");
    write(QStringLiteral("power_supply/BAT0/status"), "Discharging\n");
    QElapsedTimer clock;
    clock.start();
    auto laptop = makeLaptop();
    QSignalSpy states(laptop.get(), &Laptop::batteryStateChanged);
    QTRY_COMPARE_WITH_TIMEOUT(states.count(), 1, 5000);
    QVERIFY2(clock.elapsed() >= 2800, qPrintable(QString::number(clock.elapsed()))); // coarse: 5 % early at most
    QCOMPARE(states.at(0).at(0).toFloat(), 33.0f);

    write(QStringLiteral("power_supply/BAT0/capacity"), "32\n");
    QTRY_COMPARE_WITH_TIMEOUT(states.count(), 2, 5000);
    // Two intervals of 3000 ms, each up to 150 ms early, still add up to 5700 ms, so the limit of
    // 5600 leaves a small margin.
    QVERIFY2(clock.elapsed() >= 5600, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(states.at(1).at(0).toFloat(), 32.0f);
}

void LaptopTest::wifiState_data()
{
    QTest::addColumn<QByteArray>("operstate");
    QTest::addColumn<bool>("up");

    QTest::newRow("up") << QByteArray("up\n") << true;
    QTest::newRow("UP") << QByteArray("UP") << true;
    QTest::newRow("NUL padded") << QByteArray("up\0\0", 4) << true;
    QTest::newRow("dormant") << QByteArray("dormant\n") << false;
    QTest::newRow("down") << QByteArray("down\n") << false;
    QTest::newRow("unknown") << QByteArray("unknown\n") << false;
    // This array is empty but not null, so the row writes an empty file, while the next row leaves
    // the file and its directory out. Both count as not up.
    QTest::newRow("empty") << QByteArray("") << false;
    QTest::newRow("no interface") << QByteArray() << false;
}

void LaptopTest::wifiState()
{
    QFETCH(QByteArray, operstate);
    QFETCH(bool, up);
    // Another interface is up in every row, so a component that looked at any interface but wlp1s0
    // would fail the rows that expect false.
    write(QStringLiteral("net/eth0/operstate"), "up\n");
    if (!operstate.isNull())
        write(QStringLiteral("net/wlp1s0/operstate"), operstate);
    QCOMPARE(makeLaptop()->wifiState(), up);
}

void LaptopTest::switchWifi_data()
{
    QTest::addColumn<bool>("state");
    QTest::addColumn<int>("failingStep"); // -1: every program starts
    QTest::addColumn<QByteArray>("operstate");
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QStringList>("events");

    QTest::newRow("down") << false << -1 << QByteArray("down\n") << QStringList{IP_DOWN}
                          << QStringList{"lock 1", "lock 0", "wifi 0"};
    QTest::newRow("up") << true << -1 << QByteArray("up\n") << QStringList{IP_UP, DHCLIENT_RELEASE, DHCLIENT}
                        << QStringList{"lock 1", "lock 0", "wifi 1"};
    // The closing wifi event comes from operstate, not from the requested state: up was asked for
    // and every program ran, yet the event is wifi 0.
    QTest::newRow("up, but the interface stays down")
        << true << -1 << QByteArray("down\n") << QStringList{IP_UP, DHCLIENT_RELEASE, DHCLIENT}
        << QStringList{"lock 1", "lock 0", "wifi 0"};
    QTest::newRow("down, ip missing") << false << 0 << QByteArray("up\n") << QStringList{IP_DOWN}
                                      << QStringList{"lock 1", "error Cannot start the program /sbin/ip.", "lock 0", "wifi 1"};
    QTest::newRow("up, ip missing") << true << 0 << QByteArray("down\n") << QStringList{IP_UP}
                                    << QStringList{"lock 1", "error Cannot start the program /sbin/ip.", "lock 0", "wifi 0"};
    // Counted from 0, step 1 is the release. Its failure ends the chain, so the last dhclient
    // command is never tried, and the error is reported before the lock is freed.
    QTest::newRow("up, dhclient missing")
        << true << 1 << QByteArray("up\n") << QStringList{IP_UP, DHCLIENT_RELEASE}
        << QStringList{"lock 1", "error Cannot start the program /sbin/dhclient.", "lock 0", "wifi 1"};
    QTest::newRow("up, last program does not start")
        << true << 2 << QByteArray("up\n") << QStringList{IP_UP, DHCLIENT_RELEASE, DHCLIENT}
        << QStringList{"lock 1", "error Cannot start the program /sbin/dhclient.", "lock 0", "wifi 1"};
}

void LaptopTest::switchWifi()
{
    QFETCH(bool, state);
    QFETCH(int, failingStep);
    QFETCH(QByteArray, operstate);
    QFETCH(QStringList, commands);
    QFETCH(QStringList, events);
    write(QStringLiteral("net/wlp1s0/operstate"), operstate);
    auto laptop = makeLaptop();

    laptop->setWifi(state);
    // Plays the programs one by one. A report makes the laptop either start the next program, so
    // that running holds again, or end the chain and with it the loop. With failingStep 1, step 0
    // finishes with code 1, step 1 fails, and two commands are recorded.
    for (int step = 0; m_runner->running; ++step) {
        QCOMPARE(m_events, QStringList{"lock 1"}); // held until the chain ends
        if (step == failingStep)
            QVERIFY(m_runner->failStart());
        else
            QVERIFY(m_runner->finish(step + 1)); // exit codes do not matter
    }
    QCOMPARE(m_runner->commands, commands);
    QCOMPARE(m_events, events);

    // Every step ran once: a late report of a program changes nothing.
    emit m_runner->finished(0);
    emit m_runner->failedToStart(QStringLiteral("/sbin/ip"));
    QCOMPARE(m_runner->commands, commands);
    QCOMPARE(m_events, events);
}

void LaptopTest::oneChangeAtATime()
{
    write(QStringLiteral("net/wlp1s0/operstate"), "up\n");
    auto laptop = makeLaptop();
    laptop->setWifi(true);
    // Dropped, not queued: once the chain has ended, the recorded commands are still the three for
    // switching on, with none for switching off.
    laptop->setWifi(false);
    // setPlatform() refuses a new runner while a chain is running. The refused runner has the test
    // object as its parent, which frees it in the end.
    QVERIFY(!laptop->setPlatform(m_root->path(), new RecordingRunner(this)));
    QCOMPARE(m_runner->commands, QStringList{IP_UP});
    QCOMPARE(m_events, QStringList{"lock 1"});
    while (m_runner->running)
        QVERIFY(m_runner->finish(0));
    QCOMPARE(m_runner->commands, (QStringList{IP_UP, DHCLIENT_RELEASE, DHCLIENT}));

    // The next change starts afresh, also on a replaced runner.
    write(QStringLiteral("net/wlp1s0/operstate"), "down\n");
    m_runner = new RecordingRunner;
    QVERIFY(laptop->setPlatform(m_root->path(), m_runner));
    m_events.clear();
    laptop->setWifi(false);
    QVERIFY(m_runner->finish(0));
    QCOMPARE(m_runner->commands, QStringList{IP_DOWN});
    QCOMPARE(m_events, (QStringList{"lock 1", "lock 0", "wifi 0"}));
}

void LaptopTest::poweroff()
{
    auto laptop = makeLaptop();
    laptop->poweroff();
    // Power-off goes through the detached start, outside the command chain, so it neither takes
    // the lock nor reports a Wi-Fi state.
    QCOMPARE(m_runner->commands, QStringList{"detached systemctl poweroff"});
    QVERIFY(m_events.isEmpty());

    m_runner->detachedStarts = false;
    laptop->poweroff();
    QCOMPARE(m_events, QStringList{"error Cannot start the program systemctl."});
}

// The header and the pages reach the component as the context property "laptop".
void LaptopTest::usableFromQml()
{
    write(QStringLiteral("net/wlp1s0/operstate"), "up\n");
    write(QStringLiteral("power_supply/BAT0/capacity"), "64\n");
    write(QStringLiteral("power_supply/BAT0/status"), "Charging\n");
    auto laptop = makeLaptop();
    // Declared after the laptop and so destroyed before it. The context property does not own the
    // laptop, and QML objects may refer to it until the engine is gone.
    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("laptop"), laptop.get());
    QQmlComponent component(&engine);
    // The level starts at -1, so 64 can only come from the signal handler. The wifi property calls
    // wifiState() while the item is being created, so the operstate file must exist by then.
    component.setData("import QtQuick 2.15\n"
                      "Item {\n"
                      "  id: header\n"
                      "  property real level: -1\n"
                      "  property bool charge: false\n"
                      "  property bool wifi: laptop.wifiState()\n"
                      "  Connections {\n"
                      "    target: laptop\n"
                      "    function onBatteryStateChanged(level, charge) { header.level = level; header.charge = charge }\n"
                      "  }\n"
                      "  function switchOff() { laptop.setWifi(false) }\n"
                      "}\n",
                      QUrl());
    std::unique_ptr<QObject> item(component.create());
    QVERIFY2(item, qPrintable(component.errorString()));
    QCOMPARE(item->property("wifi").toBool(), true);
    laptop->updateBatteryState();
    QCOMPARE(item->property("level").toDouble(), 64.0);
    QCOMPARE(item->property("charge").toBool(), true);
    QVERIFY(QMetaObject::invokeMethod(item.get(), "switchOff"));
    QCOMPARE(m_runner->commands, QStringList{IP_DOWN});
}

void LaptopTest::processRunner()
{
    ProcessRunner runner;
    QSignalSpy finished(&runner, &CommandRunner::finished);
    QSignalSpy failed(&runner, &CommandRunner::failedToStart);

    runner.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exit 3")});
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toInt(), 3);

    const QString missing = m_root->filePath(QStringLiteral("no-such-program"));
    runner.start(missing, {});
    QTRY_COMPARE(failed.count(), 1);
    QCOMPARE(failed.at(0).at(0).toString(), missing);
    // Gives an unwanted finished() time to arrive. The count stays at 1, so a program that did not
    // start is reported by failedToStart() alone.
    QTest::qWait(100);
    QCOMPARE(finished.count(), 1);

    const QString marker = m_root->filePath(QStringLiteral("marker"));
    // The shell takes the first argument after the script as $0, so the path reaches touch without
    // being pasted into the script text. startDetached() only tells whether the program started,
    // hence the wait for its file.
    QVERIFY(runner.startDetached(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("touch \"$0\""), marker}));
    QTRY_VERIFY(QFileInfo::exists(marker));
    QVERIFY(!runner.startDetached(missing, {}));
}

QTEST_MAIN(LaptopTest)
#include "tst_laptop.moc"
