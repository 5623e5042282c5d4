/*
 * Plays the kit with three timers: one for information, one for battery state and one for
 * readings. The notification switches start and stop them, and each tick emits fixed or stored
 * values. Dial values, power flags and the clock are kept between ticks, so a change shows in the
 * next reading.
 */
#include "democase.h"

DemoCase::DemoCase()
{
    m_infoTimer.setInterval(750);
    m_batteryTimer.setInterval(1000);
    m_valuesTimer.setInterval(20);
    // Qualified because the class's own connect() hides QObject::connect.
    QObject::connect(&m_infoTimer, &QTimer::timeout, this, &DemoCase::changeInfo);
    QObject::connect(&m_batteryTimer, &QTimer::timeout, this, &DemoCase::changeBattaryState);
    QObject::connect(&m_valuesTimer, &QTimer::timeout, this, &DemoCase::changeValues);
}

DemoCase::~DemoCase()
{
    m_infoTimer.stop();
    m_batteryTimer.stop();
    m_valuesTimer.stop();
}

void DemoCase::connect()
{
    // Set before the signal, so that a receiver asking isConnect() already gets true.
    m_connected = true;
    emit connected();
}

void DemoCase::breakConnection()
{
    // Like the real kit, the link takes its notifications with it; the controller switches them
    // on again after the next `connected`.
    m_connected = false;
    m_batteryTimer.stop();
    m_valuesTimer.stop();
    // Emitted last: a receiver that reconnects and switches notifications on within this call
    // keeps its timers running.
    emit disconnected();
}

bool DemoCase::isConnect()
{
    return m_connected;
}

void DemoCase::readInformation()
{
    // The same timer serves the repeating notification, so each user sets the mode it needs; here
    // one answer comes after 750 ms.
    m_infoTimer.setSingleShot(true);
    m_infoTimer.start();
}

void DemoCase::setInfoNotification(bool state)
{
    if (state) {
        m_infoTimer.setSingleShot(false);
        m_infoTimer.start();
    } else {
        m_infoTimer.stop();
    }
}

void DemoCase::setBatteryNotification(bool state)
{
    if (state)
        m_batteryTimer.start();
    else
        m_batteryTimer.stop();
}

void DemoCase::setValueNotification(bool state)
{
    if (state)
        m_valuesTimer.start();
    else
        m_valuesTimer.stop();
}

void DemoCase::setPower(uchar index, bool state)
{
    if (index > 2)
        return;
    m_powers[index] = state;
    emit panelVisibleChanged(m_powers[0] || m_powers[1] || m_powers[2]);
}

void DemoCase::setTime(uint time)
{
    m_time = time;
}

float DemoCase::pressure(uchar index)
{
    return index > 2 ? 0.0f : m_pressures[index];
}

const float* DemoCase::pressures()
{
    return m_pressures.data();
}

void DemoCase::setValue(uchar index, float value)
{
    if (index <= 2)
        m_pressures[index] = value;
}

void DemoCase::changeInfo()
{
    emit infoChanged(QStringLiteral("demo device"), QStringLiteral("1.0"), QStringLiteral("0x11223344"));
}

void DemoCase::changeBattaryState()
{
    emit batteryStateChanged(100.0f, 4.35f, 20.0f, 25.0f, false);
}

void DemoCase::changeValues()
{
    if (!m_connected)
        return; // readings flow only while the link is up
    // All three sensors report on each tick with the same time; an unpowered one sends 0 whatever
    // its dial says.
    for (uchar i = 0; i < 3; ++i)
        emit valueChanged(i, m_powers[i] ? m_pressures[i] : 0.0f, m_time, m_powers[i]);
    // Advances by the timer's interval, so the two must change together: after setTime(1000) the
    // readings carry 1000, 1020, 1040.
    m_time += 20;
}
