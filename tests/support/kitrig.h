#pragma once

// A Bluetooth kit driver on a simulated kit, with everything both report written down, for the
// kit driver's tests.
#include "config/configuration.h"
#include "kit/kitsimulator.h"
#include "kit/talvomera.h"

#include <QDataStream>
#include <QSignalSpy>
#include <QtTest>

namespace kitrig {

inline const QString ADDRESS = QStringLiteral("74:76:6D:11:22:33");
inline const QString NOTIFICATIONS = QStringLiteral("{00002902-0000-1000-8000-00805f9b34fb}");
inline const QString PREFIX = QStringLiteral("Communication error: ");

struct Reading
{
    uchar index;
    float value;
    uint time;
    bool reliable;
};

inline quint32 configuredCode()
{
    return Configuration::kitAccessCode().value_or(0);
}

inline bool isSetTime(const KitSimulator::Write& w)
{
    return w.characteristic == Talvomera::CMD_CHAR && w.descriptor.isEmpty() && w.value.startsWith('\x03');
}

// Fields written little-endian, floats in single precision, as the kit sends them.
template <typename... Fields>
QByteArray payload(Fields... fields)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);
    (out << ... << fields);
    return bytes;
}

inline QByteArray valuesPayload(float p0, float p1, float p2, quint32 time, quint8 flags)
{
    return payload(p0, p1, p2, time, flags);
}

// The driver on a simulated kit, with everything it reports written down in order. Packets the
// kit sends appear in `events` as "packet+" (bit 3 set) or "packet-", set-time commands as
// "setTime" and every reading as "value".
class Rig
{
public:
    explicit Rig(const QString& address = ADDRESS, quint32 kitCode = configuredCode())
        : kit(new KitSimulator(kitCode))
        , driver(address, kit)
        , connectedSpy(&driver, &iCase::connected)
        , disconnectedSpy(&driver, &iCase::disconnected)
        , errors(&driver, &iCase::errorHappend)
        , infos(&driver, &iCase::infoChanged)
        , batteries(&driver, &iCase::batteryStateChanged)
    {
        QObject::connect(&driver, &iCase::connected, &context, [this] { connectedAt << kit->elapsed(); });
        QObject::connect(kit, &KitSimulator::notified, &context, [this](const QString& c, const QByteArray& p) {
            if (c == Talvomera::VALUES_CHAR && p.size() == 17)
                events << ((quint8(p.at(16)) & 0x08) ? "packet+" : "packet-");
        });
        QObject::connect(kit, &KitSimulator::written, &context, [this](const QString& c, const QByteArray& v) {
            if (c == Talvomera::CMD_CHAR && v.startsWith('\x03'))
                events << "setTime";
        });
        QObject::connect(&driver, &iCase::valueChanged, &context, [this](uchar i, float v, uint t, bool r) {
            readings << Reading{i, v, t, r};
            events << "value";
        });
    }

    /// Connects and, like the controller on `connected`, switches battery and values on.
    bool connectKit()
    {
        const int before = connectedSpy.count();
        driver.connect();
        if (!QTest::qWaitFor([&] { return connectedSpy.count() > before; }, 2000))
            return false;
        driver.setBatteryNotification(true);
        driver.setValueNotification(true);
        return true;
    }

    bool stream()
    {
        const int before = readings.size();
        return connectKit() && QTest::qWaitFor([&] { return readings.size() >= before + 3; }, 3000);
    }

    QList<KitSimulator::Write> setTimes() const
    {
        QList<KitSimulator::Write> found;
        for (const KitSimulator::Write& w : kit->writes()) {
            if (isSetTime(w))
                found << w;
        }
        return found;
    }

    KitSimulator* kit; // owned by the driver
    Talvomera driver;
    QObject context; // destroyed first, taking the recording connections with it
    QSignalSpy connectedSpy;
    QSignalSpy disconnectedSpy;
    QSignalSpy errors;
    QSignalSpy infos;
    QSignalSpy batteries;
    QList<qint64> connectedAt;
    QList<Reading> readings;
    QStringList events;
};

// After the set-time command: packets without bit 3 bring nothing, then every packet with it
// brings three readings.
inline void verifyWithheldUntilTaken(const QStringList& events, int from)
{
    int i = events.indexOf("setTime", from);
    QVERIFY(i >= 0);
    ++i;
    int withheld = 0;
    while (i < events.size() && events.at(i) == "packet-") {
        ++withheld;
        ++i;
    }
    QVERIFY2(withheld >= 1, qPrintable(events.mid(from).join(' ')));
    QVERIFY(i + 3 < events.size());
    for (; i + 3 < events.size(); i += 4) {
        const QStringList four = events.mid(i, 4);
        QCOMPARE(four, (QStringList{"packet+", "value", "value", "value"}));
    }
}

inline void verifyTriples(const QList<Reading>& readings, int from, uint firstTime)
{
    QVERIFY(readings.size() - from >= 6);
    for (int i = from; i + 2 < readings.size(); i += 3) {
        for (int k = 0; k < 3; ++k) {
            QCOMPARE(readings.at(i + k).index, uchar(k));
            QCOMPARE(readings.at(i + k).time, firstTime + uint((i - from) / 3) * KitSimulator::MEASURE_INTERVAL);
        }
    }
}

} // namespace kitrig
