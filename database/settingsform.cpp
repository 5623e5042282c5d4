/*
 * Turns the texts of a settings page into rows ready to store, or into reasons for refusing them.
 * The static tables drive the work: an entry ties a page field to its settings key and to the
 * check or label it needs. The constructor does all of it in three passes, over the text fields,
 * the number fields and the sensor precisions, so table order is also the order of the rows and of
 * the error text. isValid() tells whether to use rows() or message(); after a refusal rows() still
 * holds the fields that passed, so it must not be written without asking first.
 */
#include "settingsform.h"

#include "settings.h"

#include <QHostAddress>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace {

bool isIpv4(const QString& text)
{
    static const QRegularExpression quad(QStringLiteral("^([0-9]{1,3})\\.([0-9]{1,3})\\.([0-9]{1,3})\\.([0-9]{1,3})$"));
    const QRegularExpressionMatch match = quad.match(text);
    if (!match.hasMatch())
        return false;
    for (int i = 1; i <= 4; ++i) {
        if (match.captured(i).toInt() > 255)
            return false;
    }
    return true;
}

// The base station's server is reached by IPv4 or IPv6 address; QHostAddress alone would also take
// shortened IPv4 forms such as "1.2.3".
bool isAddress(const QString& text)
{
    if (isIpv4(text))
        return true;
    // A text such as 1.2.3 parses as an IPv4 address here, so it fails both the colon test and the
    // protocol test.
    const QHostAddress address(text);
    return text.contains(QLatin1Char(':')) && address.protocol() == QAbstractSocket::IPv6Protocol;
}

// Six octets, as the kit driver takes them; the all-zero address names no device.
bool isMac(const QString& text)
{
    static const QRegularExpression octets(QStringLiteral("^[0-9A-Fa-f]{2}(:[0-9A-Fa-f]{2}){5}$"));
    return octets.match(text).hasMatch() && text != QLatin1String("00:00:00:00:00:00");
}

// Checked as text and never converted, so leading zeros are kept and no integer range limits the
// length.
bool isSerial(const QString& text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    return digits.match(text).hasMatch();
}

// The comparison is exact and case-sensitive: EN is refused.
bool isLanguage(const QString& text)
{
    static const QStringList languages{QStringLiteral("ru"), QStringLiteral("by"), QStringLiteral("ua"),
                                       QStringLiteral("en")};
    return languages.contains(text);
}

// A text field, taken as typed when `valid`; its change is logged with `logPrefix`, and `reason`
// (with the text for %1) says why it was refused.
struct TextField
{
    const char* field;
    const char* key;
    // Receives the text untrimmed, so a space before an address is enough to refuse it.
    bool (*valid)(const QString&);
    const char* logPrefix;
    const char* reason;
};

// QT_TRANSLATE_NOOP only marks the strings; the constructor's tr() translates them when a form is
// built. Their context must stay the one named in Q_DECLARE_TR_FUNCTIONS, or the lookup finds
// nothing and the English text is shown.
const TextField textFields[] = {
    {"basestationIp", "BASESTATION_IP", isAddress,
     QT_TRANSLATE_NOOP("Settings", "Base station IP has changed. Current base station IP: "),
     QT_TRANSLATE_NOOP("Settings", "Base station IP: \"%1\" is not an IP address such as 192.168.1.10.")},
    {"deviceMac", "DEVICE_MAC", isMac, QT_TRANSLATE_NOOP("Settings", "Device MAC has changed. Current device MAC: "),
     QT_TRANSLATE_NOOP("Settings", "MAC address of the device: \"%1\" is not six pairs of hexadecimal digits such "
                                   "as 74:76:6D:11:22:33.")},
    {"serial", "SERIAL", isSerial, QT_TRANSLATE_NOOP("Settings", "Serial has changed. Current serial: "),
     QT_TRANSLATE_NOOP("Settings", "Serial Number of the complex: \"%1\" may hold decimal digits only.")},
    {"language", "LANGUAGE", isLanguage, QT_TRANSLATE_NOOP("Settings", "Language has changed. Current language: "),
     QT_TRANSLATE_NOOP("Settings", "Language is not saved: \"%1\" is not one of ru, by, ua, en.")},
};

// A number field: a float of 0 or more in the page's locale, stored in the general format.
struct NumberField
{
    const char* field;
    const char* key;
    const char* label;
};

const NumberField numberFields[] = {
    {"inputVolume", "INPUT_VOLUME", QT_TRANSLATE_NOOP("Settings", "Input volume, dm3")},
    {"outputVolume", "OUTPUT_VOLUME", QT_TRANSLATE_NOOP("Settings", "Output volume, dm3")},
    {"outputSensorsLimit", "OUTPUT_SENSORS_LIMIT", QT_TRANSLATE_NOOP("Settings", "Output sensor limit, kPa")},
    {"sensorAccuracy0", "SENSOR0_ACCURACY", QT_TRANSLATE_NOOP("Settings", "Sensor 0 accuracy, kPa")},
    {"sensorAccuracy1", "SENSOR1_ACCURACY", QT_TRANSLATE_NOOP("Settings", "Sensor 1 accuracy, kPa")},
    {"sensorAccuracy2", "SENSOR2_ACCURACY", QT_TRANSLATE_NOOP("Settings", "Sensor 2 accuracy, kPa")},
};

// Indexed by sensor number, so it needs one entry for each step of the constructor's precision
// loop.
const char* const precisionLabels[] = {QT_TRANSLATE_NOOP("Settings", "Sensor 0 precision"),
                                       QT_TRANSLATE_NOOP("Settings", "Sensor 1 precision"),
                                       QT_TRANSLATE_NOOP("Settings", "Sensor 2 precision")};

} // namespace

SettingsForm::SettingsForm(const QVariantMap& texts, const QLocale& locale)
{
    for (const TextField& text : textFields) {
        const QString field = QLatin1String(text.field);
        // Separates a field that was not sent from one sent empty: the first is skipped, the
        // second goes to its check and is refused.
        if (!texts.contains(field))
            continue;
        const QString value = texts.value(field).toString();
        if (text.valid(value))
            m_rows << Row{field, QLatin1String(text.key), value, tr(text.logPrefix)};
        else
            refuse(field, tr(text.reason).arg(value));
    }
    for (const NumberField& number : numberFields) {
        const QString field = QLatin1String(number.field);
        if (!texts.contains(field))
            continue;
        bool ok = false;
        const QString entered = texts.value(field).toString();
        // Spaces are trimmed for the conversion only; a refusal quotes the text as entered. The
        // upper limit below keeps the cast to float in range: 1e39 is a finite double, yet above
        // the largest float, about 3.4e38, so it is refused.
        const double value = locale.toDouble(entered.trimmed(), &ok);
        if (ok && std::isfinite(value) && value >= 0 && value <= double(std::numeric_limits<float>::max()))
            m_rows << Row{field, QLatin1String(number.key), Settings::numberText(float(value)), QString()};
        else
            refuse(field, tr("%1: \"%2\" is not a number of 0 or more.").arg(tr(number.label), entered));
    }
    for (int index = 0; index < 3; ++index) {
        const QString field = QStringLiteral("sensorPrecision%1").arg(index);
        if (!texts.contains(field))
            continue;
        const QString entered = texts.value(field).toString();
        // Refusal is signalled by an invalid QVariant, not by a number, which leaves 0 usable as a
        // precision.
        const QVariant precision = Settings::parseSensorPrecision(entered, locale);
        if (precision.isValid())
            m_rows << Row{field, QStringLiteral("SENSOR%1_PRECISION").arg(index), QString::number(precision.toInt()),
                          QString()};
        else
            refuse(field, tr("%1: \"%2\" is not a whole number from 0 to %3.")
                              .arg(tr(precisionLabels[index]), entered)
                              .arg(Settings::MaximumSensorPrecision));
    }
}

QString SettingsForm::message() const
{
    // Meant for a refused form: the opening sentence is there even when no reason follows it.
    return tr("Settings are not saved.") + QLatin1Char(' ') + m_reasons.join(QLatin1Char(' '));
}

QVariantMap SettingsForm::result(bool saved, const QStringList& invalid)
{
    return {{QStringLiteral("saved"), saved}, {QStringLiteral("invalid"), invalid}};
}

void SettingsForm::refuse(const QString& field, const QString& reason)
{
    // The two lists grow together, one entry per refusal. isValid() looks at m_invalid alone, so a
    // reason added without its field would not stop the form from being saved.
    m_invalid << field;
    m_reasons << reason;
}
