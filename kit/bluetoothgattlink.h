#pragma once

#include "gattlink.h"

class QLowEnergyCharacteristic;

/// The GATT link on Qt Bluetooth: a QLowEnergyController in the central role, connecting
/// straight to a public address without scanning.
class BluetoothGattLink : public GattLink
{
    Q_OBJECT
public:
    explicit BluetoothGattLink(const QString& address, QObject* parent = nullptr);

    QLowEnergyController::ControllerState state() const override;
    void connectToDevice() override;
    void disconnectFromDevice() override;
    void discoverServices() override;
    GattService* createServiceObject(const QString& uuid, QObject* parent) override;

private:
    QLowEnergyController* m_controller;
};

/// A QLowEnergyService behind the GattService interface; characteristics are looked up by UUID.
class BluetoothGattService : public GattService
{
    Q_OBJECT
public:
    /// Takes `service` over as its child.
    BluetoothGattService(QLowEnergyService* service, QObject* parent);

    QString uuid() const override;
    QLowEnergyService::ServiceState state() const override;
    void discoverDetails() override;
    GattCharacteristic characteristic(const QString& uuid) const override;
    GattDescriptor descriptor(const GattCharacteristic& characteristic, const QString& uuid) const override;
    void readCharacteristic(const GattCharacteristic& characteristic) override;
    void writeCharacteristic(const GattCharacteristic& characteristic, const QByteArray& value) override;
    void writeDescriptor(const GattDescriptor& descriptor, const QByteArray& value) override;

private:
    QLowEnergyCharacteristic find(const QString& uuid) const;

    QLowEnergyService* m_service;
};
