/*
 * Translates between typed values and the text rows of the local settings table. A getter goes
 * through read, which fetches the row as text, and converts it where a number is wanted; a
 * single-value saver checks its input where only some values are accepted, then goes through
 * write. saveForm takes another path: SettingsForm checks the whole page first, then its rows are
 * written inside one transaction. Missing rows and refused values are reported through
 * errorHappend.
 */
#include "settings.h"

#include "safesqldatabase.h"
#include "setting.h"
#include "settingsform.h"
#include "transaction.h"

#include <QLocale>
#include <QMetaType>
#include <QRegularExpression>
#include <memory>

namespace {

const QString LANGUAGE = QStringLiteral("LANGUAGE");
const QString SERIAL = QStringLiteral("SERIAL");
const QString DEVICE_MAC = QStringLiteral("DEVICE_MAC");
const QString BASESTATION_IP = QStringLiteral("BASESTATION_IP");
const QString DATABASE_VERSION = QStringLiteral("DATABASE_VERSION");
const QString CONFIGURATION_VERSION = QStringLiteral("CONFIGURATION_VERSION");
const QString CONFIGURATION_DATE = QStringLiteral("CONFIGURATION_DATE");
const QString LAST_MODIFIED_BY = QStringLiteral("LAST_MODIFIED_BY");
const QString ORGANIZATION_NAME = QStringLiteral("ORGANIZATION_NAME");
const QString ASSISTANT_NUMBER = QStringLiteral("ASSISTANT_NUMBER");
const QString INPUT_VOLUME = QStringLiteral("INPUT_VOLUME");
const QString OUTPUT_VOLUME = QStringLiteral("OUTPUT_VOLUME");
const QString OUTPUT_SENSORS_LIMIT = QStringLiteral("OUTPUT_SENSORS_LIMIT");
// The kit address a fresh database holds until a kit is named.
const QString SEED_DEVICE_MAC = QStringLiteral("XX:XX:XX:XX:XX:XX");

// The index becomes decimal text: 3 gives SENSOR3_PRECISION.
QString precisionKey(uchar index)
{
    return QStringLiteral("SENSOR%1_PRECISION").arg(unsigned(index));
}

QString accuracyKey(uchar index)
{
    return QStringLiteral("SENSOR%1_ACCURACY").arg(unsigned(index));
}

} // namespace

// General format, 6 significant digits, always with a point: 0.03 -> "0.03", 8.1 -> "8.1".
QString Settings::numberText(float value)
{
    // Six digits hide the float's rounding: 0.03f widens to about 0.0299999993 and still gives
    // 0.03.
    return QString::number(double(value), 'g', 6);
}

QVariantMap Settings::saveForm(const QVariantMap& texts)
{
    // A fresh laptop's placeholder kit address, shown and left as it is, is neither checked nor
    // written, so the rest of the form can be saved before a kit is named.
    QVariantMap entered = texts;
    const QString mac = QStringLiteral("deviceMac");
    // Both texts must be the placeholder: once a kit is named, entering the placeholder again is
    // checked like any other address.
    if (entered.value(mac).toString() == SEED_DEVICE_MAC && deviceMac() == SEED_DEVICE_MAC)
        entered.remove(mac);
    const SettingsForm form(entered, QLocale());
    if (!form.isValid()) {
        emit errorHappend(form.message());
        return SettingsForm::result(false, form.invalidFields());
    }
    Transaction transaction(SafeSqlDatabase::_main_db);
    bool written = transaction.begin();
    // After the first failure the && skips the remaining updates. An update that matches no row
    // still counts as written, since updateByName reports only that the statement ran.
    for (const SettingsForm::Row& row : form.rows())
        written = written && Setting::updateByName(row.key, row.value, SafeSqlDatabase::_main_db);
    if (!written || !transaction.commit()) {
        emit errorHappend(tr("Settings are not saved: the database did not take them."));
        return SettingsForm::result(false);
    }
    // Notes go out after the commit, so a failed save leaves none; rows with an empty prefix are
    // saved without a note.
    for (const SettingsForm::Row& row : form.rows()) {
        if (!row.logPrefix.isEmpty())
            emit logged(row.logPrefix + row.value + QLatin1Char('.'), Log::INFORMATION);
    }
    return SettingsForm::result(true);
}

Settings::Settings(QObject* parent)
    : QObject(parent)
{
    // `logged` also leaves the exchange worker threads, queued.
    qRegisterMetaType<Log::Types>("Log::Types");
}

// A stored 9 is shown as 6, and -1 as 0.
int Settings::shownPrecision(int precision)
{
    return qBound(0, precision, MaximumSensorPrecision);
}

// The invalid QVariant keeps a refusal apart from a valid 0. Surrounding spaces are dropped, so "
// 4 " gives 4, while "7" and an empty text are refused.
QVariant Settings::parseSensorPrecision(const QString& text, const QLocale& locale)
{
    bool ok = false;
    const int precision = locale.toInt(text.trimmed(), &ok);
    if (!ok || precision < 0 || precision > MaximumSensorPrecision)
        return {};
    return precision;
}

QString Settings::read(const QString& key, const QString& fallback)
{
    // No parent is passed, so the unique_ptr is the sole owner and frees the row on return.
    const std::unique_ptr<Setting> row(Setting::selectByName(key, SafeSqlDatabase::_main_db, nullptr));
    if (row)
        return row->value();
    emit errorHappend(key + tr(" setting isn't exist."));
    return fallback;
}

// The empty fallback does not convert, so a missing row gives 0 after read has reported it; a
// negative or fractional text gives 0 without a report.
quint32 Settings::readUnsigned(const QString& key)
{
    return read(key, QString()).toUInt();
}

float Settings::readFloat(const QString& key)
{
    bool ok = false;
    const float value = read(key, QString()).toFloat(&ok);
    // A number beyond the float range, such as 1e50, fails the conversion and gives 0 rather than
    // infinity.
    return ok ? value : 0.0f;
}

void Settings::write(const QString& key, const QString& value)
{
    Setting::updateByName(key, value, SafeSqlDatabase::_main_db);
}

void Settings::writeLogged(const QString& key, const QString& value, const QString& prefix)
{
    write(key, value);
    emit logged(prefix + value + QLatin1Char('.'), Log::INFORMATION);
}

QString Settings::language()
{
    return read(LANGUAGE, tr("(unknown)"));
}

QString Settings::serial()
{
    return read(SERIAL, tr("(unknown)"));
}

QString Settings::deviceMac()
{
    return read(DEVICE_MAC, tr("(unknown)"));
}

QString Settings::basestationIp()
{
    return read(BASESTATION_IP, tr("(unknown)"));
}

// Unlike the neighbouring getters, the fallback is a version-shaped text that does not change with
// the interface language.
QString Settings::databaseVersion()
{
    return read(DATABASE_VERSION, QStringLiteral("0.0"));
}

QString Settings::configurationVersion()
{
    return read(CONFIGURATION_VERSION, tr("(unknown)"));
}

QString Settings::configurationDate()
{
    return read(CONFIGURATION_DATE, tr("(unknown)"));
}

QString Settings::savedBy()
{
    return read(LAST_MODIFIED_BY, tr("(unknown)"));
}

QString Settings::organizationName()
{
    return read(ORGANIZATION_NAME, tr("(unknown)"));
}

quint32 Settings::assistantNumber()
{
    return readUnsigned(ASSISTANT_NUMBER);
}

uchar Settings::sensorPrecision(uchar index)
{
    const quint32 precision = readUnsigned(precisionKey(index));
    // Larger values give 0 instead of wrapping: a plain cast would turn 300 into 44. The result
    // can still exceed MaximumSensorPrecision; shownPrecision limits it for display.
    return precision <= 255 ? uchar(precision) : 0;
}

float Settings::sensorAccuracy(uchar index)
{
    return readFloat(accuracyKey(index));
}

float Settings::inputVolume()
{
    return readFloat(INPUT_VOLUME);
}

float Settings::outputVolume()
{
    return readFloat(OUTPUT_VOLUME);
}

float Settings::outputSensorsLimit()
{
    return readFloat(OUTPUT_SENSORS_LIMIT);
}

void Settings::saveLanguage(const QString& language)
{
    static const QStringList languages{QStringLiteral("ru"), QStringLiteral("by"), QStringLiteral("ua"),
                                       QStringLiteral("en")};
    // The match is case-sensitive, so "RU" is refused.
    if (!languages.contains(language)) {
        emit errorHappend(tr("Language is not saved: \"%1\" is not one of ru, by, ua, en.").arg(language));
        return;
    }
    writeLogged(LANGUAGE, language, tr("Language has changed. Current language: "));
}

void Settings::saveSerial(const QString& serial)
{
    // At least one digit is required, so an empty serial is refused; leading zeros survive because
    // the text itself is stored.
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    if (!digits.match(serial).hasMatch()) {
        emit errorHappend(tr("Serial is not saved: it may hold decimal digits only."));
        return;
    }
    writeLogged(SERIAL, serial, tr("Serial has changed. Current serial: "));
}

void Settings::saveDeviceMac(const QString& mac)
{
    writeLogged(DEVICE_MAC, mac, tr("Device MAC has changed. Current device MAC: "));
}

void Settings::saveBasestationIp(const QString& ip)
{
    writeLogged(BASESTATION_IP, ip, tr("Base station IP has changed. Current base station IP: "));
}

// Goes through write, so no log note is emitted, unlike the four savers above.
void Settings::saveDatabaseVersion(const QString& version)
{
    write(DATABASE_VERSION, version);
}

void Settings::saveConfigurationVersion(const QString& version)
{
    write(CONFIGURATION_VERSION, version);
}

void Settings::saveConfigurationDate(const QString& date)
{
    write(CONFIGURATION_DATE, date);
}

void Settings::saveOrganizationName(const QString& name)
{
    write(ORGANIZATION_NAME, name);
}

void Settings::saveAssistantNumber(quint32 number)
{
    write(ASSISTANT_NUMBER, QString::number(number));
}

// The parameter is wider than the getter's uchar so that the check sees the value before
// narrowing: 256 would otherwise arrive as 0.
void Settings::saveSensorPrecision(uchar index, int precision)
{
    if (precision < 0 || precision > MaximumSensorPrecision) {
        emit errorHappend(tr("Sensor precision is not saved: %1 is not a whole number from 0 to %2.")
                              .arg(precision)
                              .arg(MaximumSensorPrecision));
        return;
    }
    write(precisionKey(index), QString::number(unsigned(precision)));
}

// numberText writes a point whatever the locale, which readFloat relies on; 1234.567 is stored as
// 1234.57.
void Settings::saveSensorAccuracy(uchar index, float accuracy)
{
    write(accuracyKey(index), numberText(accuracy));
}

void Settings::saveInputVolume(float volume)
{
    write(INPUT_VOLUME, numberText(volume));
}

void Settings::saveOutputVolume(float volume)
{
    write(OUTPUT_VOLUME, numberText(volume));
}

void Settings::saveOutputSensorsLimit(float value)
{
    write(OUTPUT_SENSORS_LIMIT, numberText(value));
}
