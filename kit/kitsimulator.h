#pragma once

#include "gattlink.h"

#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <array>

class SimulatedService;

/// The measuring kit in software, on the far side of a GattLink: it offers the kit's two
/// services and five characteristics, checks the access code, takes sensor powers, switches
/// notifications through descriptor 0x2902, measures every 20 ms, takes a set-time a few
/// packets later (then marks its packets with bit 3), reports its battery and answers info reads.
/// Its notifications may spend a while on the radio. Tests and demonstrations steer it and read
/// back what it received.
class KitSimulator : public GattLink
{
    Q_OBJECT
public:
    /// One write the kit received: a characteristic value, or a descriptor value when
    /// `descriptor` holds the descriptor's UUID. `at` is ms since the simulator was made.
    struct Write
    {
        QString characteristic;
        QString descriptor;
        QByteArray value;
        qint64 at = 0;
    };

    static constexpr int MEASURE_INTERVAL = 20;

    explicit KitSimulator(quint32 accessCode, QObject* parent = nullptr);
    ~KitSimulator() override;

    QLowEnergyController::ControllerState state() const override;
    void connectToDevice() override;
    void disconnectFromDevice() override;
    void discoverServices() override;
    GattService* createServiceObject(const QString& uuid, QObject* parent) override;

    // What the kit measures and reports.
    void setPressure(uchar sensor, float value);
    void setSensorBroken(uchar sensor, bool broken);
    void setInfo(const QByteArray& payload);
    void setBattery(float level, float voltage, float current, float temperature, bool charging);

    // How the kit and the radio behave.
    void setTimeDelay(int packets);
    /// Notifications reach the laptop `ms` after the kit sent them (0: at once); those still in
    /// flight when the link goes down are lost.
    void setRadioDelay(int ms);
    void setConnectDelay(int ms);
    void setBatteryInterval(int ms);
    void setReachable(bool reachable);
    void removeService(const QString& uuid);
    void removeCharacteristic(const QString& uuid);

    // Events on the kit's side.
    /// The link is lost (the kit went out of reach or closed it).
    void dropConnection();
    void raiseError(QLowEnergyController::Error error);
    /// Sends `payload` as a notification of `characteristic`, whatever the kit's state.
    void notify(const QString& characteristic, const QByteArray& payload);

    // What the kit received and holds.
    bool authorised() const { return m_authorised; }
    bool powered(uchar sensor) const { return sensor < 3 && m_powers[sensor]; }
    bool notifying(const QString& characteristic) const { return m_notifying.contains(characteristic); }
    quint32 time() const { return m_time; }
    QList<Write> writes() const { return m_writes; }
    void clearWrites() { m_writes.clear(); }
    qint64 elapsed() const { return m_clock.elapsed(); }
    /// How many service objects handed out are still alive.
    int liveServices() const;

    QByteArray valuesPayload() const;

signals:
    void written(const QString& characteristic, const QByteArray& value);
    void notified(const QString& characteristic, const QByteArray& payload);

private:
    friend class SimulatedService;

    bool hasCharacteristic(const QString& service, const QString& characteristic) const;
    bool hasNotifications(const QString& characteristic) const;
    QByteArray read(const QString& characteristic) const;
    void receive(const QString& characteristic, const QByteArray& value);
    void receiveDescriptor(const GattDescriptor& descriptor, const QByteArray& value);
    void later(int ms, void (KitSimulator::*step)());
    void finishConnecting();
    void finishDiscovery();
    void goDown();
    void measure();
    void deliver(const QString& characteristic, const QByteArray& payload);

    quint32 m_accessCode;
    QLowEnergyController::ControllerState m_state = QLowEnergyController::UnconnectedState;
    quint64 m_attempt = 0; // a step scheduled for an earlier attempt is dropped
    int m_connectDelay = 10;
    int m_timeDelay = 3;
    int m_radioDelay = 0;
    bool m_reachable = true;
    QSet<QString> m_removed;
    QList<QPointer<SimulatedService>> m_services; // every one handed out and not yet deleted

    bool m_authorised = false;
    std::array<bool, 3> m_powers{};
    QSet<QString> m_notifying;
    std::array<float, 3> m_pressures{};
    std::array<bool, 3> m_broken{};
    quint32 m_time = 0;
    quint32 m_pendingTime = 0;
    int m_timeCountdown = 0;
    bool m_timeTaken = false;
    QByteArray m_info;
    QByteArray m_battery;

    QTimer m_measureTimer;
    QTimer m_batteryTimer;
    QElapsedTimer m_clock;
    QList<Write> m_writes;
};
