// The Bluetooth kit driver's start-up, synchronisation and streaming against the kit simulator,
// through the same GATT link interface that the Qt Bluetooth link implements.
#include "support/kitrig.h"

#include <cmath>
#include <limits>
#include <memory>

using namespace kitrig;

class KitTalvomeraTest : public QObject
{
    Q_OBJECT
private slots:
    void frames();
    void startUp();
    void runSetTimeWithholdsUntilTaken();
    void setTimeWithPacketsInFlight_data();
    void setTimeWithPacketsInFlight();
    void setTimesInQuickSuccession_data();
    void setTimesInQuickSuccession();
    void readingReliability();
    void infoAndBatteryPayloads();
    void reconnectGoesThroughWholeSequence();
    void reconnectDuringValidation();
    void breakConnectionAndDestruction();
};

void KitTalvomeraTest::frames()
{
    QCOMPARE(Talvomera::encode(Talvomera::Command{Talvomera::SET_TIME, 0x0A0B0C0Du}), QByteArray::fromHex("030d0c0b0a"));
    QCOMPARE(Talvomera::encode(Talvomera::SensorsPower{{1, 0, 1}}), QByteArray::fromHex("010001"));
    QCOMPARE(configuredCode(), 0x5EC0DE17u);
}

void KitTalvomeraTest::startUp()
{
    Rig rig;
    for (uchar i = 0; i < 3; ++i)
        rig.kit->setPressure(i, 100.0f + i);
    rig.driver.setPower(1, true); // not connected: kept for the start-up
    QVERIFY(!rig.driver.isConnect());
    QVERIFY(rig.kit->writes().isEmpty());

    rig.driver.connect();
    QVERIFY(rig.driver.isConnect());
    QVERIFY(rig.connectKit());
    QCOMPARE(rig.connectedSpy.count(), 1);

    QList<KitSimulator::Write> writes = rig.kit->writes();
    QCOMPARE(writes.size(), 4);
    QCOMPARE(writes.at(0).characteristic, Talvomera::CMD_CHAR);
    QCOMPARE(writes.at(0).value, QByteArray::fromHex("0117dec05e"));
    QCOMPARE(writes.at(1).characteristic, Talvomera::POWERS_CHAR);
    QCOMPARE(writes.at(1).value, QByteArray::fromHex("000100"));
    QCOMPARE(writes.at(2).characteristic, Talvomera::BATTERY_CHAR);
    QCOMPARE(writes.at(2).descriptor, NOTIFICATIONS);
    QCOMPARE(writes.at(2).value, QByteArray::fromHex("0100"));
    QCOMPARE(writes.at(3).characteristic, Talvomera::VALUES_CHAR);
    QCOMPARE(writes.at(3).descriptor, NOTIFICATIONS);
    QVERIFY(rig.kit->authorised());
    QVERIFY(rig.kit->powered(1) && !rig.kit->powered(0) && !rig.kit->powered(2));

    // Packets of the validation second are dropped without being stored.
    QTest::qWait(300);
    QVERIFY(rig.events.contains("packet-"));
    QVERIFY(rig.readings.isEmpty());
    QCOMPARE(rig.driver.pressure(1), 0.0f);

    QTRY_VERIFY_WITH_TIMEOUT(rig.readings.size() >= 9, 3000);
    const QList<KitSimulator::Write> setTimes = rig.setTimes();
    QCOMPARE(setTimes.size(), 1);
    QCOMPARE(setTimes.at(0).value, QByteArray::fromHex("0300000000"));
    const qint64 delay = setTimes.at(0).at - rig.connectedAt.at(0); // a coarse timer: 5 % early at most
    QVERIFY2(delay >= 900, qPrintable(QString::number(delay))); // not before the validation second
    verifyWithheldUntilTaken(rig.events, 0);
    verifyTriples(rig.readings, 0, 0);

    const Reading first0 = rig.readings.at(0), first1 = rig.readings.at(1), first2 = rig.readings.at(2);
    QVERIFY(!first0.reliable && first0.value == 0.0f);
    QVERIFY(first1.reliable && first1.value == 101.0f);
    QVERIFY(!first2.reliable && first2.value == 0.0f);
    QCOMPARE(rig.driver.pressures()[1], 101.0f);

    const int before = rig.kit->writes().size();
    rig.driver.setPower(3, true);
    QCOMPARE(rig.kit->writes().size(), before);
    QCOMPARE(rig.driver.pressure(3), 0.0f);
    rig.driver.setPower(2, true);
    QCOMPARE(rig.kit->writes().last().value, QByteArray::fromHex("000101"));
}

void KitTalvomeraTest::runSetTimeWithholdsUntilTaken()
{
    Rig rig;
    rig.kit->setTimeDelay(20);
    rig.driver.setPower(0, true);
    QVERIFY(rig.stream());
    const int from = rig.events.size();
    const int readingsFrom = rig.readings.size();

    rig.driver.setTime(60000);
    rig.kit->setPressure(0, 42.0f);
    // While withheld, packets bring no reading but still update the stored pressures.
    QTRY_VERIFY(rig.events.mid(from).count("packet-") >= 3);
    QCOMPARE(rig.readings.size(), readingsFrom);
    QCOMPARE(rig.driver.pressures()[0], 42.0f);

    QTRY_VERIFY_WITH_TIMEOUT(rig.readings.size() >= readingsFrom + 9, 2000);
    verifyWithheldUntilTaken(rig.events, from);
    verifyTriples(rig.readings, readingsFrom, 60000);
    QCOMPARE(rig.readings.at(readingsFrom).value, 42.0f);
}

void KitTalvomeraTest::setTimeWithPacketsInFlight_data()
{
    QTest::addColumn<uint>("time");
    QTest::newRow("back to 0, as at every check") << 0u;
    QTest::newRow("ahead of the kit's clock") << 60000u;
}

void KitTalvomeraTest::setTimeWithPacketsInFlight()
{
    QFETCH(uint, time);
    Rig rig;
    rig.kit->setRadioDelay(70); // three packets, marked with bit 3 of the last setting, on their way
    rig.driver.setPower(0, true);
    QVERIFY(rig.stream());
    QTRY_VERIFY(rig.readings.last().time >= 400);

    const int from = rig.readings.size();
    rig.driver.setTime(time);
    // The first reading passed on counts from the time just set, and so does every later one.
    QTRY_VERIFY_WITH_TIMEOUT(rig.readings.size() >= from + 9, 2000);
    QCOMPARE(rig.readings.at(from).time, time);
    verifyTriples(rig.readings, from, time);
}

void KitTalvomeraTest::setTimesInQuickSuccession_data()
{
    QTest::addColumn<int>("radioDelay");
    QTest::addColumn<int>("packets"); // of the first setting, sent before the second
    QTest::newRow("slow radio, first setting unconfirmed") << 150 << 3;
    QTest::newRow("fast radio, first setting confirmed") << 30 << 3;
    QTest::newRow("slow radio, first setting under way") << 150 << 8;
}

// The run sets 0 at its start and again at a check a moment later: the packets of the first
// setting still on the radio carry times that the second one's will carry too. None of them may
// follow the second setting's readings, nor come between them.
void KitTalvomeraTest::setTimesInQuickSuccession()
{
    QFETCH(int, radioDelay);
    QFETCH(int, packets);
    Rig rig;
    rig.kit->setRadioDelay(radioDelay);
    rig.driver.setPower(0, true);
    QVERIFY(rig.stream());

    int from = rig.events.size();
    rig.driver.setTime(0);
    // The second setting leaves as the kit sends a packet of the first one: that one at least is
    // on the radio.
    QVERIFY(QTest::qWaitFor([&] { return rig.events.mid(from).count("packet+") >= packets; }, 5000));
    const int readingsFrom = rig.readings.size();
    rig.driver.setTime(0);

    QTRY_VERIFY_WITH_TIMEOUT(rig.readings.size() >= readingsFrom + 60, 30000);
    // Every reading after the second setting counts from it, 20 ms apart, without a step back.
    verifyTriples(rig.readings, readingsFrom, rig.readings.at(readingsFrom).time);
}

void KitTalvomeraTest::readingReliability()
{
    Rig rig;
    QVERIFY(rig.stream());
    rig.driver.setValueNotification(false);
    QCOMPARE(rig.kit->writes().last().value, QByteArray::fromHex("0000"));
    QTRY_VERIFY(!rig.kit->notifying(Talvomera::VALUES_CHAR));
    QTest::qWait(50);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        const char* name;
        QByteArray payload;
        int readings;
        bool reliable[3];
    };
    const QList<Case> cases{
        {"flags 0x05", valuesPayload(1, 2, 3, 500, 0x0D), 3, {false, true, false}},
        {"all valid", valuesPayload(1, 2, 3, 520, 0x08), 3, {true, true, true}},
        {"bits 4-7 unused", valuesPayload(1, 2, 3, 540, 0xF8), 3, {true, true, true}},
        {"not a number", valuesPayload(1, nan, -inf, 560, 0x08), 3, {true, false, false}},
        {"negative is reliable", valuesPayload(-4, 2, 3, 580, 0x08), 3, {true, true, true}},
        {"short", valuesPayload(1, 2, 3, 600, 0x08).left(16), 0, {}},
        {"longer", valuesPayload(7, 8, 9, 620, 0x0A) + "xyz", 3, {true, false, true}},
    };
    for (const Case& c : cases) {
        const int from = rig.readings.size();
        rig.kit->notify(Talvomera::VALUES_CHAR, c.payload);
        QVERIFY2(rig.readings.size() - from == c.readings, c.name);
        for (int i = 0; i < c.readings; ++i)
            QVERIFY2(rig.readings.at(from + i).reliable == c.reliable[i], c.name);
    }
    // The unreliable reading still carries what the kit sent, and so does pressures().
    QCOMPARE(rig.readings.last().value, 9.0f);
    QCOMPARE(rig.readings.last().time, 620u);
    QVERIFY(std::isinf(rig.readings.at(rig.readings.size() - 7).value));
    QCOMPARE(rig.driver.pressures()[0], 7.0f);
}

void KitTalvomeraTest::infoAndBatteryPayloads()
{
    Rig rig;
    QVERIFY(rig.connectKit()); // still validating: info and battery pass all the same

    rig.kit->setInfo(QByteArray::fromHex("aabbccddeeff0502" "0701efbead0b"));
    rig.driver.readInformation();
    QVERIFY(rig.infos.wait(1000));
    QCOMPARE(rig.infos.at(0), (QVariantList{"1.7", "2.5", "badbeef"}));

    rig.kit->setInfo(QByteArray::fromHex("000000000000" "0a00ff00" "000000ff"));
    rig.driver.readInformation();
    QVERIFY(rig.infos.wait(1000));
    QCOMPARE(rig.infos.at(1), (QVariantList{"0.255", "0.10", "ff000000"}));

    rig.kit->setInfo(QByteArray::fromHex("00000000000005020701efbead"));
    rig.driver.readInformation();
    QVERIFY(!rig.infos.wait(200));

    rig.kit->notify(Talvomera::BATTERY_CHAR, payload(87.5f, 4.125f, -12.5f, 31.0f, quint8(2)));
    QCOMPARE(rig.batteries.count(), 1);
    QCOMPARE(rig.batteries.at(0), (QVariantList{87.5f, 4.125f, -12.5f, 31.0f, true}));
    rig.kit->notify(Talvomera::BATTERY_CHAR, QByteArray(16, '\0'));
    QCOMPARE(rig.batteries.count(), 1);

    // The kit's own periodic report, switched on by connectKit().
    rig.kit->setBattery(50, 3.5f, 1, 20, false);
    QVERIFY(rig.batteries.wait(1500));
    QCOMPARE(rig.batteries.last(), (QVariantList{50.0f, 3.5f, 1.0f, 20.0f, false}));

    // No descriptor 0x2902 on the read-only info characteristic: nothing is written.
    const int before = rig.kit->writes().size();
    rig.driver.setInfoNotification(true);
    QCOMPARE(rig.kit->writes().size(), before);
}

void KitTalvomeraTest::reconnectGoesThroughWholeSequence()
{
    Rig rig;
    rig.driver.setPower(2, true);
    QVERIFY(rig.stream());

    rig.kit->dropConnection();
    QCOMPARE(rig.disconnectedSpy.count(), 1);
    QVERIFY(!rig.driver.isConnect());
    const int readingsAtDrop = rig.readings.size();
    QTest::qWait(100);
    QCOMPARE(rig.readings.size(), readingsAtDrop);

    rig.kit->clearWrites();
    const int eventsFrom = rig.events.size();
    QVERIFY(rig.stream());
    QCOMPARE(rig.connectedSpy.count(), 2);
    const QList<KitSimulator::Write> writes = rig.kit->writes();
    QVERIFY(writes.size() >= 5);
    QCOMPARE(writes.at(0).value, QByteArray::fromHex("0117dec05e"));
    QCOMPARE(writes.at(1).value, QByteArray::fromHex("000001"));
    QCOMPARE(rig.setTimes().size(), 1);
    const qint64 delay = rig.setTimes().at(0).at - rig.connectedAt.at(1);
    QVERIFY2(delay >= 900, qPrintable(QString::number(delay))); // not before the validation second
    verifyWithheldUntilTaken(rig.events, eventsFrom);
    QVERIFY(rig.readings.size() > readingsAtDrop);
    // The service objects of the first link are gone; only the new pair is alive.
    QTRY_COMPARE(rig.kit->liveServices(), 2);
}

void KitTalvomeraTest::reconnectDuringValidation()
{
    Rig rig;
    QVERIFY(rig.stream()); // the kit now marks its packets with bit 3
    rig.kit->dropConnection();
    QVERIFY(rig.connectKit());
    rig.kit->dropConnection(); // within the validation second
    rig.kit->clearWrites();
    rig.kit->setConnectDelay(1300);
    const int eventsFrom = rig.events.size();
    QVERIFY(rig.connectKit());

    // A validation left over from the second link would have let the kit's packets through
    // before the third link's own set-time.
    QTRY_VERIFY_WITH_TIMEOUT(!rig.setTimes().isEmpty(), 3000);
    QCOMPARE(rig.setTimes().size(), 1);
    const qint64 delay = rig.setTimes().at(0).at - rig.connectedAt.at(2);
    QVERIFY2(delay >= 900, qPrintable(QString::number(delay)));
    const int setTimeAt = rig.events.indexOf("setTime", eventsFrom);
    QVERIFY2(!rig.events.mid(eventsFrom, setTimeAt - eventsFrom).contains("value"),
             qPrintable(rig.events.mid(eventsFrom, 40).join(' ')));
    QTRY_VERIFY(rig.events.mid(setTimeAt).count("value") >= 3);
}

void KitTalvomeraTest::breakConnectionAndDestruction()
{
    Rig rig;
    QVERIFY(rig.stream());
    rig.driver.breakConnection();
    QVERIFY(!rig.driver.isConnect());
    const int readings = rig.readings.size();
    QVERIFY(rig.disconnectedSpy.wait(1000));
    QCOMPARE(rig.readings.size(), readings);
    QTRY_COMPARE(rig.kit->liveServices(), 0);
    rig.driver.setTime(0);
    rig.driver.setValueNotification(true);
    QCOMPARE(rig.setTimes().size(), 1);

    // Deleting a connected driver breaks the link and takes the link object with it.
    auto* kit = new KitSimulator(configuredCode());
    QPointer<KitSimulator> watch(kit);
    auto driver = std::make_unique<Talvomera>(ADDRESS, kit);
    QSignalSpy connected(driver.get(), &iCase::connected);
    driver->connect();
    QVERIFY(connected.wait(1000));
    driver.reset();
    QVERIFY(watch.isNull());
}

QTEST_GUILESS_MAIN(KitTalvomeraTest)
#include "tst_kittalvomera.moc"
