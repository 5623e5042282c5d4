#pragma once

#include <QObject>
#include <QString>

/// The measuring kit as the rest of the application sees it: three pressure sensors (0 input,
/// 1 output, 2 fine output), a battery and a clock. Implemented by the Bluetooth driver
/// `Talvomera` and by the simulated kit `DemoCase`; QML pages handle the signals by name.
class iCase : public QObject
{
    Q_OBJECT
public:
    iCase() = default;

    /// Starts a connection attempt and returns at once; only `connected` announces success.
    virtual void connect() = 0;
    /// Ends the connection or the attempt; `disconnected` follows when the link is down.
    virtual void breakConnection() = 0;
    /// True from the start of a connection attempt until the link is closed again.
    virtual bool isConnect() = 0;
    /// Asks once for the kit's information; one `infoChanged` follows.
    virtual void readInformation() = 0;
    virtual void setInfoNotification(bool state) = 0;
    virtual void setBatteryNotification(bool state) = 0;
    virtual void setValueNotification(bool state) = 0;
    /// Powers sensor `index` on or off; an index above 2 is ignored.
    virtual void setPower(uchar index, bool state) = 0;
    /// Sets the kit clock (ms); the times of the readings that follow count on from there.
    virtual void setTime(uint time) = 0;
    /// The last pressure of one sensor in kPa, 0 for an index above 2.
    virtual float pressure(uchar index) = 0;
    /// The last pressures of sensors 0, 1 and 2 as the kit sent them; valid as long as the kit.
    virtual const float* pressures() = 0;

signals:
    void connected();
    void disconnected();
    void errorHappend(QString text);
    void infoChanged(QString boot_version, QString frmware_version, QString crc);
    void batteryStateChanged(float level, float voltage, float current, float temperature, bool charge);
    void valueChanged(uchar index, float value, uint time, bool reliable);
};
