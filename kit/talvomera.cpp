#include "talvomera.h"

#include "config/configuration.h"
#include "bluetoothgattlink.h"
#include "wireformat.h"

#include <QRegularExpression>

#include <cmath>
#include <utility>

const QString Talvomera::INFORMATION_SERVICE = QStringLiteral("{00000000-0010-11e1-9ab4-0002a5d5c51b}");
const QString Talvomera::OPERATION_SERVICE = QStringLiteral("{00000000-0020-11e1-9ab4-0002a5d5c51b}");
const QString Talvomera::INFO_CHAR = QStringLiteral("{00000100-0010-11e1-ac36-0002a5d5c51b}");
const QString Talvomera::BATTERY_CHAR = QStringLiteral("{00000200-0010-11e1-ac36-0002a5d5c51b}");
const QString Talvomera::CMD_CHAR = QStringLiteral("{00000300-0010-11e1-ac36-0002a5d5c51b}");
const QString Talvomera::VALUES_CHAR = QStringLiteral("{00000100-0020-11e1-ac36-0002a5d5c51b}");
const QString Talvomera::POWERS_CHAR = QStringLiteral("{00000200-0020-11e1-ac36-0002a5d5c51b}");

namespace {

constexpr int VALIDATION_INTERVAL = 1000;
constexpr quint8 TIME_TAKEN = 0x08;
// How far a kit time may run ahead of the laptop's own count since the set-time: the kit steps
// its clock in whole measurements of 20 ms.
constexpr quint32 TIME_TOLERANCE = 50;
// How much later the kit may take one set-time than the one before, counted from their sending:
// a command can spend longer on the radio than the one before it.
constexpr quint32 SET_TIME_SPREAD = 100;
constexpr int INFO_SIZE = 14;
constexpr int BATTERY_SIZE = 17;
constexpr int VALUES_SIZE = 17;

bool validAddress(const QString& mac)
{
    static const QRegularExpression octets(QStringLiteral("^[0-9A-Fa-f]{2}(:[0-9A-Fa-f]{2}){5}$"));
    return octets.match(mac).hasMatch();
}

} // namespace

static_assert(sizeof(Talvomera::Command) == 5, "the command frame is 5 bytes, packed");
static_assert(sizeof(Talvomera::SensorsPower) == 3, "the powers frame is 3 bytes");

QByteArray Talvomera::encode(const Command& command)
{
    QByteArray bytes(1, char(command.code));
    wire::appendUInt32(bytes, command.argument);
    return bytes;
}

QByteArray Talvomera::encode(const SensorsPower& powers)
{
    return QByteArray(reinterpret_cast<const char*>(powers.power), 3);
}

Talvomera::Talvomera(QString mac)
    : Talvomera(mac, new BluetoothGattLink(mac))
{
}

Talvomera::Talvomera(QString mac, GattLink* link)
    : m_mac(std::move(mac))
    , m_controller(link)
{
    m_controller->setParent(this);
    subscribeController();
    m_validationTimer.setSingleShot(true);
    m_validationTimer.setInterval(VALIDATION_INTERVAL);
    QObject::connect(&m_validationTimer, &QTimer::timeout, this, &Talvomera::validateData);
}

Talvomera::~Talvomera()
{
    if (isConnect())
        breakConnection();
    unsubscribeController();
    delete m_controller;
}

void Talvomera::connect()
{
    // A second attempt while the link is up or coming up would only stall the running one.
    if (isConnect())
        return;
    resetSynchronisation();
    if (!validAddress(m_mac)) {
        setError(tr("Device MAC-address is not valid: %1").arg(m_mac));
        return;
    }
    const std::optional<quint32> code = Configuration::kitAccessCode();
    if (!code) {
        setError(tr("The access code of the device is not configured: set access_code in the [kit] section of %1.")
                     .arg(Configuration::path()));
        return;
    }
    m_accessCode = *code;
    m_controller->connectToDevice();
}

void Talvomera::breakConnection()
{
    destroyServices();
    resetSynchronisation();
    m_controller->disconnectFromDevice();
}

bool Talvomera::isConnect()
{
    const QLowEnergyController::ControllerState state = m_controller->state();
    return state != QLowEnergyController::UnconnectedState && state != QLowEnergyController::ClosingState;
}

void Talvomera::readInformation()
{
    if (m_informationService && m_infoChar.isValid())
        m_informationService->readCharacteristic(m_infoChar);
}

void Talvomera::setInfoNotification(bool state)
{
    switchNotification(m_informationService, m_infoChar, state);
}

void Talvomera::setBatteryNotification(bool state)
{
    switchNotification(m_informationService, m_batteryChar, state);
}

void Talvomera::setValueNotification(bool state)
{
    switchNotification(m_operationService, m_valuesChar, state);
}

void Talvomera::setPower(uchar index, bool state)
{
    if (index > 2)
        return;
    m_powers.power[index] = state ? 1 : 0;
    sendPowers(m_powers);
}

void Talvomera::setTime(uint time)
{
    // The set-time before may leave packets on the radio, marked with bit 3 like the new base's
    // and counted from its own time: two settings close in time and value give them the same
    // times (the run sets 0 at its start and again at a check 0.1 s later). They arrive after
    // every packet received so far, so they carry later times than the last one, and no later
    // time than that base can have reached by the time the kit takes the new one.
    if (m_setTimeSent) {
        if (!m_timePending)
            m_earlierBases.clear();
        const quint64 from = m_timePending ? quint64(m_setTime) : quint64(m_time) + 1;
        const quint64 to =
            quint64(m_setTime) + quint64(m_sinceSetTime.elapsed()) + TIME_TOLERANCE + SET_TIME_SPREAD;
        if (from <= to)
            m_earlierBases.append(TimeRange{from, to});
    }
    m_setTimeSent = true;
    m_timePending = true;
    m_setTime = time;
    m_sinceSetTime.start();
    sendCommand(Command{SET_TIME, time});
}

float Talvomera::pressure(uchar index)
{
    return index > 2 ? 0.0f : m_pressures[index];
}

const float* Talvomera::pressures()
{
    return m_pressures.data();
}

void Talvomera::connectControler()
{
    m_controller->discoverServices();
}

void Talvomera::disconnectControler()
{
    resetSynchronisation();
    emit disconnected();
}

void Talvomera::finishServicesScan()
{
    createServices();
    if (!m_informationService || !m_operationService) {
        setError(QStringLiteral("Necessary services is absent"));
        breakConnection();
        return;
    }
    QObject::connect(m_informationService, &GattService::stateChanged, this,
                     &Talvomera::informationServiceStateChanged);
    m_informationService->discoverDetails();
}

void Talvomera::informationServiceStateChanged(QLowEnergyService::ServiceState state)
{
    if (state != QLowEnergyService::ServiceDiscovered)
        return;
    QObject::disconnect(m_informationService, &GattService::stateChanged, this,
                        &Talvomera::informationServiceStateChanged);
    m_infoChar = m_informationService->characteristic(INFO_CHAR);
    m_batteryChar = m_informationService->characteristic(BATTERY_CHAR);
    m_commandChar = m_informationService->characteristic(CMD_CHAR);
    QObject::connect(m_operationService, &GattService::stateChanged, this, &Talvomera::operationServiceStateChanged);
    m_operationService->discoverDetails();
}

void Talvomera::operationServiceStateChanged(QLowEnergyService::ServiceState state)
{
    if (state != QLowEnergyService::ServiceDiscovered)
        return;
    QObject::disconnect(m_operationService, &GattService::stateChanged, this,
                        &Talvomera::operationServiceStateChanged);
    m_valuesChar = m_operationService->characteristic(VALUES_CHAR);
    m_powersChar = m_operationService->characteristic(POWERS_CHAR);
    const bool complete = m_infoChar.isValid() && m_batteryChar.isValid() && m_commandChar.isValid()
        && m_valuesChar.isValid() && m_powersChar.isValid();
    if (!complete)
        return; // the caller's connection time-out deals with a kit that lacks a characteristic
    authorizate();
    sendPowers(m_powers);
    // Armed before `connected`, so that a receiver that breaks the link at once also stops it.
    m_validationTimer.start();
    emit connected();
}

void Talvomera::characteristicChanged(const GattCharacteristic& characteristic, const QByteArray& value)
{
    const QString& uuid = characteristic.uuid;
    if (uuid == INFO_CHAR)
        readInfo(value);
    else if (uuid == BATTERY_CHAR)
        readBattery(value);
    else if (m_accepting && uuid == VALUES_CHAR)
        readValues(value);
}

// INFO: bytes 0-5 unused, 6 firmware minor, 7 firmware major, 8 boot minor, 9 boot major,
// 10-13 firmware checksum (uint32).
void Talvomera::readInfo(const QByteArray& value)
{
    if (value.size() < INFO_SIZE)
        return;
    const auto version = [&value](int major, int minor) {
        return QStringLiteral("%1.%2").arg(QString::number(wire::byteAt(value, major)),
                                           QString::number(wire::byteAt(value, minor)));
    };
    emit infoChanged(version(9, 8), version(7, 6), QString::number(wire::uint32At(value, 10), 16));
}

// BATTERY: level %, voltage V, current mA, temperature °C (floats at 0, 4, 8, 12), byte 16 charging.
void Talvomera::readBattery(const QByteArray& value)
{
    if (value.size() < BATTERY_SIZE)
        return;
    emit batteryStateChanged(wire::floatAt(value, 0), wire::floatAt(value, 4), wire::floatAt(value, 8),
                             wire::floatAt(value, 12), wire::byteAt(value, 16) != 0);
}

// VALUES: pressures of sensors 0, 1, 2 in kPa (floats at 0, 4, 8), kit time in ms (uint32 at 12),
// flags at 16: bit i set = sensor i unreliable, bit 3 set = the kit has taken the last set-time.
void Talvomera::readValues(const QByteArray& value)
{
    if (value.size() < VALUES_SIZE)
        return;
    for (int i = 0; i < 3; ++i)
        m_pressures[i] = wire::floatAt(value, 4 * i);
    m_time = wire::uint32At(value, 12);
    m_flags = wire::byteAt(value, 16);
    // Bit 3 alone may still be the mark of the setting before: a packet already on the radio
    // when the time was set carries it with a time of the old count. The new count starts at the
    // time set and cannot have run further than the time since then; a time that an earlier
    // count may also have reached is withheld until the new count has run past it.
    if (m_timePending && !((m_flags & TIME_TAKEN) && countsFromSetTime(m_time) && !fitsEarlierBase(m_time)))
        return;
    m_timePending = false;
    m_earlierBases.clear();
    const std::array<float, 3> pressures = m_pressures;
    const quint32 time = m_time;
    const quint8 flags = m_flags;
    for (uchar i = 0; i < 3; ++i) {
        const bool reliable = !(flags & (1u << i)) && std::isfinite(pressures[i]);
        emit valueChanged(i, pressures[i], time, reliable);
    }
}

void Talvomera::errorController(QLowEnergyController::Error error)
{
    QString text;
    switch (error) {
    case QLowEnergyController::NoError:
        return;
    case QLowEnergyController::UnknownRemoteDeviceError:
        text = tr("The remote Bluetooth Low Energy device with the address passed to the constructor of this class "
                  "cannot be found.");
        break;
    case QLowEnergyController::NetworkError:
        text = tr("The attempt to read from or write to the remote device failed.");
        break;
    case QLowEnergyController::InvalidBluetoothAdapterError:
        text = tr("The local Bluetooth device with the address passed to the constructor of this class cannot be "
                  "found or there is no local Bluetooth device.");
        break;
    case QLowEnergyController::ConnectionError:
        text = tr("The attempt to connect to the remote device failed.");
        break;
    case QLowEnergyController::AdvertisingError:
        text = tr("The attempt to start advertising failed.");
        break;
    case QLowEnergyController::RemoteHostClosedError:
        text = tr("The remote device closed the connection.");
        break;
    default:
        text = tr("An unknown error has occurred.");
        break;
    }
    setError(tr("Communication error") + QStringLiteral(": ") + text);
}

void Talvomera::validateData()
{
    setTime(m_time);
    m_accepting = true;
}

void Talvomera::sendCommand(const Command& command)
{
    if (isConnect() && m_informationService && m_commandChar.isValid())
        m_informationService->writeCharacteristic(m_commandChar, encode(command));
}

void Talvomera::sendPowers(const SensorsPower& powers)
{
    if (isConnect() && m_operationService && m_powersChar.isValid())
        m_operationService->writeCharacteristic(m_powersChar, encode(powers));
}

void Talvomera::authorizate()
{
    sendCommand(Command{AUTHORIZATION, m_accessCode});
}

void Talvomera::setError(const QString& text)
{
    emit errorHappend(text);
}

void Talvomera::switchNotification(GattService* service, const GattCharacteristic& characteristic, bool state)
{
    if (!isConnect() || !service)
        return;
    const GattDescriptor descriptor = service->descriptor(characteristic, GattService::clientConfiguration());
    if (descriptor.isValid())
        service->writeDescriptor(descriptor, QByteArray::fromHex(state ? "0100" : "0000"));
}

void Talvomera::resetSynchronisation()
{
    m_validationTimer.stop();
    m_accepting = false;
    m_timePending = false;
    m_setTimeSent = false;
    m_earlierBases.clear();
}

bool Talvomera::countsFromSetTime(quint32 time) const
{
    const quint64 latest = quint64(m_setTime) + quint64(m_sinceSetTime.elapsed()) + TIME_TOLERANCE;
    return time >= m_setTime && time <= latest;
}

bool Talvomera::fitsEarlierBase(quint32 time) const
{
    for (const TimeRange& range : m_earlierBases) {
        if (time >= range.from && time <= range.to)
            return true;
    }
    return false;
}

void Talvomera::subscribeController()
{
    QObject::connect(m_controller, &GattLink::discoveryFinished, this, &Talvomera::finishServicesScan);
    QObject::connect(m_controller, &GattLink::errorOccurred, this, &Talvomera::errorController);
    QObject::connect(m_controller, &GattLink::connected, this, &Talvomera::connectControler);
    QObject::connect(m_controller, &GattLink::disconnected, this, &Talvomera::disconnectControler);
}

void Talvomera::unsubscribeController()
{
    QObject::disconnect(m_controller, nullptr, this, nullptr);
}

void Talvomera::subscribeService(GattService* service)
{
    QObject::connect(service, &GattService::characteristicRead, this, &Talvomera::characteristicChanged);
    QObject::connect(service, &GattService::characteristicChanged, this, &Talvomera::characteristicChanged);
}

void Talvomera::unsubscribeService(GattService* service)
{
    QObject::disconnect(service, nullptr, this, nullptr);
}

void Talvomera::createServices()
{
    destroyServices(); // the objects of an earlier link, if it went down without breakConnection
    m_informationService = m_controller->createServiceObject(INFORMATION_SERVICE, this);
    m_operationService = m_controller->createServiceObject(OPERATION_SERVICE, this);
    for (GattService* service : {m_informationService, m_operationService}) {
        if (service)
            subscribeService(service);
    }
}

void Talvomera::destroyServices()
{
    for (GattService** service : {&m_informationService, &m_operationService}) {
        if (!*service)
            continue;
        unsubscribeService(*service);
        // Later, not now: this may run inside one of the service's own signals.
        (*service)->deleteLater();
        *service = nullptr;
    }
    m_infoChar = m_batteryChar = m_commandChar = m_valuesChar = m_powersChar = GattCharacteristic();
}
