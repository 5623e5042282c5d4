// The simulated kit: synchronous connection, readings every 20 ms from the dials for powered
// sensors, the panel signal, and the information and battery timers.
#include "kit/democase.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QSignalSpy>
#include <QtTest>

// Tests the simulated kit through its signals, in real time. Dials set with setValue() and
// switches set with setPower() decide what each reading carries; connect() and
// setValueNotification() together let the readings flow, and setTime() sets the clock they are
// stamped with. Where a signal must come the tests poll for it, and where none may come they wait
// a fixed time. Each test has its own kit, so nothing carries over between them.
class KitDemoCaseTest : public QObject
{
    Q_OBJECT
private slots:
    void connectsAtOnce();
    void readings();
    void readingsOnlyWhileConnected();
    void panelFollowsPowers();
    void information();
    void battery();
    void setValueFromQml();
};

void KitDemoCaseTest::connectsAtOnce()
{
    DemoCase kit;
    QSignalSpy connected(&kit, &iCase::connected);
    QSignalSpy disconnected(&kit, &iCase::disconnected);
    QVERIFY(!kit.isConnect());
    kit.connect();
    // Counted without running the event loop, so connect() has to emit the signal before it
    // returns.
    QCOMPARE(connected.count(), 1);
    QVERIFY(kit.isConnect());
    kit.breakConnection();
    QCOMPARE(disconnected.count(), 1);
    QVERIFY(!kit.isConnect());
}

void KitDemoCaseTest::readings()
{
    DemoCase kit;
    QSignalSpy values(&kit, &iCase::valueChanged);
    QCOMPARE(kit.pressures()[0], 0.0f);
    kit.setValue(1, 12.5f);
    // The sensors are 0 to 2; a value for index 3 is dropped and reading it back gives 0.
    kit.setValue(3, 99.0f);
    QCOMPARE(kit.pressure(1), 12.5f);
    QCOMPARE(kit.pressure(3), 0.0f);
    QCOMPARE(kit.pressures()[1], 12.5f);

    kit.connect();
    kit.setValueNotification(true);
    kit.setTime(0);
    QTRY_VERIFY(values.count() >= 6);
    for (const QVariantList& reading : values) {
        QCOMPARE(reading.at(1).toFloat(), 0.0f); // no sensor powered
        QCOMPARE(reading.at(3).toBool(), false);
    }

    kit.setPower(1, true);
    kit.setTime(0);
    // No event is handled between setTime() and this clear, so the first reading kept is sensor 0
    // at time 0.
    values.clear();
    QTRY_VERIFY(values.count() >= 9);
    for (int i = 0; i < 9; ++i) {
        const QVariantList& reading = values.at(i);
        const int sensor = i % 3;
        QCOMPARE(reading.at(0).value<uchar>(), uchar(sensor));
        // Three readings share one time stamp, 20 ms after the last three. Reading 7 is sensor 7 %
        // 3 = 1 of group 7 / 3 = 2, stamped 40.
        QCOMPARE(reading.at(2).toUInt(), uint(i / 3 * 20));
        QCOMPARE(reading.at(1).toFloat(), sensor == 1 ? 12.5f : 0.0f);
        QCOMPARE(reading.at(3).toBool(), sensor == 1);
    }

    // A dial turned while the sensor is off shows only once it is powered.
    kit.setValue(2, 3.5f);
    values.clear();
    QTRY_VERIFY(values.count() >= 3);
    // Readings come in whole groups of three, so index 2 after a clear is sensor 2.
    QCOMPARE(values.at(2).at(1).toFloat(), 0.0f);
    kit.setPower(2, true);
    values.clear();
    QTRY_VERIFY(values.count() >= 3);
    QCOMPARE(values.at(2).at(1).toFloat(), 3.5f);
    QCOMPARE(values.at(2).at(3).toBool(), true);

    kit.setValueNotification(false);
    values.clear();
    QTest::qWait(100);
    QCOMPARE(values.count(), 0);
}

void KitDemoCaseTest::readingsOnlyWhileConnected()
{
    DemoCase kit;
    QSignalSpy values(&kit, &iCase::valueChanged);
    QSignalSpy battery(&kit, &iCase::batteryStateChanged);
    kit.setPower(0, true);
    // Switched on before the link is up: nothing flows yet.
    kit.setValueNotification(true);
    QTest::qWait(100);
    QCOMPARE(values.count(), 0);

    kit.connect();
    QTRY_VERIFY(values.count() >= 3);
    kit.setBatteryNotification(true);
    QVERIFY(battery.wait(1500));

    // A logout breaks the link: the stream stops with it and stays stopped.
    kit.breakConnection();
    values.clear();
    battery.clear();
    // Long enough for a battery report as well, which comes far less often than the readings.
    QTest::qWait(1200);
    QCOMPARE(values.count(), 0);
    QCOMPARE(battery.count(), 0);

    // The next link streams again once the notifications are switched on, as the controller does.
    kit.connect();
    kit.setValueNotification(true);
    QTRY_VERIFY(values.count() >= 3);
}

void KitDemoCaseTest::panelFollowsPowers()
{
    DemoCase kit;
    QSignalSpy panel(&kit, &DemoCase::panelVisibleChanged);
    kit.setPower(3, true);
    QCOMPARE(panel.count(), 0);
    kit.setPower(1, true);
    kit.setPower(0, true);
    kit.setPower(1, false);
    kit.setPower(0, false);
    kit.setPower(2, false);
    // Every call with a valid index emits the signal, even the last one, which changes nothing;
    // index 3 emitted none.
    QCOMPARE(panel.count(), 5);
    // The panel shows while at least one sensor is powered: switching 1 off leaves it visible
    // because 0 is still on, and switching 0 off hides it.
    const QList<bool> expected{true, true, true, false, false};
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(panel.at(i).at(0).toBool(), expected.at(i));
}

void KitDemoCaseTest::information()
{
    DemoCase kit;
    QSignalSpy info(&kit, &iCase::infoChanged);
    kit.readInformation();
    QTest::qWait(600);
    QCOMPARE(info.count(), 0);
    QTRY_COMPARE(info.count(), 1);
    QCOMPARE(info.at(0), (QVariantList{"demo device", "1.0", "0x11223344"}));
    // Longer than the answer took, to show that one request brings one answer and no repeats.
    QTest::qWait(900);
    QCOMPARE(info.count(), 1);

    // Both use the one timer: switching the reports off also cancels the pending answer.
    kit.readInformation();
    kit.setInfoNotification(false);
    QTest::qWait(900);
    QCOMPARE(info.count(), 1);

    kit.setInfoNotification(true);
    // One report is already counted, so two more must arrive, which shows that the timer now
    // repeats.
    QTRY_VERIFY_WITH_TIMEOUT(info.count() >= 3, 2000);
}

void KitDemoCaseTest::battery()
{
    DemoCase kit;
    QSignalSpy battery(&kit, &iCase::batteryStateChanged);
    kit.setBatteryNotification(true);
    QVERIFY(battery.wait(1500));
    QCOMPARE(battery.at(0), (QVariantList{100.0f, 4.35f, 20.0f, 25.0f, false}));
    kit.setBatteryNotification(false);
    QTest::qWait(1100);
    QCOMPARE(battery.count(), 1);
}

void KitDemoCaseTest::setValueFromQml()
{
    QQmlEngine engine;
    DemoCase kit;
    // The context does not take ownership; `kit` is declared after the engine and so is destroyed
    // before it.
    engine.rootContext()->setContextProperty("demodevice", &kit);
    QQmlExpression expression(engine.rootContext(), nullptr, "demodevice.setValue(2, 3.25)");
    expression.evaluate();
    QVERIFY2(!expression.hasError(), qPrintable(expression.error().toString()));
    // 3.25 has an exact float form, so the conversion from QML's double loses nothing.
    QCOMPARE(kit.pressure(2), 3.25f);
}

QTEST_MAIN(KitDemoCaseTest)
#include "tst_kitdemocase.moc"
