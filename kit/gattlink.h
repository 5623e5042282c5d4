#pragma once

#include <QByteArray>
#include <QLowEnergyController>
#include <QLowEnergyService>
#include <QMetaType>
#include <QObject>
#include <QString>

// The GATT central link that the kit driver talks through. `BluetoothGattLink` puts it on Qt
// Bluetooth; `KitSimulator` plays the kit's side of it in software. UUIDs travel as the texts
// that QUuid::toString produces (lower case, in braces).

/// One characteristic of a service: its UUID and whether the service has it.
struct GattCharacteristic
{
    QString uuid;
    bool valid = false;
    bool isValid() const { return valid; }
};

/// One descriptor of a characteristic: the characteristic's UUID, its own UUID and whether it exists.
struct GattDescriptor
{
    QString characteristic;
    QString uuid;
    bool valid = false;
    bool isValid() const { return valid; }
};

Q_DECLARE_METATYPE(GattCharacteristic)

/// A discovered service of the remote device, owned by whoever asked the link for it.
class GattService : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    /// The client characteristic configuration descriptor (0x2902) that switches notifications.
    static QString clientConfiguration();

    virtual QString uuid() const = 0;
    virtual QLowEnergyService::ServiceState state() const = 0;
    virtual void discoverDetails() = 0;
    virtual GattCharacteristic characteristic(const QString& uuid) const = 0;
    virtual GattDescriptor descriptor(const GattCharacteristic& characteristic, const QString& uuid) const = 0;
    virtual void readCharacteristic(const GattCharacteristic& characteristic) = 0;
    /// Always a write with response; the caller does not wait for the confirmation.
    virtual void writeCharacteristic(const GattCharacteristic& characteristic, const QByteArray& value) = 0;
    virtual void writeDescriptor(const GattDescriptor& descriptor, const QByteArray& value) = 0;

signals:
    void stateChanged(QLowEnergyService::ServiceState state);
    void characteristicRead(const GattCharacteristic& characteristic, const QByteArray& value);
    void characteristicChanged(const GattCharacteristic& characteristic, const QByteArray& value);
};

/// The connection to one remote device, in the central role.
class GattLink : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual QLowEnergyController::ControllerState state() const = 0;
    virtual void connectToDevice() = 0;
    virtual void disconnectFromDevice() = 0;
    virtual void discoverServices() = 0;
    /// A new object for a discovered service, child of `parent`; null when the device lacks it.
    virtual GattService* createServiceObject(const QString& uuid, QObject* parent) = 0;

signals:
    void connected();
    void disconnected();
    void discoveryFinished();
    void errorOccurred(QLowEnergyController::Error error);
};
