/*
 * Plays the kit's side of the link on the Qt event loop, so the driver can run without hardware. A
 * client connects, discovers services, asks for service objects and discovers their details; from
 * then on those objects pass its reads and writes to the simulator, which records and obeys them.
 * Two timers, running only while the link is up, send values and battery back through `notify` and
 * `deliver` to the service objects. The access code must arrive before powers or a set-time are
 * accepted and before the timers send anything. Delayed steps carry the number of the connection
 * attempt, so ending a link cancels what was still scheduled for it.
 */
#include "kitsimulator.h"

#include "talvomera.h"
#include "wireformat.h"

namespace {

// Milliseconds. Answers come from the event loop after the asking call has returned, so callers
// must wait for the signals. The discovery delay also paces the closing of the link.
constexpr int DISCOVERY_DELAY = 10;
constexpr int ANSWER_DELAY = 5;

struct CharacteristicLayout
{
    QString service;
    QString uuid;
    bool notifies;
};

// The kit's GATT table: info is read, battery and values notify, command and powers are written.
const QList<CharacteristicLayout>& layout()
{
    // Built on the first call, not at program start: the UUID strings are globals of another
    // source file, and the order in which globals of different files are initialised is not fixed.
    static const QList<CharacteristicLayout> table{
        {Talvomera::INFORMATION_SERVICE, Talvomera::INFO_CHAR, false},
        {Talvomera::INFORMATION_SERVICE, Talvomera::BATTERY_CHAR, true},
        {Talvomera::INFORMATION_SERVICE, Talvomera::CMD_CHAR, false},
        {Talvomera::OPERATION_SERVICE, Talvomera::VALUES_CHAR, true},
        {Talvomera::OPERATION_SERVICE, Talvomera::POWERS_CHAR, false},
    };
    return table;
}

QString serviceOf(const QString& characteristic)
{
    for (const CharacteristicLayout& c : layout()) {
        if (c.uuid == characteristic)
            return c.service;
    }
    return QString();
}

} // namespace

/// A service object of the simulated kit; it answers only while its link is up.
class SimulatedService : public GattService
{
public:
    SimulatedService(KitSimulator* kit, const QString& uuid, QObject* parent)
        : GattService(parent)
        , m_kit(kit)
        , m_uuid(uuid)
    {
    }

    QString uuid() const override { return m_uuid; }
    QLowEnergyService::ServiceState state() const override { return m_state; }

    void discoverDetails() override
    {
        // A second call, or a call after the link went down, does nothing: only a fresh object can
        // be discovered.
        if (!m_kit || m_state != QLowEnergyService::DiscoveryRequired)
            return;
        setState(QLowEnergyService::DiscoveringServices);
        // The link may go down during the delay; the state is checked again so that an invalidated
        // service does not come back to life.
        QTimer::singleShot(DISCOVERY_DELAY, this, [this] {
            if (m_state == QLowEnergyService::DiscoveringServices)
                setState(QLowEnergyService::ServiceDiscovered);
        });
    }

    // The gate for reads and writes: valid only with a living kit, finished discovery and a
    // characteristic that belongs to this service and was not removed. It asks the kit on each
    // call, so a removal takes effect at once.
    GattCharacteristic characteristic(const QString& uuid) const override
    {
        const bool valid = m_kit && m_state == QLowEnergyService::ServiceDiscovered
            && m_kit->hasCharacteristic(m_uuid, uuid);
        return GattCharacteristic{valid ? uuid : QString(), valid};
    }

    GattDescriptor descriptor(const GattCharacteristic& characteristic, const QString& uuid) const override
    {
        // The order matters: a valid characteristic implies that `m_kit` is not null, which the
        // last operand relies on.
        const bool valid = this->characteristic(characteristic.uuid).isValid() && uuid == clientConfiguration()
            && m_kit->hasNotifications(characteristic.uuid);
        return GattDescriptor{characteristic.uuid, uuid, valid};
    }

    void readCharacteristic(const GattCharacteristic& characteristic) override
    {
        if (!this->characteristic(characteristic.uuid).isValid())
            return;
        // The value is taken at the time of the request, so a change made during the answer delay
        // does not show in this answer.
        const QByteArray value = m_kit->read(characteristic.uuid);
        QTimer::singleShot(ANSWER_DELAY, this, [this, characteristic, value] {
            if (m_state == QLowEnergyService::ServiceDiscovered)
                emit characteristicRead(characteristic, value);
        });
    }

    void writeCharacteristic(const GattCharacteristic& characteristic, const QByteArray& value) override
    {
        if (this->characteristic(characteristic.uuid).isValid())
            m_kit->receive(characteristic.uuid, value);
    }

    void writeDescriptor(const GattDescriptor& descriptor, const QByteArray& value) override
    {
        // The characteristic is looked up again by UUID, so a descriptor kept from before a link
        // loss is refused.
        if (this->descriptor(characteristic(descriptor.characteristic), descriptor.uuid).isValid())
            m_kit->receiveDescriptor(descriptor, value);
    }

    void deliver(const QString& characteristic, const QByteArray& payload)
    {
        if (m_state == QLowEnergyService::ServiceDiscovered)
            emit characteristicChanged(GattCharacteristic{characteristic, true}, payload);
    }

    // Final for this object, since `discoverDetails` refuses this state; a new link needs new
    // service objects.
    void invalidate()
    {
        if (m_state != QLowEnergyService::InvalidService)
            setState(QLowEnergyService::InvalidService);
    }

private:
    void setState(QLowEnergyService::ServiceState state)
    {
        // Stored before the signal, because slots call `characteristic` at once and it requires
        // the new state.
        m_state = state;
        emit stateChanged(state);
    }

    // The caller's parent owns the service, so it may outlive the simulator; the pointer then
    // turns null and requests are ignored.
    QPointer<KitSimulator> m_kit;
    QString m_uuid;
    QLowEnergyService::ServiceState m_state = QLowEnergyService::DiscoveryRequired;
};

KitSimulator::KitSimulator(quint32 accessCode, QObject* parent)
    : GattLink(parent)
    , m_accessCode(accessCode)
{
    m_clock.start();
    // Default information frame of 14 bytes: six unused, then minor and major of firmware and
    // boot, which the driver shows as 1.0 for both, then the checksum 12345678 (hex).
    QByteArray info(6, '\0');
    info.append(QByteArray::fromHex("00010001"));
    wire::appendUInt32(info, 0x12345678);
    m_info = info;
    setBattery(80, 4.1f, 15, 22, false);
    m_measureTimer.setInterval(MEASURE_INTERVAL);
    m_batteryTimer.setInterval(1000);
    QObject::connect(&m_measureTimer, &QTimer::timeout, this, &KitSimulator::measure);
    QObject::connect(&m_batteryTimer, &QTimer::timeout, this, [this] {
        if (m_authorised && notifying(Talvomera::BATTERY_CHAR))
            notify(Talvomera::BATTERY_CHAR, m_battery);
    });
}

KitSimulator::~KitSimulator()
{
    m_measureTimer.stop();
    m_batteryTimer.stop();
}

QLowEnergyController::ControllerState KitSimulator::state() const
{
    return m_state;
}

// Runs `step` after `ms` unless the attempt number has changed meanwhile. Example: connecting
// makes it 1 and schedules `finishConnecting`; a disconnect 5 ms later makes it 2, so the step
// that remembers 1 does nothing when its 10 ms are over.
void KitSimulator::later(int ms, void (KitSimulator::*step)())
{
    const quint64 attempt = m_attempt;
    QTimer::singleShot(ms, this, [this, attempt, step] {
        if (attempt == m_attempt)
            (this->*step)();
    });
}

void KitSimulator::connectToDevice()
{
    if (m_state != QLowEnergyController::UnconnectedState)
        return;
    ++m_attempt;
    m_state = QLowEnergyController::ConnectingState;
    later(m_connectDelay, &KitSimulator::finishConnecting);
}

void KitSimulator::finishConnecting()
{
    // Looked at when the delay ends, so `setReachable` still counts during the attempt. A failure
    // emits only the error, not `disconnected`.
    if (!m_reachable) {
        m_state = QLowEnergyController::UnconnectedState;
        emit errorOccurred(QLowEnergyController::ConnectionError);
        return;
    }
    m_state = QLowEnergyController::ConnectedState;
    // Started before `connected` is emitted: a slot that drops the link at once then also stops
    // them.
    m_measureTimer.start();
    m_batteryTimer.start();
    emit connected();
}

void KitSimulator::discoverServices()
{
    if (m_state != QLowEnergyController::ConnectedState)
        return;
    m_state = QLowEnergyController::DiscoveringState;
    later(DISCOVERY_DELAY, &KitSimulator::finishDiscovery);
}

void KitSimulator::finishDiscovery()
{
    // Needs no state check: whatever ends the link during discovery also changes the attempt
    // number, and `later` then drops this step.
    m_state = QLowEnergyController::DiscoveredState;
    emit discoveryFinished();
}

void KitSimulator::disconnectFromDevice()
{
    if (m_state == QLowEnergyController::UnconnectedState || m_state == QLowEnergyController::ClosingState)
        return;
    // Cancels pending steps and notifications still on the radio; `goDown` is scheduled under the
    // new number.
    ++m_attempt;
    m_state = QLowEnergyController::ClosingState;
    later(DISCOVERY_DELAY, &KitSimulator::goDown);
}

void KitSimulator::dropConnection()
{
    if (m_state == QLowEnergyController::UnconnectedState)
        return;
    // Also reached while the link is closing; the new number cancels the scheduled `goDown`, so
    // `disconnected` is not emitted twice.
    ++m_attempt;
    goDown();
}

// The kit forgets the link's session (authorisation, powers, notifications, a set-time not yet
// taken) but keeps its clock and its bit 3, as it stays switched on.
void KitSimulator::goDown()
{
    m_state = QLowEnergyController::UnconnectedState;
    m_measureTimer.stop();
    m_batteryTimer.stop();
    m_authorised = false;
    m_powers = {};
    m_notifying.clear();
    m_timeCountdown = 0;
    // A copy, because `invalidate` emits a signal whose slots run inside this loop; an object
    // deleted by such a slot shows up as null and is skipped.
    const QList<QPointer<SimulatedService>> services = m_services;
    for (const QPointer<SimulatedService>& service : services) {
        if (service)
            service->invalidate();
    }
    // Last, when the session is cleared, so a slot may start the next connection right away.
    emit disconnected();
}

// Returns null before discovery has finished, for an unknown service and for a removed one. The
// parent owns the object; the simulator only watches it.
GattService* KitSimulator::createServiceObject(const QString& uuid, QObject* parent)
{
    const bool offered = uuid == Talvomera::INFORMATION_SERVICE || uuid == Talvomera::OPERATION_SERVICE;
    if (m_state != QLowEnergyController::DiscoveredState || !offered || m_removed.contains(uuid))
        return nullptr;
    auto* service = new SimulatedService(this, uuid, parent);
    m_services.removeAll(nullptr);
    m_services.append(service);
    return service;
}

// An object handed to `deleteLater` still counts until the event loop has deleted it.
int KitSimulator::liveServices() const
{
    int count = 0;
    for (const QPointer<SimulatedService>& service : m_services)
        count += service ? 1 : 0;
    return count;
}

bool KitSimulator::hasCharacteristic(const QString& service, const QString& characteristic) const
{
    return !m_removed.contains(characteristic) && serviceOf(characteristic) == service;
}

bool KitSimulator::hasNotifications(const QString& characteristic) const
{
    for (const CharacteristicLayout& c : layout()) {
        if (c.uuid == characteristic)
            return c.notifies;
    }
    return false;
}

// Needs no authorisation. The two written characteristics give an empty array.
QByteArray KitSimulator::read(const QString& characteristic) const
{
    if (characteristic == Talvomera::INFO_CHAR)
        return m_info;
    if (characteristic == Talvomera::BATTERY_CHAR)
        return m_battery;
    if (characteristic == Talvomera::VALUES_CHAR)
        return valuesPayload();
    return QByteArray();
}

// Command frame: code (1 authorisation, 3 set time), then uint32 little-endian. Until the access
// code has been given the kit takes nothing else, and a wrong code makes it close the link.
void KitSimulator::receive(const QString& characteristic, const QByteArray& value)
{
    // Recorded before any check, so `writes` also shows frames the kit then ignores.
    m_writes.append(Write{characteristic, QString(), value, elapsed()});
    emit written(characteristic, value);
    if (characteristic == Talvomera::CMD_CHAR && value.size() == 5) {
        const quint8 code = wire::byteAt(value, 0);
        const quint32 argument = wire::uint32At(value, 1);
        if (code == Talvomera::AUTHORIZATION) {
            m_authorised = argument == m_accessCode;
            // Not dropped here, as this runs inside the client's write call; the link goes down
            // once control is back in the event loop.
            if (!m_authorised)
                later(0, &KitSimulator::dropConnection);
        } else if (code == Talvomera::SET_TIME && m_authorised) {
            m_pendingTime = argument;
            // A new set-time replaces one still waiting and restarts the count; bit 3 stays clear
            // until it is taken.
            m_timeCountdown = m_timeDelay;
            m_timeTaken = false;
        }
    } else if (characteristic == Talvomera::POWERS_CHAR && value.size() == 3 && m_authorised) {
        for (int i = 0; i < 3; ++i)
            m_powers[i] = wire::byteAt(value, i) != 0;
    }
}

void KitSimulator::receiveDescriptor(const GattDescriptor& descriptor, const QByteArray& value)
{
    m_writes.append(Write{descriptor.characteristic, descriptor.uuid, value, elapsed()});
    emit written(descriptor.characteristic, value);
    // The two bytes are a little-endian 16-bit value, 1 for on and 0 for off; other values are
    // recorded but change nothing. This works before authorisation, though the timers send nothing
    // until then.
    if (value == QByteArray::fromHex("0100"))
        m_notifying.insert(descriptor.characteristic);
    else if (value == QByteArray::fromHex("0000"))
        m_notifying.remove(descriptor.characteristic);
}

void KitSimulator::measure()
{
    // One measurement, one clock step. With a delay of 3, a clock at 1000 and a set-time of 0, the
    // packets carry 1020, 1040, 0 and 20, with bit 3 from the third on. The clock stands still
    // while the link is down, because the timer does.
    if (m_timeCountdown > 0 && --m_timeCountdown == 0) {
        m_time = m_pendingTime;
        m_timeTaken = true;
    } else {
        m_time += MEASURE_INTERVAL;
    }
    if (m_authorised && notifying(Talvomera::VALUES_CHAR))
        notify(Talvomera::VALUES_CHAR, valuesPayload());
}

void KitSimulator::notify(const QString& characteristic, const QByteArray& payload)
{
    emit notified(characteristic, payload);
    // Without a delay the client's slots run inside this call.
    if (m_radioDelay == 0) {
        deliver(characteristic, payload);
        return;
    }
    const quint64 attempt = m_attempt;
    // The default coarse timer may be off by some 5 %, which on long delays would shift packets
    // sent 20 ms apart against each other.
    QTimer::singleShot(m_radioDelay, Qt::PreciseTimer, this, [this, attempt, characteristic, payload] {
        if (attempt == m_attempt)
            deliver(characteristic, payload);
    });
}

void KitSimulator::deliver(const QString& characteristic, const QByteArray& payload)
{
    const QString service = serviceOf(characteristic);
    // A copy, as a slot may bring the link down in the middle of the loop; services invalidated
    // that way drop the payload themselves.
    const QList<QPointer<SimulatedService>> services = m_services;
    for (const QPointer<SimulatedService>& s : services) {
        if (s && s->uuid() == service)
            s->deliver(characteristic, payload);
    }
}

// Only reports the error; the link and its state stay as they are.
void KitSimulator::raiseError(QLowEnergyController::Error error)
{
    emit errorOccurred(error);
}

// VALUES: three pressures (float), kit time (uint32), flags: bit i = sensor i unreliable
// (unpowered or broken), bit 3 = the last set-time has been taken.
QByteArray KitSimulator::valuesPayload() const
{
    QByteArray payload;
    // Example: only sensor 1 powered, none broken, set-time taken gives 0x08 + 0x01 + 0x04 = 0x0D.
    // A sensor that is powered but broken still sends its pressure, and only its bit tells. The
    // frame is 12 + 4 + 1 = 17 bytes.
    quint8 flags = m_timeTaken ? 0x08 : 0x00;
    for (int i = 0; i < 3; ++i) {
        wire::appendFloat(payload, m_powers[i] ? m_pressures[i] : 0.0f);
        if (!m_powers[i] || m_broken[i])
            flags |= quint8(1u << i);
    }
    wire::appendUInt32(payload, m_time);
    payload.append(char(flags));
    return payload;
}

void KitSimulator::setPressure(uchar sensor, float value)
{
    if (sensor < 3)
        m_pressures[sensor] = value;
}

void KitSimulator::setSensorBroken(uchar sensor, bool broken)
{
    if (sensor < 3)
        m_broken[sensor] = broken;
}

// The length is not checked, so short frames can be tried too; the driver ignores those under 14
// bytes.
void KitSimulator::setInfo(const QByteArray& payload)
{
    m_info = payload;
}

void KitSimulator::setBattery(float level, float voltage, float current, float temperature, bool charging)
{
    // Four floats and the charging byte, 17 bytes. The new state goes out with the next battery
    // tick or read.
    QByteArray payload;
    for (float v : {level, voltage, current, temperature})
        wire::appendFloat(payload, v);
    payload.append(char(charging ? 1 : 0));
    m_battery = payload;
}

void KitSimulator::setTimeDelay(int packets)
{
    // At least 1: with 0 the countdown would never start and `measure` would not take the time.
    m_timeDelay = qMax(1, packets);
}

void KitSimulator::setRadioDelay(int ms)
{
    m_radioDelay = qMax(0, ms);
}

void KitSimulator::setConnectDelay(int ms)
{
    m_connectDelay = qMax(0, ms);
}

void KitSimulator::setBatteryInterval(int ms)
{
    // At least 1 ms, since a timer with interval 0 fires on every pass of the event loop.
    m_batteryTimer.setInterval(qMax(1, ms));
}

// Affects connection attempts only; a link already up stays up.
void KitSimulator::setReachable(bool reachable)
{
    m_reachable = reachable;
}

// Stops new service objects from being handed out; existing ones keep working. Services and
// characteristics share one set, and nothing takes an entry out again.
void KitSimulator::removeService(const QString& uuid)
{
    m_removed.insert(uuid);
}

void KitSimulator::removeCharacteristic(const QString& uuid)
{
    m_removed.insert(uuid);
}
