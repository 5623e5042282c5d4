#pragma once

#include "log.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

class QLocale;

/// Typed access to the local `settings` rows. Keeps nothing: every getter reads its row and every
/// save writes it at the time of the call, so a change is seen by the next call everywhere.
class Settings : public QObject
{
    Q_OBJECT
public:
    /// The most decimals a reading is shown with: a float reading carries no more, and the header's
    /// read-out has no room for more.
    static constexpr int MaximumSensorPrecision = 6;

    explicit Settings(QObject* parent = nullptr);

    /// A stored precision as the read-outs use it: at most `MaximumSensorPrecision`.
    static int shownPrecision(int precision);
    /// The precision `text` gives in `locale`, or an invalid QVariant when it is not a whole number
    /// from 0 to `MaximumSensorPrecision`.
    static QVariant parseSensorPrecision(const QString& text, const QLocale& locale);
    /// A number as its row stores it: general format, 6 significant digits, always with a point.
    static QString numberText(float value);

    /// The settings page's Save: checks every field of `texts` (see SettingsForm; numbers in the
    /// current locale) and writes all of them in one transaction, or none when any is refused or
    /// the database fails; the refusal names each field and why. Returns "saved" and "invalid".
    Q_INVOKABLE QVariantMap saveForm(const QVariantMap& texts);

    Q_INVOKABLE QString language();
    Q_INVOKABLE QString serial();
    Q_INVOKABLE QString deviceMac();
    Q_INVOKABLE QString basestationIp();
    Q_INVOKABLE QString databaseVersion();
    Q_INVOKABLE QString configurationVersion();
    Q_INVOKABLE QString configurationDate();
    Q_INVOKABLE QString savedBy();
    Q_INVOKABLE QString organizationName();
    Q_INVOKABLE quint32 assistantNumber();
    Q_INVOKABLE uchar sensorPrecision(uchar index);
    Q_INVOKABLE float sensorAccuracy(uchar index);
    Q_INVOKABLE float inputVolume();
    Q_INVOKABLE float outputVolume();
    Q_INVOKABLE float outputSensorsLimit();

    /// One of "ru", "by", "ua", "en"; anything else is refused with an error.
    Q_INVOKABLE void saveLanguage(const QString& language);
    /// Decimal digits only (the serial becomes part of file names); anything else is refused.
    Q_INVOKABLE void saveSerial(const QString& serial);
    Q_INVOKABLE void saveDeviceMac(const QString& mac);
    Q_INVOKABLE void saveBasestationIp(const QString& ip);
    Q_INVOKABLE void saveDatabaseVersion(const QString& version);
    Q_INVOKABLE void saveConfigurationVersion(const QString& version);
    Q_INVOKABLE void saveConfigurationDate(const QString& date);
    Q_INVOKABLE void saveOrganizationName(const QString& name);
    Q_INVOKABLE void saveAssistantNumber(quint32 number);
    /// 0 to `MaximumSensorPrecision`; anything else is refused with an error.
    Q_INVOKABLE void saveSensorPrecision(uchar index, int precision);
    Q_INVOKABLE void saveSensorAccuracy(uchar index, float accuracy);
    Q_INVOKABLE void saveInputVolume(float volume);
    Q_INVOKABLE void saveOutputVolume(float volume);
    Q_INVOKABLE void saveOutputSensorsLimit(float value);

signals:
    void errorHappend(QString text);
    void logged(QString message, Log::Types type);

private:
    /// The row's value; a missing row (or a failed lookup) is reported and gives `fallback`.
    QString read(const QString& key, const QString& fallback);
    /// Decimal numbers with a point whatever the locale; a text that does not convert gives 0.
    quint32 readUnsigned(const QString& key);
    float readFloat(const QString& key);
    void write(const QString& key, const QString& value);
    /// `write`, then the activity-log note `prefix` + value + ".", whether or not a row changed.
    void writeLogged(const QString& key, const QString& value, const QString& prefix);
};
