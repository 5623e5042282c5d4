#pragma once

#include <QCoreApplication>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QVariantMap>

/// The settings page's fields checked together before any is written: each text becomes the value
/// its row stores, or is refused with the reason, so that the page saves all of them or none.
/// Fields: "basestationIp", "language", "deviceMac", "serial", "inputVolume", "outputVolume",
/// "outputSensorsLimit", "sensorAccuracy0" to "sensorAccuracy2", "sensorPrecision0" to
/// "sensorPrecision2"; numbers are texts in `locale`. A field the page did not send is left alone.
class SettingsForm
{
    Q_DECLARE_TR_FUNCTIONS(Settings)
public:
    /// One row to write: the settings key, its value text and, for the rows whose change is
    /// logged, the activity-log prefix.
    struct Row
    {
        QString field;
        QString key;
        QString value;
        QString logPrefix;
    };

    SettingsForm(const QVariantMap& texts, const QLocale& locale);

    bool isValid() const { return m_invalid.isEmpty(); }
    /// The refused fields, in the save order.
    QStringList invalidFields() const { return m_invalid; }
    /// What the error band says for a refused form: every refused field and why.
    QString message() const;
    /// The rows to write, in the save order: address, MAC address, serial, language, the numbers.
    QList<Row> rows() const { return m_rows; }

    /// What the page reads back: "saved" (bool) and "invalid" (the refused fields).
    static QVariantMap result(bool saved, const QStringList& invalid = {});

private:
    void refuse(const QString& field, const QString& reason);

    QList<Row> m_rows;
    QStringList m_invalid;
    QStringList m_reasons;
};
