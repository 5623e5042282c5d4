/*
 * Carries the GATT interfaces over to Qt's low-energy classes. Calls go straight to the controller
 * or service, and Qt's signals come back as the interface's own, so callers handle UUID texts and
 * validity flags instead of Qt's characteristic objects. Each read or write therefore looks its
 * target up again by UUID. The order is connect, discover services, create a service object, then
 * discover its details; before that last step has finished, the lookups find nothing.
 */
#include "bluetoothgattlink.h"

#include <QBluetoothAddress>
#include <QBluetoothDeviceInfo>
#include <QBluetoothUuid>
#include <QLowEnergyCharacteristic>
#include <QLowEnergyDescriptor>

namespace {

// An invalid characteristic has the null UUID in Qt, so the result for a missing one carries that
// text and not the UUID asked for.
GattCharacteristic describe(const QLowEnergyCharacteristic& characteristic)
{
    return GattCharacteristic{characteristic.uuid().toString(), characteristic.isValid()};
}

} // namespace

BluetoothGattLink::BluetoothGattLink(const QString& address, QObject* parent)
    : GattLink(parent)
{
    const QBluetoothDeviceInfo device(QBluetoothAddress(address), QStringLiteral("TALVO-mera"), 0);
    m_controller = QLowEnergyController::createCentral(device, this);
    // The address type matters when the connection is made, so it is set here, before
    // connectToDevice can be called.
    m_controller->setRemoteAddressType(QLowEnergyController::PublicAddress);
    QObject::connect(m_controller, &QLowEnergyController::connected, this, &GattLink::connected);
    QObject::connect(m_controller, &QLowEnergyController::disconnected, this, &GattLink::disconnected);
    QObject::connect(m_controller, &QLowEnergyController::discoveryFinished, this, &GattLink::discoveryFinished);
    // `error` is both a getter and a signal in the controller, so the overload has to be picked by
    // its argument type.
    QObject::connect(m_controller, QOverload<QLowEnergyController::Error>::of(&QLowEnergyController::error), this,
                     &GattLink::errorOccurred);
}

QLowEnergyController::ControllerState BluetoothGattLink::state() const
{
    return m_controller->state();
}

void BluetoothGattLink::connectToDevice()
{
    m_controller->connectToDevice();
}

void BluetoothGattLink::disconnectFromDevice()
{
    m_controller->disconnectFromDevice();
}

void BluetoothGattLink::discoverServices()
{
    m_controller->discoverServices();
}

GattService* BluetoothGattLink::createServiceObject(const QString& uuid, QObject* parent)
{
    // The controller returns null for a service it has not discovered, and no wrapper is built
    // around that null.
    QLowEnergyService* service = m_controller->createServiceObject(QBluetoothUuid(uuid));
    return service ? new BluetoothGattService(service, parent) : nullptr;
}

BluetoothGattService::BluetoothGattService(QLowEnergyService* service, QObject* parent)
    : GattService(parent)
    , m_service(service)
{
    // The controller created the service without a parent; as a child it is deleted together with
    // this wrapper, which uses it in every method.
    m_service->setParent(this);
    QObject::connect(m_service, &QLowEnergyService::stateChanged, this, &GattService::stateChanged);
    QObject::connect(m_service, &QLowEnergyService::characteristicRead, this,
                     [this](const QLowEnergyCharacteristic& c, const QByteArray& value) {
                         emit characteristicRead(describe(c), value);
                     });
    QObject::connect(m_service, &QLowEnergyService::characteristicChanged, this,
                     [this](const QLowEnergyCharacteristic& c, const QByteArray& value) {
                         emit characteristicChanged(describe(c), value);
                     });
}

QString BluetoothGattService::uuid() const
{
    return m_service->serviceUuid().toString();
}

QLowEnergyService::ServiceState BluetoothGattService::state() const
{
    return m_service->state();
}

void BluetoothGattService::discoverDetails()
{
    m_service->discoverDetails();
}

QLowEnergyCharacteristic BluetoothGattService::find(const QString& uuid) const
{
    // For an unknown UUID Qt returns an invalid characteristic instead of failing, so callers test
    // isValid().
    return m_service->characteristic(QBluetoothUuid(uuid));
}

GattCharacteristic BluetoothGattService::characteristic(const QString& uuid) const
{
    return describe(find(uuid));
}

GattDescriptor BluetoothGattService::descriptor(const GattCharacteristic& characteristic, const QString& uuid) const
{
    // A missing characteristic needs no check of its own: asked for a descriptor, an invalid one
    // returns an invalid descriptor.
    const QLowEnergyDescriptor d = find(characteristic.uuid).descriptor(QBluetoothUuid(uuid));
    return GattDescriptor{characteristic.uuid, uuid, d.isValid()};
}

void BluetoothGattService::readCharacteristic(const GattCharacteristic& characteristic)
{
    const QLowEnergyCharacteristic c = find(characteristic.uuid);
    // A characteristic the service lacks is skipped silently, so no characteristicRead follows and
    // a caller must not wait for one.
    if (c.isValid())
        m_service->readCharacteristic(c);
}

void BluetoothGattService::writeCharacteristic(const GattCharacteristic& characteristic, const QByteArray& value)
{
    const QLowEnergyCharacteristic c = find(characteristic.uuid);
    if (c.isValid())
        m_service->writeCharacteristic(c, value, QLowEnergyService::WriteWithResponse);
}

void BluetoothGattService::writeDescriptor(const GattDescriptor& descriptor, const QByteArray& value)
{
    // The descriptor is found in two steps, its characteristic first, because the same descriptor
    // UUID can occur under several characteristics.
    const QLowEnergyDescriptor d = find(descriptor.characteristic).descriptor(QBluetoothUuid(descriptor.uuid));
    if (d.isValid())
        m_service->writeDescriptor(d, value);
}
