#pragma once

#include "gattlink.h"
#include "icase.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QVector>

#include <array>

/// The real measuring kit over Bluetooth LE: connects to its address, discovers the information
/// and operation services, authorises itself, sends the sensor powers, synchronises the kit
/// clock and turns the kit's notifications into the signals of `iCase`.
class Talvomera : public iCase
{
    Q_OBJECT
public:
    static const QString INFORMATION_SERVICE;
    static const QString OPERATION_SERVICE;
    static const QString INFO_CHAR;
    static const QString BATTERY_CHAR;
    static const QString CMD_CHAR;
    static const QString VALUES_CHAR;
    static const QString POWERS_CHAR;

    enum CommandCode : quint8 {
        AUTHORIZATION = 1,
        SET_TIME = 3,
    };

#pragma pack(push, 1)
    /// Written to the command characteristic: code, then its argument (uint32, little-endian).
    struct Command
    {
        quint8 code;
        quint32 argument;
    };
    /// Written to the powers characteristic: byte i is the power of sensor i (1 on, 0 off).
    struct SensorsPower
    {
        quint8 power[3];
    };
#pragma pack(pop)

    static QByteArray encode(const Command& command);
    static QByteArray encode(const SensorsPower& powers);

    /// Reaches the kit at `mac` (six hexadecimal octets) through Qt Bluetooth.
    explicit Talvomera(QString mac);
    /// Reaches the kit through `link`, which the driver takes over (the kit simulator in tests).
    Talvomera(QString mac, GattLink* link);
    ~Talvomera() override;

    void connect() override;
    void breakConnection() override;
    bool isConnect() override;
    void readInformation() override;
    void setInfoNotification(bool state) override;
    void setBatteryNotification(bool state) override;
    void setValueNotification(bool state) override;
    void setPower(uchar index, bool state) override;
    void setTime(uint time) override;
    float pressure(uchar index) override;
    const float* pressures() override;

private slots:
    void connectControler();
    void disconnectControler();
    void finishServicesScan();
    void informationServiceStateChanged(QLowEnergyService::ServiceState state);
    void operationServiceStateChanged(QLowEnergyService::ServiceState state);
    void characteristicChanged(const GattCharacteristic& characteristic, const QByteArray& value);
    void errorController(QLowEnergyController::Error error);
    void validateData();

private:
    void sendCommand(const Command& command);
    void sendPowers(const SensorsPower& powers);
    void authorizate();
    void setError(const QString& text);
    void switchNotification(GattService* service, const GattCharacteristic& characteristic, bool state);
    /// Stops the validation and forgets the synchronisation, so that a late timer cannot let
    /// packets through unsynchronised after the link went down or a new attempt started.
    void resetSynchronisation();
    /// Whether a packet's kit time could have been counted from the last set-time.
    bool countsFromSetTime(quint32 time) const;
    /// Whether a packet's kit time could also have been counted from an earlier set-time whose
    /// packets may still be on the radio.
    bool fitsEarlierBase(quint32 time) const;

    void subscribeController();
    void unsubscribeController();
    void subscribeService(GattService* service);
    void unsubscribeService(GattService* service);
    void createServices();
    void destroyServices();

    void readInfo(const QByteArray& value);
    void readBattery(const QByteArray& value);
    void readValues(const QByteArray& value);

    QString m_mac;
    GattLink* m_controller;
    GattService* m_informationService = nullptr;
    GattService* m_operationService = nullptr;
    GattCharacteristic m_infoChar;
    GattCharacteristic m_batteryChar;
    GattCharacteristic m_commandChar;
    GattCharacteristic m_valuesChar;
    GattCharacteristic m_powersChar;
    QTimer m_validationTimer;
    bool m_timePending = false;
    quint32 m_setTime = 0;          // the time the last set-time gave the kit
    QElapsedTimer m_sinceSetTime;   // started when it was sent
    bool m_setTimeSent = false;     // on this link
    /// Kit times, inclusive, that packets of earlier set-times may still carry while the last one
    /// is pending; emptied when a packet of the last one is passed on.
    struct TimeRange
    {
        quint64 from;
        quint64 to;
    };
    QVector<TimeRange> m_earlierBases;
    bool m_accepting = false;
    quint32 m_accessCode = 0;
    SensorsPower m_powers{};
    std::array<float, 3> m_pressures{};
    quint32 m_time = 0;
    quint8 m_flags = 0;
};
