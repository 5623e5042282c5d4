#pragma once

#include "commandrunner.h"

#include <QObject>
#include <QString>
#include <QTimer>

/// The laptop's own hardware: the battery shown in the header (polled every 3 s from the
/// power-supply class directory), switching the Wi-Fi interface through the network tools, and
/// powering off. The class directories' root and the program runner are replaceable for tests.
class Laptop : public QObject
{
    Q_OBJECT
public:
    static const QString SYSFS_ROOT;
    static const QString WIFI_INTERFACE;

    /// The real laptop: "/sys/class" and real processes.
    explicit Laptop(QObject* parent = nullptr);
    /// `sysfsRoot` stands for "/sys/class"; the runner (not null) becomes a child of the laptop.
    Laptop(const QString& sysfsRoot, CommandRunner* runner, QObject* parent = nullptr);

    /// Replaces the class directories' root and the runner (not null; taken over, the old one deleted);
    /// refused, returning false, while a Wi-Fi change runs.
    bool setPlatform(const QString& sysfsRoot, CommandRunner* runner);

    /// Whether the Wi-Fi interface is up.
    Q_INVOKABLE bool wifiState() const;
    /// Switches the Wi-Fi interface up or down, holding the busy lock meanwhile; ignored while
    /// another change runs. `wifiStateChanged` reports the resulting state.
    Q_INVOKABLE void setWifi(bool state);
    /// Starts "systemctl poweroff" without waiting for it.
    Q_INVOKABLE void poweroff();

signals:
    void lockChanged(bool lock);
    void batteryStateChanged(float level, bool charge);
    void wifiStateChanged(bool state);
    /// A program could not be started; the text is for the error band.
    void errorHappend(QString text);

public slots:
    void updateBatteryState();

private slots:
    void releaseDhclient(int code);
    void runDhclient(int code);
    void finishChangeWifi(int code);
    void abortChangeWifi(const QString& program);

private:
    struct BatteryState
    {
        float level = 0;
        bool charge = false;
    };
    BatteryState getBatteryState(const QString& path) const;
    void connectRunner();
    void runStep(void (Laptop::*next)(int), const QString& program, const QStringList& arguments);

    QTimer m_batteryTimer;
    QString m_sysfsRoot;
    CommandRunner* m_runner = nullptr;
    bool m_changing = false;
};
