// How the Bluetooth kit driver's connection fails: missing services and characteristics, link
// errors, a bad address or access code, and the Qt Bluetooth link itself without an adapter.
#include "support/kitrig.h"

#include <QTemporaryDir>

using namespace kitrig;

// Drives the Talvomera driver into failing connections and checks which signals, messages and
// writes follow. Except in the last test, a Rig joins the driver to a kit simulator: the test
// spoils a service, a characteristic, the address or the access code, calls connect(), then reads
// the rig's signal spies and the simulator's record of writes. Some failures are reported at once,
// some close the link later, and some leave the attempt open. Every test builds its own objects,
// but accessCode() also switches the process-wide configuration and has to put it back.
class KitConnectionTest : public QObject
{
    Q_OBJECT
private slots:
    void missingService_data();
    void missingService();
    void invalidCharacteristic_data();
    void invalidCharacteristic();
    void controllerErrors_data();
    void controllerErrors();
    void address_data();
    void address();
    void accessCode_data();
    void accessCode();
    void wrongAccessCodeClosesLink();
    void bluetoothLinkWithoutAdapter();
};

void KitConnectionTest::missingService_data()
{
    QTest::addColumn<QString>("service");
    QTest::newRow("information") << Talvomera::INFORMATION_SERVICE;
    QTest::newRow("operation") << Talvomera::OPERATION_SERVICE;
}

void KitConnectionTest::missingService()
{
    QFETCH(QString, service);
    Rig rig;
    rig.kit->removeService(service);
    rig.driver.connect();
    QVERIFY(rig.disconnectedSpy.wait(1000));
    QCOMPARE(rig.errors.count(), 1);
    QCOMPARE(rig.errors.at(0).at(0).toString(), QStringLiteral("Necessary services is absent"));
    QCOMPARE(rig.connectedSpy.count(), 0);
    QVERIFY(!rig.driver.isConnect());
    // No write at all means that the start-up ended before the access code was sent.
    QVERIFY(rig.kit->writes().isEmpty());
    // Polled, since the service objects need not be gone yet when the disconnected signal arrives.
    QTRY_COMPARE(rig.kit->liveServices(), 0);
}

void KitConnectionTest::invalidCharacteristic_data()
{
    QTest::addColumn<QString>("characteristic");
    QTest::newRow("info") << Talvomera::INFO_CHAR;
    QTest::newRow("battery") << Talvomera::BATTERY_CHAR;
    QTest::newRow("command") << Talvomera::CMD_CHAR;
    QTest::newRow("values") << Talvomera::VALUES_CHAR;
    QTest::newRow("powers") << Talvomera::POWERS_CHAR;
}

// Unlike a missing service, a missing characteristic brings neither an error nor a disconnection:
// the attempt just stops, still counted as connected, until breakConnection() ends it.
void KitConnectionTest::invalidCharacteristic()
{
    QFETCH(QString, characteristic);
    Rig rig;
    rig.kit->removeCharacteristic(characteristic);
    // Leaves a power setting waiting for the start-up, so a sequence that wrongly went on would
    // have something to write.
    rig.driver.setPower(0, true);
    rig.driver.connect();
    // Signals that must not come cannot be waited for, so the test gives them a fixed time.
    QTest::qWait(300);
    QCOMPARE(rig.connectedSpy.count(), 0);
    QCOMPARE(rig.errors.count(), 0);
    QVERIFY(rig.driver.isConnect()); // left to the caller's connection time-out
    QVERIFY(rig.kit->writes().isEmpty()); // not even the authorisation

    rig.driver.breakConnection();
    QVERIFY(rig.disconnectedSpy.wait(1000));
    QVERIFY(!rig.driver.isConnect());
}

// An empty text stands for no error signal at all, as for NoError. The last row takes a value
// without a message of its own, which falls back to the one for an unknown error.
void KitConnectionTest::controllerErrors_data()
{
    QTest::addColumn<QLowEnergyController::Error>("error");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << QLowEnergyController::NoError << QString();
    QTest::newRow("unknown remote") << QLowEnergyController::UnknownRemoteDeviceError
                                    << "The remote Bluetooth Low Energy device with the address passed to the "
                                       "constructor of this class cannot be found.";
    QTest::newRow("network") << QLowEnergyController::NetworkError
                             << "The attempt to read from or write to the remote device failed.";
    QTest::newRow("adapter") << QLowEnergyController::InvalidBluetoothAdapterError
                             << "The local Bluetooth device with the address passed to the constructor of this "
                                "class cannot be found or there is no local Bluetooth device.";
    QTest::newRow("connection") << QLowEnergyController::ConnectionError
                                << "The attempt to connect to the remote device failed.";
    QTest::newRow("advertising") << QLowEnergyController::AdvertisingError
                                 << "The attempt to start advertising failed.";
    QTest::newRow("closed") << QLowEnergyController::RemoteHostClosedError
                            << "The remote device closed the connection.";
    QTest::newRow("unknown") << QLowEnergyController::UnknownError << "An unknown error has occurred.";
    QTest::newRow("other value") << QLowEnergyController::AuthorizationError << "An unknown error has occurred.";
}

void KitConnectionTest::controllerErrors()
{
    QFETCH(QLowEnergyController::Error, error);
    QFETCH(QString, text);
    Rig rig;
    rig.driver.connect();
    // Raised before control returns to the event loop, while the attempt is still under way. The
    // count is read straight afterwards, so the driver must pass the error on synchronously.
    rig.kit->raiseError(error);
    if (text.isEmpty()) {
        QCOMPARE(rig.errors.count(), 0);
    } else {
        QCOMPARE(rig.errors.count(), 1);
        QCOMPARE(rig.errors.at(0).at(0).toString(), PREFIX + text);
    }
    // An error changes nothing: the attempt goes on.
    QVERIFY(rig.driver.isConnect());
    QVERIFY(rig.connectedSpy.wait(1000));
    QCOMPARE(rig.disconnectedSpy.count(), 0);
}

void KitConnectionTest::address_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("valid");
    QTest::newRow("upper case") << ADDRESS << true;
    // Hexadecimal digits are accepted in either case.
    QTest::newRow("lower case") << "74:76:6d:11:22:33" << true;
    QTest::newRow("setting default") << "XX:XX:XX:XX:XX:XX" << false;
    QTest::newRow("unknown") << "(unknown)" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("five octets") << "74:76:6D:11:22" << false;
    QTest::newRow("short octet") << "74:76:6D:11:22:3" << false;
    QTest::newRow("dashes") << "74-76-6D-11-22-33" << false;
    // A complete address followed by another octet: the whole text has to match, not just its
    // beginning.
    QTest::newRow("trailing text") << "74:76:6D:11:22:33:44" << false;
}

void KitConnectionTest::address()
{
    QFETCH(QString, address);
    QFETCH(bool, valid);
    Rig rig(address);
    rig.driver.connect();
    // Read without running the event loop, so the address must be judged inside connect() itself.
    // For a bad one the simulator's state shows that the link was not even started.
    QCOMPARE(rig.driver.isConnect(), valid);
    QCOMPARE(rig.kit->state() != QLowEnergyController::UnconnectedState, valid);
    if (valid) {
        QCOMPARE(rig.errors.count(), 0);
        QVERIFY(rig.connectedSpy.wait(1000));
    } else {
        QCOMPARE(rig.errors.count(), 1);
        QCOMPARE(rig.errors.at(0).at(0).toString(), "Device MAC-address is not valid: " + address);
    }
}

// The code column is a qint64 because every quint32, 4294967295 included, is a usable code and
// leaves no value free to mean "not usable".
void KitConnectionTest::accessCode_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<qint64>("code"); // -1: not usable
    QTest::newRow("missing") << "" << qint64(-1);
    QTest::newRow("empty") << "[kit]\naccess_code=\n" << qint64(-1);
    QTest::newRow("not a number") << "[kit]\naccess_code=secret\n" << qint64(-1);
    // 4294967296 is 2^32, one more than 32 bits can hold; the "decimal" row below takes the
    // largest value that fits.
    QTest::newRow("too large") << "[kit]\naccess_code=4294967296\n" << qint64(-1);
    QTest::newRow("bare 0x") << "[kit]\naccess_code=0x\n" << qint64(-1);
    QTest::newRow("decimal") << "[kit]\naccess_code=4294967295\n" << qint64(4294967295);
    // Covers the surrounding spaces, the capital X and the leading zeros together.
    QTest::newRow("hexadecimal") << "[kit]\naccess_code= 0X00ABCDEF \n" << qint64(0xABCDEF);
}

void KitConnectionTest::accessCode()
{
    QFETCH(QString, group);
    QFETCH(qint64, code);
    const QByteArray generated = qgetenv("TALVOMERA_LAPTOP_CONFIG");
    QTemporaryDir dir;
    QFile file(dir.filePath("talvomera-laptop.conf"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(group.toUtf8());
    // Closing writes the buffered text out, so that reload() finds the complete file.
    file.close();
    qputenv("TALVOMERA_LAPTOP_CONFIG", file.fileName().toUtf8());
    Configuration::reload();

    // The simulator expects the code under test. For the unusable rows -1 turns into 4294967295,
    // which plays no part because the link is never started.
    Rig rig(ADDRESS, quint32(code));
    rig.driver.connect();
    // Taken while the temporary configuration is still active, as the error message names that
    // file.
    const QString path = Configuration::path();
    // Restored before the checks, because a failing one leaves the function and later tests would
    // be left with a file that goes away with `dir`. The driver has to have read the code during
    // connect(), since the first write below must still carry it.
    qputenv("TALVOMERA_LAPTOP_CONFIG", generated);
    Configuration::reload();
    if (code < 0) {
        QVERIFY(!rig.driver.isConnect());
        QCOMPARE(rig.errors.count(), 1);
        // The message names the key and the file to set it in.
        QCOMPARE(rig.errors.at(0).at(0).toString(),
                 "The access code of the device is not configured: set access_code in the [kit] section of " + path
                     + ".");
    } else {
        QVERIFY(rig.connectedSpy.wait(1000));
        // The first byte is the command and is skipped; the code follows with its low byte first,
        // so 0xABCDEF is sent as EF CD AB 00.
        QCOMPARE(rig.kit->writes().at(0).value.mid(1), payload(quint32(code)));
        QTRY_VERIFY(rig.kit->authorised());
    }
}

void KitConnectionTest::wrongAccessCodeClosesLink()
{
    // Flipping the lowest bit gives the simulator a code that is sure to differ from the one the
    // driver sends.
    Rig rig(ADDRESS, configuredCode() ^ 1u);
    // The driver reports the connection before the kit has turned the code down; the disconnection
    // comes afterwards.
    QVERIFY(rig.connectKit());
    QVERIFY(rig.disconnectedSpy.wait(1000));
    QVERIFY(!rig.kit->authorised());
    QVERIFY(!rig.driver.isConnect());
    // Longer than the second of validation after which the driver would send its set-time, so a
    // timer left running would show up in the checks below.
    QTest::qWait(1200);
    QVERIFY(rig.readings.isEmpty());
    QVERIFY(rig.setTimes().isEmpty());
}

void KitConnectionTest::bluetoothLinkWithoutAdapter()
{
    // Without a simulator passed in, the driver uses its own Qt Bluetooth link. The expected
    // message needs a machine that has no local adapter.
    Talvomera driver(ADDRESS);
    QSignalSpy errors(&driver, &iCase::errorHappend);
    QSignalSpy connected(&driver, &iCase::connected);
    QVERIFY(!driver.isConnect());
    driver.connect();
    QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 1, 5000);
    QCOMPARE(errors.at(0).at(0).toString(),
             PREFIX + "The local Bluetooth device with the address passed to the constructor of this class cannot be "
                      "found or there is no local Bluetooth device.");
    // Here the attempt is over, whereas an error raised by the simulator in controllerErrors()
    // leaves it going.
    QVERIFY(!driver.isConnect());
    QCOMPARE(connected.count(), 0);
}

QTEST_GUILESS_MAIN(KitConnectionTest)
#include "tst_kitconnection.moc"
