// The settings store on a database installed from the local schema script.
#include "database/localschema.h"
#include "database/safesqldatabase.h"
#include "database/setting.h"
#include "database/settings.h"
#include "support/testdatabase.h"

#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

using Save = std::function<void(Settings&)>;
using Read = std::function<double(Settings&)>;

// Reads through the administrator's connection, so a check does not depend on the Settings code
// under test. The text "(no row)" keeps a missing row apart from one holding an empty value. The
// name goes into the SQL text as it is, so pass plain keys only.
QString stored(const QString& name)
{
    const QVariant value =
        testdb::adminValue(QStringLiteral("SELECT value FROM talvomera_laptop.settings WHERE name='%1'").arg(name));
    return value.isValid() ? value.toString() : QStringLiteral("(no row)");
}

bool storeRaw(const QString& name, const QString& value)
{
    // The two-argument arg() fills both markers in one pass, so a value that itself contained %1
    // would not be expanded again. Going round Settings allows values its own saves would refuse.
    return testdb::adminExec(
        QStringLiteral("UPDATE talvomera_laptop.settings SET value='%2' WHERE name='%1'").arg(name, value));
}

bool removeRow(const QString& name)
{
    return testdb::adminExec(QStringLiteral("DELETE FROM talvomera_laptop.settings WHERE name='%1'").arg(name));
}

// Every settings row, to show that a refused form changed none.
QString allRows()
{
    // Sorting by name makes two snapshots comparable as plain strings, whatever order the server
    // returns the rows in.
    return testdb::adminValue("SELECT GROUP_CONCAT(CONCAT(name, '=', value) ORDER BY name SEPARATOR ';') "
                              "FROM talvomera_laptop.settings")
        .toString();
}

// Takes the first argument of each recorded signal, in the order emitted. Both spied signals carry
// their text there; logged has the message type as its second argument.
QStringList texts(const QSignalSpy& spy)
{
    QStringList result;
    for (const QList<QVariant>& arguments : spy)
        result << arguments.at(0).toString();
    return result;
}

} // namespace

// Lets Save and Read be columns of test data. The types come from the unnamed namespace, but the
// declarations have to stand at global scope.
Q_DECLARE_METATYPE(Save)
Q_DECLARE_METATYPE(Read)

class SettingsTest : public QObject
{
    Q_OBJECT
private slots:
    // Run before each data row, so every row starts from a newly installed schema and may change
    // or even drop the table.
    void init();
    void cleanup();
    void seedValues();
    void numbersRoundTrip_data();
    void numbersRoundTrip();
    void loggingSaves();
    void refusedSaves_data();
    void refusedSaves();
    void refusedForms_data();
    void refusedForms();
    void formSavesEveryRow();
    void placeholderAddressLeftAsStored();
    void missingRows();
    void precisionTexts_data();
    void precisionTexts();
    void unconvertibleValues();
    void settingRows();
    void sourceTableNamedSettings();

private:
    // Declared before the two spies, so that it is destroyed after them; cleanup() keeps the same
    // order.
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<QSignalSpy> m_errors;
    std::unique_ptr<QSignalSpy> m_logged;
};

void SettingsTest::init()
{
    // The order matters: the schema is installed into the fresh database, and only then are
    // Settings and its spies made, so the spies hold nothing but what the test itself causes.
    QVERIFY2(testdb::freshLocalDatabase(), "the private test server must be running (tools/test.sh)");
    QVERIFY(localschema::install(SafeSqlDatabase::_main_db));
    m_settings = std::make_unique<Settings>();
    m_errors = std::make_unique<QSignalSpy>(m_settings.get(), &Settings::errorHappend);
    m_logged = std::make_unique<QSignalSpy>(m_settings.get(), &Settings::logged);
}

void SettingsTest::cleanup()
{
    // Several tests change the default locale, and a failed check returns from the test at once.
    // Resetting it here works in that case too.
    QLocale::setDefault(QLocale::c());
    m_logged.reset();
    m_errors.reset();
    m_settings.reset();
}

void SettingsTest::seedValues()
{
    Settings& s = *m_settings;
    QCOMPARE(s.language(), QStringLiteral("ru"));
    QCOMPARE(s.serial(), QStringLiteral("00000000"));
    QCOMPARE(s.deviceMac(), QStringLiteral("XX:XX:XX:XX:XX:XX"));
    // Only the shape of the address is checked, four parts between dots, not the address itself.
    QCOMPARE(s.basestationIp().split(QLatin1Char('.')).size(), 4);
    QCOMPARE(s.databaseVersion(), QStringLiteral("1.6"));
    QCOMPARE(s.configurationVersion(), QStringLiteral("0.0"));
    QCOMPARE(s.configurationDate(), QStringLiteral("01.01.2000 12:00"));
    // The row exists and is empty. A missing row would read as "(unknown)", as missingRows shows.
    QCOMPARE(s.savedBy(), QString());
    QCOMPARE(s.organizationName(), QStringLiteral("Organization name"));
    QCOMPARE(s.assistantNumber(), 0u);
    // The lists are in an extra pair of parentheses because the preprocessor would otherwise split
    // the macro's arguments at the commas inside the braces.
    QCOMPARE((QList<int>{s.sensorPrecision(0), s.sensorPrecision(1), s.sensorPrecision(2)}), (QList<int>{1, 1, 3}));
    QCOMPARE((QList<float>{s.sensorAccuracy(0), s.sensorAccuracy(1), s.sensorAccuracy(2)}),
             (QList<float>{3.0f, 3.0f, 0.03f}));
    QCOMPARE(s.inputVolume(), 0.2f);
    QCOMPARE(s.outputVolume(), 0.2f);
    QCOMPARE(s.outputSensorsLimit(), 8.1f);
    // A read that finds no row reports an error, so an empty list shows that the schema script
    // supplies each row read above.
    QCOMPARE(texts(*m_errors), QStringList());
}

// Eight cases run under two locales, sixteen rows in all. What is stored must be the same under
// both, although Russian writes a decimal comma.
void SettingsTest::numbersRoundTrip_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<Save>("save");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Read>("read");
    QTest::addColumn<double>("value");

    for (const char* locale : {"C", "ru_RU"}) {
        // Starts a row with its name and the locale column and returns it, so that each case
        // streams only its other five columns. The locale is part of the name, as in "accuracy
        // ru_RU", to tell the two runs apart.
        const auto row = [locale](const char* name) -> QTestData& {
            return QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(name), QLatin1String(locale))))
                   << QString::fromLatin1(locale);
        };
        // The getter returns a float that Read widens to double, so the expected value must take
        // the same path. 0.03f widened is about 0.0299999993, too far from the double 0.03 to
        // compare equal.
        row("accuracy") << Save([](Settings& s) { s.saveSensorAccuracy(2, 0.03f); }) << "SENSOR2_ACCURACY"
                         << "0.03" << Read([](Settings& s) { return s.sensorAccuracy(2); }) << double(0.03f);
        row("input volume") << Save([](Settings& s) { s.saveInputVolume(0.2f); }) << "INPUT_VOLUME" << "0.2"
                             << Read([](Settings& s) { return s.inputVolume(); }) << double(0.2f);
        // 1.25 is exact in binary, so here the plain double needs no cast from float.
        row("output volume") << Save([](Settings& s) { s.saveOutputVolume(1.25f); }) << "OUTPUT_VOLUME"
                              << "1.25" << Read([](Settings& s) { return s.outputVolume(); }) << 1.25;
        row("limit") << Save([](Settings& s) { s.saveOutputSensorsLimit(8.1f); }) << "OUTPUT_SENSORS_LIMIT"
                      << "8.1" << Read([](Settings& s) { return s.outputSensorsLimit(); }) << double(8.1f);
        // Numbers are stored with six significant digits, so 1234567 is written as 1.23457e+06 and
        // reads back as 1234570. The loss is expected, and the row pins it down.
        row("six digits") << Save([](Settings& s) { s.saveSensorAccuracy(0, 1234567.0f); }) << "SENSOR0_ACCURACY"
                           << "1.23457e+06" << Read([](Settings& s) { return s.sensorAccuracy(0); })
                           << double(1234570.0f);
        // Very small numbers are stored with an exponent too, and the getter has to understand
        // that form.
        row("small") << Save([](Settings& s) { s.saveSensorAccuracy(1, 0.00001f); }) << "SENSOR1_ACCURACY"
                      << "1e-05" << Read([](Settings& s) { return s.sensorAccuracy(1); }) << double(0.00001f);
        row("assistants") << Save([](Settings& s) { s.saveAssistantNumber(2); }) << "ASSISTANT_NUMBER" << "2"
                           << Read([](Settings& s) { return s.assistantNumber(); }) << 2.0;
        row("precision") << Save([](Settings& s) { s.saveSensorPrecision(1, 4); }) << "SENSOR1_PRECISION" << "4"
                          << Read([](Settings& s) { return s.sensorPrecision(1); }) << 4.0;
    }
}

void SettingsTest::numbersRoundTrip()
{
    QFETCH(QString, locale);
    QFETCH(Save, save);
    QFETCH(QString, key);
    QFETCH(Read, read);
    // The locale is in force for both the save and the read, so a locale-dependent conversion on
    // either side would show in the ru_RU rows.
    QLocale::setDefault(QLocale(locale));
    save(*m_settings);
    QTEST(stored(key), "text");
    QTEST(read(*m_settings), "value");
    QCOMPARE(texts(*m_errors), QStringList());
    // Saves of numbers are silent; only some of the text settings announce their change, as
    // loggingSaves shows.
    QCOMPARE(m_logged->count(), 0);
}

void SettingsTest::loggingSaves()
{
    Settings& s = *m_settings;
    s.saveLanguage(QStringLiteral("en"));
    s.saveSerial(QStringLiteral("20240117"));
    s.saveDeviceMac(QStringLiteral("00:1A:7D:DA:71:13"));
    s.saveBasestationIp(QStringLiteral("10.0.0.5"));
    s.saveDatabaseVersion(QStringLiteral("1.7"));
    s.saveConfigurationVersion(QStringLiteral("3.2"));
    s.saveConfigurationDate(QStringLiteral("17.01.2024 09:30"));
    s.saveOrganizationName(QStringLiteral("Gas works"));

    // Eight saves give four messages, in the order of the calls. The versions, the configuration
    // date and the organization name are saved without one.
    QCOMPARE(texts(*m_logged),
             (QStringList{"Language has changed. Current language: en.",
                          "Serial has changed. Current serial: 20240117.",
                          "Device MAC has changed. Current device MAC: 00:1A:7D:DA:71:13.",
                          "Base station IP has changed. Current base station IP: 10.0.0.5."}));
    for (const QList<QVariant>& arguments : qAsConst(*m_logged))
        QCOMPARE(arguments.at(1).value<Log::Types>(), Log::INFORMATION);
    // Reads all eight values back, so that the silent saves are checked as well as the logged
    // ones.
    QCOMPARE((QStringList{s.language(), s.serial(), s.deviceMac(), s.basestationIp(), s.databaseVersion(),
                          s.configurationVersion(), s.configurationDate(), s.organizationName()}),
             (QStringList{"en", "20240117", "00:1A:7D:DA:71:13", "10.0.0.5", "1.7", "3.2", "17.01.2024 09:30",
                          "Gas works"}));
    QCOMPARE(texts(*m_errors), QStringList());
}

void SettingsTest::refusedSaves_data()
{
    QTest::addColumn<Save>("save");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("kept");
    // The kept column is the value from the schema script, which must still be there after the
    // refusal.
    QTest::newRow("serial with a path") << Save([](Settings& s) { s.saveSerial(QStringLiteral("12/../x")); })
                                        << "SERIAL" << "00000000";
    QTest::newRow("empty serial") << Save([](Settings& s) { s.saveSerial(QString()); }) << "SERIAL" << "00000000";
    QTest::newRow("serial with blanks") << Save([](Settings& s) { s.saveSerial(QStringLiteral(" 123")); })
                                        << "SERIAL" << "00000000";
    // Guards against a check that goes by Unicode's notion of a digit, which is wider than 0 to 9.
    QTest::newRow("non-ASCII digits")
        << Save([](Settings& s) { s.saveSerial(QString::fromUtf8("\xd9\xa1\xd9\xa2")); }) << "SERIAL" << "00000000";
    QTest::newRow("unknown language") << Save([](Settings& s) { s.saveLanguage(QStringLiteral("de")); })
                                      << "LANGUAGE" << "ru";
    QTest::newRow("language in capitals") << Save([](Settings& s) { s.saveLanguage(QStringLiteral("EN")); })
                                          << "LANGUAGE" << "ru";
    // A precision the read-outs cannot show is refused, not wrapped into a byte.
    QTest::newRow("negative precision") << Save([](Settings& s) { s.saveSensorPrecision(0, -1); })
                                        << "SENSOR0_PRECISION" << "1";
    // Cut down to a byte, 300 would become 300 - 256 = 44 and -1 would become 255, so the range
    // has to be checked on the full int.
    QTest::newRow("precision over a byte") << Save([](Settings& s) { s.saveSensorPrecision(1, 300); })
                                           << "SENSOR1_PRECISION" << "1";
    QTest::newRow("precision past the read-out") << Save([](Settings& s) { s.saveSensorPrecision(2, 101); })
                                                 << "SENSOR2_PRECISION" << "3";
    // Written with the constant, so this row still tests the boundary if the maximum changes.
    QTest::newRow("one past the largest precision")
        << Save([](Settings& s) { s.saveSensorPrecision(2, Settings::MaximumSensorPrecision + 1); })
        << "SENSOR2_PRECISION" << "3";
}

void SettingsTest::refusedSaves()
{
    QFETCH(Save, save);
    QFETCH(QString, key);
    save(*m_settings);
    QTEST(stored(key), "kept");
    // A refusal is reported once and with some text. It must not also log a change, since nothing
    // was changed.
    QCOMPARE(m_errors->count(), 1);
    QVERIFY(!m_errors->first().at(0).toString().isEmpty());
    QCOMPARE(m_logged->count(), 0);
}

void SettingsTest::refusedForms_data()
{
    // The form column is what the page sends, invalid lists the field names saveForm must return,
    // and reasons are pieces of the error text.
    QTest::addColumn<QVariantMap>("form");
    QTest::addColumn<QStringList>("invalid");
    QTest::addColumn<QStringList>("reasons"); // each is part of the error band's text
    // A form in which each field is acceptable. The rows below spoil a copy of it, so a field
    // reported as invalid must be one that the row changed.
    const QVariantMap good{{"basestationIp", "10.1.2.3"}, {"language", "en"}, {"deviceMac", "74:76:6D:11:22:33"},
                           {"serial", "07170160"}, {"inputVolume", "0.5"}, {"outputVolume", "0.5"},
                           {"outputSensorsLimit", "6.1"}, {"sensorAccuracy0", "3"}, {"sensorAccuracy1", "3"},
                           {"sensorAccuracy2", "0.15"}, {"sensorPrecision0", "0"}, {"sensorPrecision1", "0"},
                           {"sensorPrecision2", "3"}};
    QVariantMap developer = good;
    // Inserting a map replaces the values of keys already there, so five fields turn bad and the
    // other eight stay good.
    developer.insert({{"basestationIp", "1.2.3"}, {"deviceMac", "hello"}, {"serial", "12ab"}, {"inputVolume", "abc"},
                      {"sensorPrecision2", "9"}});
    // The names are expected in the form's own order, with serial before inputVolume. A
    // QVariantMap iterates by sorted key, which would put serial last, so saveForm cannot simply
    // follow the map.
    QTest::newRow("developer's form") << developer
                                      << QStringList{"basestationIp", "deviceMac", "serial", "inputVolume",
                                                     "sensorPrecision2"}
                                      << QStringList{"Base station IP: \"1.2.3\"", "MAC address of the device: \"hello\"",
                                                     "Serial Number of the complex: \"12ab\"",
                                                     "Input volume, dm3: \"abc\"",
                                                     "Sensor 2 precision: \"9\" is not a whole number from 0 to 6."};
    // A form may hold only some of the fields. Those left out are not reported as invalid; here
    // only the address is.
    QTest::newRow("demo's form") << QVariantMap{{"basestationIp", "not an ip!"}, {"language", "en"}}
                                 << QStringList{"basestationIp"} << QStringList{"\"not an ip!\""};
    // One bad field at a time. The placeholder address counts as bad here because the test first
    // stores a real one; the all-zero address is refused although it is well formed.
    const QList<std::pair<QString, QString>> single{
        {"basestationIp", "256.1.1.1"}, {"basestationIp", ""}, {"basestationIp", "10.0.0.1 "},
        {"deviceMac", "XX:XX:XX:XX:XX:XX"}, {"deviceMac", "00:00:00:00:00:00"}, {"deviceMac", "74-76-6D-11-22-33"},
        {"serial", ""}, {"language", "de"}, {"outputVolume", "-0.5"}, {"outputSensorsLimit", "inf"},
        {"sensorAccuracy1", ""}, {"sensorPrecision0", "1.5"}};
    for (const auto& field : single) {
        QVariantMap form = good;
        form.insert(field.first, field.second);
        QTest::newRow(qPrintable(field.first + " " + field.second)) << form << QStringList{field.first}
                                                                    << QStringList{'"' + field.second + '"'};
    }
    // Every field checks out, but the serial is longer than its column: the database refuses that
    // row, and the rows written before it are rolled back.
    QVariantMap tooLong = good;
    tooLong.insert("serial", QString(200, QLatin1Char('1')));
    // An empty invalid list together with saved = false is how a caller tells a database refusal
    // from bad input.
    QTest::newRow("database refuses a row") << tooLong << QStringList{}
                                            << QStringList{"Settings are not saved: the database did not take them."};
}

void SettingsTest::refusedForms()
{
    QFETCH(QVariantMap, form);
    QFETCH(QStringList, invalid);
    QFETCH(QStringList, reasons);
    // A named kit: the seed's placeholder typed over its address is refused like any other.
    m_settings->saveDeviceMac(QStringLiteral("74:76:6D:00:00:01"));
    // The save just above logs its own change, which would spoil the count of zero below.
    m_logged->clear();
    // Taken after the kit's address is stored, so the comparison covers that address as well.
    const QString before = allRows();
    const QVariantMap result = m_settings->saveForm(form);
    QCOMPARE(result.value("saved").toBool(), false);
    QCOMPARE(result.value("invalid").toStringList(), invalid);
    // In the row the database refuses, some settings have already been written inside the
    // transaction; equal snapshots show that they were rolled back.
    QCOMPARE(allRows(), before);
    // The rolled-back settings must not be announced either, so the log messages cannot go out as
    // each row is written.
    QCOMPARE(m_logged->count(), 0);
    // One signal for the whole form however many fields are bad: the developer's form has five,
    // and their reasons all stand in a single text.
    QCOMPARE(m_errors->count(), 1);
    const QString error = m_errors->first().at(0).toString();
    for (const QString& reason : reasons)
        QVERIFY2(error.contains(reason), qPrintable(error));
}

void SettingsTest::placeholderAddressLeftAsStored()
{
    // A fresh laptop still holds the seed's placeholder address; the other settings are saved.
    const QVariantMap result = m_settings->saveForm(
        {{"language", "en"}, {"deviceMac", "XX:XX:XX:XX:XX:XX"}, {"serial", "07170160"}});
    // The placeholder is no valid address, yet it is accepted here because it equals what is
    // stored and so changes nothing. In refusedForms a real address is stored, and the same text
    // is refused.
    QCOMPARE(result.value("saved").toBool(), true);
    QCOMPARE(m_errors->count(), 0);
    QCOMPARE(m_settings->language(), QStringLiteral("en"));
    QCOMPARE(m_settings->serial(), QStringLiteral("07170160"));
    QCOMPARE(m_settings->deviceMac(), QStringLiteral("XX:XX:XX:XX:XX:XX"));
    // Nothing logs a change of the kit's address that was not made.
    for (const QList<QVariant>& line : *m_logged)
        QVERIFY2(!line.at(0).toString().contains("XX:XX"), qPrintable(line.at(0).toString()));
    // An address typed over the placeholder is checked as before, and refused holds the whole form.
    for (const QString& typed : {QStringLiteral("hello"), QStringLiteral("00:00:00:00:00:00")}) {
        // language is valid and differs from the stored en, so it would change if the good fields
        // were saved without the bad one.
        const QVariantMap refused = m_settings->saveForm({{"language", "ru"}, {"deviceMac", typed}});
        QCOMPARE(refused.value("saved").toBool(), false);
        QCOMPARE(refused.value("invalid").toStringList(), QStringList{QStringLiteral("deviceMac")});
        QCOMPARE(m_settings->language(), QStringLiteral("en"));
    }
}

void SettingsTest::formSavesEveryRow()
{
    // Numbers in the current locale, as the page shows them.
    QLocale::setDefault(QLocale(QLocale::Russian));
    // Decimals are typed with a comma, as the Russian locale writes them. They must be read in
    // that locale but stored with a point, so "0,5" ends up as 0.5 and "1,25" as 1.25.
    const QVariantMap result = m_settings->saveForm(
        {{"basestationIp", "10.1.2.3"}, {"language", "by"}, {"deviceMac", "74:76:6d:11:22:33"}, {"serial", "07170160"},
         {"inputVolume", "0,5"}, {"outputVolume", "1,25"}, {"outputSensorsLimit", "6,1"}, {"sensorAccuracy0", "2"},
         {"sensorAccuracy1", "3"}, {"sensorAccuracy2", "0,15"}, {"sensorPrecision0", "0"}, {"sensorPrecision1", "2"},
         {"sensorPrecision2", "3"}});
    QLocale::setDefault(QLocale::c());
    QCOMPARE(result.value("saved").toBool(), true);
    QCOMPARE(result.value("invalid").toStringList(), QStringList());
    // Thirteen fields and thirteen rows, compared as raw text. The address keeps the small letters
    // it was typed with, and the serial keeps its leading zero.
    const QList<std::pair<QString, QString>> expected{
        {"BASESTATION_IP", "10.1.2.3"}, {"LANGUAGE", "by"}, {"DEVICE_MAC", "74:76:6d:11:22:33"},
        {"SERIAL", "07170160"}, {"INPUT_VOLUME", "0.5"}, {"OUTPUT_VOLUME", "1.25"}, {"OUTPUT_SENSORS_LIMIT", "6.1"},
        {"SENSOR0_ACCURACY", "2"}, {"SENSOR1_ACCURACY", "3"}, {"SENSOR2_ACCURACY", "0.15"},
        {"SENSOR0_PRECISION", "0"}, {"SENSOR1_PRECISION", "2"}, {"SENSOR2_PRECISION", "3"}};
    for (const auto& row : expected)
        QCOMPARE(stored(row.first), row.second);
    // Only four of the thirteen fields announce a change. The messages follow the form's order,
    // address, MAC, serial and language, and not the sorted keys of the map.
    QCOMPARE(texts(*m_logged),
             (QStringList{"Base station IP has changed. Current base station IP: 10.1.2.3.",
                          "Device MAC has changed. Current device MAC: 74:76:6d:11:22:33.",
                          "Serial has changed. Current serial: 07170160.",
                          "Language has changed. Current language: by."}));
    QCOMPARE(texts(*m_errors), QStringList());
}

void SettingsTest::precisionTexts_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    // An invalid QVariant stands for a refused text, so that 0 remains usable as a real precision.
    QTest::addColumn<QVariant>("precision");
    const QVariant refused;
    QTest::newRow("zero") << "en_US" << "0" << QVariant(0);
    QTest::newRow("largest") << "ru_RU" << QString::number(Settings::MaximumSensorPrecision)
                             << QVariant(Settings::MaximumSensorPrecision);
    // Blanks around the number are ignored here, whereas a serial or a base station address with a
    // blank is refused.
    QTest::newRow("blanks around") << "ru_RU" << " 3 " << QVariant(3);
    QTest::newRow("one too many") << "en_US" << QString::number(Settings::MaximumSensorPrecision + 1) << refused;
    QTest::newRow("toFixed's limit") << "en_US" << "101" << refused;
    QTest::newRow("wraps into a byte") << "en_US" << "300" << refused;
    QTest::newRow("negative") << "ru_RU" << "-1" << refused;
    // 1,5 is a proper number in Russian, so this row tests the demand for a whole number and not
    // the reading of the comma.
    QTest::newRow("decimal comma") << "ru_RU" << "1,5" << refused;
    QTest::newRow("decimal point") << "en_US" << "1.5" << refused;
    QTest::newRow("empty") << "en_US" << "" << refused;
    QTest::newRow("letters") << "en_US" << "three" << refused;
}

void SettingsTest::precisionTexts()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(QVariant, precision);
    const QVariant parsed = Settings::parseSensorPrecision(text, QLocale(locale));
    // Validity is compared first because toInt() on an invalid QVariant gives 0, which would pass
    // for the valid precision "0".
    QCOMPARE(parsed.isValid(), precision.isValid());
    if (precision.isValid())
        QCOMPARE(parsed.toInt(), precision.toInt());

    // Whatever is stored, the read-outs get a precision they can show.
    QCOMPARE(Settings::shownPrecision(255), Settings::MaximumSensorPrecision);
    // Out-of-range values go to the nearer end: 101 is shown as the maximum and -1 as 0, while 3
    // is left alone. Input is refused, but a value already stored is clamped.
    QCOMPARE(Settings::shownPrecision(101), Settings::MaximumSensorPrecision);
    QCOMPARE(Settings::shownPrecision(3), 3);
    QCOMPARE(Settings::shownPrecision(-1), 0);
}

void SettingsTest::missingRows()
{
    // One row for each kind of fallback: a text, a version, the name of who saved last and a
    // number.
    for (const char* name : {"SERIAL", "DATABASE_VERSION", "LAST_MODIFIED_BY", "ASSISTANT_NUMBER"})
        QVERIFY(removeRow(QLatin1String(name)));
    Settings& s = *m_settings;
    QCOMPARE(s.serial(), QStringLiteral("(unknown)"));
    QCOMPARE(s.databaseVersion(), QStringLiteral("0.0"));
    QCOMPARE(s.savedBy(), QStringLiteral("(unknown)"));
    QCOMPARE(s.assistantNumber(), 0u);
    // The index becomes part of the key, so sensor 3 looks for SENSOR3_ACCURACY. The schema script
    // has sensors 0 to 2, and an index past them is handled like any missing row.
    QCOMPARE(s.sensorAccuracy(3), 0.0f);
    QCOMPARE(s.sensorPrecision(7), uchar(0));
    // One error for each read, in the order of the reads and naming the key.
    QCOMPARE(texts(*m_errors),
             (QStringList{"SERIAL setting isn't exist.", "DATABASE_VERSION setting isn't exist.",
                          "LAST_MODIFIED_BY setting isn't exist.", "ASSISTANT_NUMBER setting isn't exist.",
                          "SENSOR3_ACCURACY setting isn't exist.", "SENSOR7_PRECISION setting isn't exist."}));

    // A save never creates the row; the logging saves still log the new value.
    m_errors->clear();
    // An update that matches no row still runs without an error, so the save counts as done and
    // announces the new serial although nothing was stored.
    s.saveSerial(QStringLiteral("42"));
    s.saveDatabaseVersion(QStringLiteral("1.6"));
    QCOMPARE(stored("SERIAL"), QStringLiteral("(no row)"));
    QCOMPARE(stored("DATABASE_VERSION"), QStringLiteral("(no row)"));
    QCOMPARE(texts(*m_logged), QStringList{"Serial has changed. Current serial: 42."});
    QCOMPARE(m_errors->count(), 0);

    // A table that cannot be read counts as missing rows.
    QVERIFY(testdb::adminExec("DROP TABLE talvomera_laptop.settings"));
    // With the table gone the getters fall back just as for a single missing row, and the error
    // text is the same.
    QCOMPARE(s.language(), QStringLiteral("(unknown)"));
    QCOMPARE(s.inputVolume(), 0.0f);
    QCOMPARE(texts(*m_errors),
             (QStringList{"LANGUAGE setting isn't exist.", "INPUT_VOLUME setting isn't exist."}));
}

void SettingsTest::unconvertibleValues()
{
    // Stored numbers use a point whatever the locale. "0,2" would be a good number in ru_RU, which
    // is set below, and must still read as 0.
    QVERIFY(storeRaw("INPUT_VOLUME", "0,2"));
    QVERIFY(storeRaw("OUTPUT_VOLUME", "abc"));
    QVERIFY(storeRaw("ASSISTANT_NUMBER", "-1"));
    // 300 does not fit the byte that sensorPrecision returns. The result must be 0 and not the
    // wrapped 44.
    QVERIFY(storeRaw("SENSOR0_PRECISION", "300"));
    QVERIFY(storeRaw("OUTPUT_SENSORS_LIMIT", ""));
    QLocale::setDefault(QLocale(QStringLiteral("ru_RU")));
    Settings& s = *m_settings;
    QCOMPARE(s.inputVolume(), 0.0f);
    QCOMPARE(s.outputVolume(), 0.0f);
    QCOMPARE(s.assistantNumber(), 0u);
    QCOMPARE(s.sensorPrecision(0), uchar(0));
    QCOMPARE(s.outputSensorsLimit(), 0.0f);
    // The rows exist, so no error is reported: an unreadable value gives 0 silently, and only a
    // missing row raises the signal.
    QCOMPARE(m_errors->count(), 0);
}

void SettingsTest::settingRows()
{
    // Without a database the lookup gives null and the update gives false.
    QVERIFY(!Setting::selectByName(QStringLiteral("SERIAL"), nullptr, nullptr));
    QVERIFY(!Setting::updateByName(QStringLiteral("SERIAL"), QStringLiteral("1"), nullptr));

    QObject owner;
    // The key is asked for in small letters and the row is still found; name() then gives SERIAL,
    // not the spelling of the request.
    Setting* serial = Setting::selectByName(QStringLiteral("serial"), SafeSqlDatabase::_main_db, &owner);
    QVERIFY(serial);
    // The object passed in becomes the parent and deletes the setting, which is why no unique_ptr
    // holds it here.
    QCOMPARE(serial->parent(), &owner);
    QCOMPARE(serial->name(), QStringLiteral("SERIAL"));
    // Read by property name, which is how code going through Qt's meta-object system reaches the
    // value.
    QCOMPARE(serial->property("value").toString(), QStringLiteral("00000000"));

    // Values are bound: quotes and statement text stay data.
    const QString odd = QStringLiteral("x'; DELETE FROM settings; --");
    QVERIFY(Setting::updateByName(QStringLiteral("ORGANIZATION_NAME"), odd, SafeSqlDatabase::_main_db));
    QCOMPARE(stored("ORGANIZATION_NAME"), odd);
    // The schema script makes 19 rows. The same count shows that the DELETE inside the text was
    // stored and not run.
    QCOMPARE(testdb::adminValue("SELECT COUNT(*) FROM talvomera_laptop.settings").toInt(), 19);

    // An update of a missing row runs and creates nothing.
    QVERIFY(Setting::updateByName(QStringLiteral("NO_SUCH_KEY"), QStringLiteral("1"), SafeSqlDatabase::_main_db));
    // A true result from updateByName therefore means that the statement ran, not that a row was
    // changed.
    QCOMPARE(stored("NO_SUCH_KEY"), QStringLiteral("(no row)"));

    QVERIFY(removeRow("LAST_MODIFIED_BY"));
    // Puts the missing row back with an empty value; stored() would give "(no row)" if it had not.
    // With the table dropped, the same call reports failure.
    QVERIFY(Setting::updateToVersion_1_5());
    QCOMPARE(stored("LAST_MODIFIED_BY"), QString());
    QVERIFY(testdb::adminExec("DROP TABLE talvomera_laptop.settings"));
    QVERIFY(!Setting::updateToVersion_1_5());
}

void SettingsTest::sourceTableNamedSettings()
{
    QVERIFY(testdb::freshKitDatabase());
    // The kit's table is spelled with a capital S, the laptop's without. MySQL can treat the two
    // as different tables, depending on the server's file system and settings, so the lookup must
    // cope with both spellings.
    QVERIFY(testdb::adminExec("CREATE TABLE talvomera_kit.Settings (name VARCHAR(32), value VARCHAR(128))"));
    QVERIFY(testdb::adminExec("INSERT INTO talvomera_kit.Settings VALUES ('CONFIGURATION_VERSION', '4.1')"));
    SafeSqlDatabase source(QStringLiteral("source"));
    QVERIFY(source.openRemote(QStringLiteral("127.0.0.1")));
    // No parent is given, so the unique_ptr has to delete the result.
    const std::unique_ptr<Setting> version(
        Setting::selectByName(QStringLiteral("CONFIGURATION_VERSION"), &source, nullptr));
    QVERIFY(version);
    QCOMPARE(version->value(), QStringLiteral("4.1"));
    // The kit's table has just the one row, so another key gives null. The temporary unique_ptr
    // would free a setting if one did come back.
    QVERIFY(!std::unique_ptr<Setting>(Setting::selectByName(QStringLiteral("SERIAL"), &source, nullptr)));
}

QTEST_MAIN(SettingsTest)
#include "tst_settings.moc"
