/*
 * Fills a freshly installed main database with one fixed set of linked rows, then lets tests add
 * samples and data points and empty them again. The install step comes first, because the storing
 * and clearing helpers work on the tables and the main connection it leaves. Rows are tied
 * together by hand-written ids: tests name lines, line equipment names devices and catalogue
 * models, and checks take their ids from checkId. The database steps report failure as false or
 * null.
 */
#include "equipmentrig.h"

#include "database/safesqldatabase.h"
#include "records/results/sample.h"
#include "support/recordfixture.h"
#include "support/testdatabase.h"

#include <QSignalSpy>
#include <QStringList>
#include <QVariant>

namespace rig {

namespace {

// Splits at each single space, so a doubled space in the list would yield an empty column name.
QStringList columns(const char* names)
{
    return QString::fromLatin1(names).split(QLatin1Char(' '));
}

// The values of a row go by position and must follow the order of `names`.
bool fill(const char* table, const char* names, const QList<QVariantList>& rows)
{
    return fixture::fill(SafeSqlDatabase::_main_db, QString::fromLatin1(table), columns(names), rows);
}

} // namespace

bool install()
{
    if (!testdb::freshInstalledDatabase())
        return false;
    // These values must agree with accuracy1 and outputVolume in the header. An UPDATE that
    // matches no row still succeeds, so a misspelt name would go unnoticed here.
    const QStringList settings{
        QStringLiteral("UPDATE settings SET value='2' WHERE name='SENSOR1_ACCURACY'"),
        QStringLiteral("UPDATE settings SET value='0.5' WHERE name='OUTPUT_VOLUME'"),
    };
    if (!fixture::exec(SafeSqlDatabase::_main_db, settings))
        return false;

    QList<QVariantList> devices;
    // The position gives the id: types 0 to 8 become devices 1 to 9, and the trailing 2 makes
    // device 10 share device 3's type.
    const QList<unsigned> types{0, 1, 2, 3, 4, 5, 6, 7, 8, 2};
    for (int i = 0; i < types.size(); ++i)
        devices << QVariantList{i + 1, 1, types.at(i), QStringLiteral("device %1").arg(i + 1)};
    QList<QVariantList> checks;
    // Ten devices with five parameters give ids 10 to 104. They stay unique because a parameter is
    // below 10: device 10 with parameter 4 gives 104.
    for (unsigned device = KitDevice; device <= ModelessRegulatorDevice; ++device) {
        for (unsigned parameter = 0; parameter <= 4; ++parameter)
            checks << QVariantList{checkId(device, parameter),
                                   1,
                                   QStringLiteral("check %1").arg(checkId(device, parameter)),
                                   device,
                                   parameter,
                                   1,
                                   1};
    }
    checks << QVariantList{
        checkId(MissingDevice, 0), 1, QStringLiteral("deviceless"), unsigned(MissingDevice), 0, 1, 1};

    return fill("objectlines",
                "id object template name input_pressure input_deviation output_pressure output_deviation",
                {{1, 1, 1, QStringLiteral("Equipped"), 300.0f, 5.0f, 2.0f, 10.0f},
                 {2, 1, 1, QStringLiteral("Bare"), 300.0f, 5.0f, 300.0f, 10.0f}}) &&
           fill("devices", "id template type name", devices) &&
           fill("checks", "id template name device parameter diagram_visible protocol_visible", checks) &&
           fill("answers", "id checkup answer",
                {{1, checkId(QuestionDevice, 0), QStringLiteral("Yes")},
                 {2, checkId(QuestionDevice, 0), QStringLiteral("No")}}) &&
           fill("regulators", "id name normal_deviation dead_deviation", {{1, QStringLiteral("RDG"), 10.0f, 20.0f}}) &&
           fill("lockers", "id name lo_deviation hi_deviation", {{1, QStringLiteral("PKN"), 10.0f, 5.0f}}) &&
           fill("dumpers", "id name open_deviation close_deviation", {{1, QStringLiteral("PSK"), 15.0f, 80.0f}}) &&
           fill("lineregulators", "id line device regulator out_pressure valve_volume",
                {{1, 1, unsigned(RegulatorDevice), 1, 2.0f, 1.5f},
                 {2, 1, unsigned(ModelessRegulatorDevice), 99, 3.0f, 1.0f}}) &&
           fill("linelockers", "id line device locker lo_pressure hi_pressure valve_volume membrane_volume",
                {{1, 1, unsigned(LockerDevice), 1, 4.5f, 3.0f, 2.5f, 3.5f}}) &&
           fill("linedumpers", "id line device dumper open_pressure close_pressure valve_volume",
                {{1, 1, unsigned(DumperDevice), 1, 5.0f, 4.0f, 4.5f}}) &&
           fill("linevalves", "id line device volume",
                {{1, 1, unsigned(InputValveDevice), 5.5f}, {2, 1, unsigned(OutputValveDevice), 6.5f}}) &&
           fill("tests", "id line user", {{1, 1, 3}, {2, 2, 3}, {3, 99, 3}});
}

QStringList errorTexts(const QSignalSpy& spy)
{
    QStringList texts;
    for (const QList<QVariant>& arguments : spy)
        texts << arguments.at(0).toString();
    return texts;
}

bool clearResults()
{
    return fixture::exec(SafeSqlDatabase::_main_db,
                         {QStringLiteral("DELETE FROM samples"), QStringLiteral("DELETE FROM data"),
                          QStringLiteral("DELETE FROM responses")});
}

// The caller owns the result. Of the samples listed for the test, the first one with this check is
// kept and the others are deleted, later duplicates of the check included; null also when none
// matches.
std::unique_ptr<Sample> storedSample(unsigned test, unsigned check, float accuracy)
{
    Sample row(test, check, accuracy, 0);
    if (!Sample::insert(row, SafeSqlDatabase::_main_db))
        return nullptr;
    QList<Sample*> samples;
    if (!Sample::selectByTest(test, samples, SafeSqlDatabase::_main_db))
        return nullptr;
    std::unique_ptr<Sample> stored;
    for (Sample* sample : samples) {
        if (!stored && sample->checkId() == check)
            stored.reset(sample);
        else
            delete sample;
    }
    return stored;
}

bool storePoints(unsigned test, unsigned check, const QList<float>& values)
{
    QList<QVariantList> rows;
    // Points are 0.05 apart and each call starts again at time 0, so the fourth value gets 0.15.
    // An empty list succeeds without touching the table.
    for (int i = 0; i < values.size(); ++i)
        rows << QVariantList{test, check, values.at(i), 0.05f * float(i)};
    return rows.isEmpty() || fill("data", "test checkup value time", rows);
}

} // namespace rig
