#pragma once

#include "icase.h"

#include <QTimer>

#include <array>

/// The kit simulated in software for demonstration and service users: it connects at once and,
/// while connected, reports the pressures set on the demonstration panel's dials for the powered
/// sensors every 20 ms; besides, a fixed battery state every second and fixed information.
class DemoCase : public iCase
{
    Q_OBJECT
public:
    DemoCase();
    ~DemoCase() override;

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

    /// The simulated pressure of sensor `index` in kPa (the panel's dials).
    Q_INVOKABLE void setValue(uchar index, float value);

signals:
    void panelVisibleChanged(bool visible);

private slots:
    void changeInfo();
    void changeBattaryState();
    void changeValues();

private:
    bool m_connected = false;
    std::array<float, 3> m_pressures{};
    std::array<bool, 3> m_powers{};
    quint32 m_time = 0;
    QTimer m_infoTimer;
    QTimer m_batteryTimer;
    QTimer m_valuesTimer;
};
