#include "downloader.h"

#include "exchangelines.h"
#include "database/recordtable.h"
#include "database/safesqldatabase.h"
#include "database/setting.h"
#include "database/settings.h"
#include "database/user.h"
#include "records/algorithm/answer.h"
#include "records/algorithm/check.h"
#include "records/algorithm/device.h"
#include "records/algorithm/step.h"
#include "records/algorithm/template.h"
#include "records/network/catalogue.h"
#include "records/network/category.h"
#include "records/network/keyword.h"
#include "records/network/lineequipment.h"
#include "records/network/object.h"
#include "records/network/objectline.h"
#include "records/results/test.h"
#include "records/results/testremoval.h"

#include <QThread>
#include <QUrl>

#include <functional>
#include <memory>

namespace {

const QString colon = QStringLiteral(": ");
const char* const databaseVersionKey = "DATABASE_VERSION";

/// One table of the configuration: how to copy it and the texts of its step.
struct TableStep
{
    std::function<bool(SafeSqlDatabase* source, SafeSqlDatabase* local, Downloader* worker)> copy;
    const char* okText;
    const char* errorText;
};

// The order of the copies is the order of the steps on the page. Users, categories, objects,
// lines and steps report the source rows they skip as deleted through the worker.
const TableStep tableSteps[] = {
    {[](SafeSqlDatabase* s, SafeSqlDatabase* l, Downloader* w) { return User::copy(s, w, l); },
     QT_TRANSLATE_NOOP("Downloader", "Table of Users is refreshed."),
     QT_TRANSLATE_NOOP("Downloader", "Can't refresh the table of Users.")},
    {[](SafeSqlDatabase* s, SafeSqlDatabase* l, Downloader* w) { return Category::copy(s, w, l); },
     QT_TRANSLATE_NOOP("Downloader", "Table of Categories is refreshed."),
     QT_TRANSLATE_NOOP("Downloader", "Can't refresh the table of Categories.")},
    {[](SafeSqlDatabase* s, SafeSqlDatabase* l, Downloader* w) { return Object::copy(s, w, l); },
     QT_TRANSLATE_NOOP("Downloader", "Table of Objects is refreshed."),
     QT_TRANSLATE_NOOP("Downloader", "Can't refresh the table of Objects.")},
    {[](SafeSqlDatabase* s, SafeSqlDatabase* l, Downloader* w) { return ObjectLine::copy(s, w, l); },
     QT_TRANSLATE_NOOP("Downloader", "Table of ObjectLines is refreshed."),
     QT_TRANSLATE_NOOP("Downloader", "Can't refresh the table of ObjectLines.")},
    {[](SafeSqlDatabase* s, SafeSqlDatabase* l, Downloader*) { return Keyword::copy(s, l); },
     QT_TRANSLATE_NOOP("Downloader", "Table of Keywords is refreshed."),
     QT_TRANSLATE_NOOP("Downloader", "Can't refresh the table of Keywords.")},
    {[](SafeSqlDatabase* s, SafeSqlDatabase* l, Downloader*) { return LineRegulator::copy(s, l); },
     QT_TRANSLATE_NOOP("Downloader", "Table of LineRegulators is refreshed."),
     QT_TRANSLATE_NOOP("Downloader", "Can't refresh the table of LineRegulators.")},
    {[](SafeSqlDatabase* s, SafeSqlDatabase* l, Downloader*) { return LineLocker::copy(s, l); },
     QT_TRANSLATE_NOOP("Downloader", "Table of LineLockers is refreshed."),
     QT_TRANSLATE_NOOP("Downloader", "Can't refresh the table of LineLockers.")},
    {[](SafeSqlDatabase* s, SafeSqlDatabase* l, Downloader*) { return LineDumper::copy(s, l); },
     QT_TRANSLATE_NOOP("Downloader", "Table of LineDumpers is refreshed."),
     QT_TRANSLATE_NOOP("Downloader", "Can't refresh the table of LineDumpers.")},
    {[](SafeSqlDatabase* s, SafeSqlDatabase* l, Downloader*) { return LineValve::copy(s, l); },
     QT_TRANSLATE_NOOP("Downloader", "Table of LineValves is refreshed."),
     QT_TRANSLATE_NOOP("Downloader", "Can't refresh the table of LineValves.")},
    {[](SafeSqlDatabase* s, SafeSqlDatabase* l, Downloader*) { return Regulator::copy(s, l); },
     QT_TRANSLATE_NOOP("Downloader", "Table of Regulators is refreshed."),
     QT_TRANSLATE_NOOP("Downloader", "Can't refresh the table of Regulators.")},
    {[](SafeSqlDatabase* s, SafeSqlDatabase* l, Downloader*) { return Locker::copy(s, l); },
     QT_TRANSLATE_NOOP("Downloader", "Table of Lockers is refreshed."),
     QT_TRANSLATE_NOOP("Downloader", "Can't refresh the table of Lockers.")},
    {[](SafeSqlDatabase* s, SafeSqlDatabase* l, Downloader*) { return Dumper::copy(s, l); },
     QT_TRANSLATE_NOOP("Downloader", "Table of Dumpers is refreshed."),
     QT_TRANSLATE_NOOP("Downloader", "Can't refresh the table of Dumpers.")},
    {[](SafeSqlDatabase* s, SafeSqlDatabase* l, Downloader*) { return Template::copy(s, l); },
     QT_TRANSLATE_NOOP("Downloader", "Table of Templates is refreshed."),
     QT_TRANSLATE_NOOP("Downloader", "Can't refresh the table of Templates.")},
    {[](SafeSqlDatabase* s, SafeSqlDatabase* l, Downloader*) { return Device::copy(s, l); },
     QT_TRANSLATE_NOOP("Downloader", "Table of Devices is refreshed."),
     QT_TRANSLATE_NOOP("Downloader", "Can't refresh the table of Devices.")},
    {[](SafeSqlDatabase* s, SafeSqlDatabase* l, Downloader*) { return Check::copy(s, l); },
     QT_TRANSLATE_NOOP("Downloader", "Table of Checks is refreshed."),
     QT_TRANSLATE_NOOP("Downloader", "Can't refresh the table of Checks.")},
    {[](SafeSqlDatabase* s, SafeSqlDatabase* l, Downloader*) { return Answer::copy(s, l); },
     QT_TRANSLATE_NOOP("Downloader", "Table of Answers is refreshed."),
     QT_TRANSLATE_NOOP("Downloader", "Can't refresh the table of Answers.")},
    {[](SafeSqlDatabase* s, SafeSqlDatabase* l, Downloader* w) { return Step::copy(s, l, w); },
     QT_TRANSLATE_NOOP("Downloader", "Table of Steps is refreshed."),
     QT_TRANSLATE_NOOP("Downloader", "Can't refresh the table of Steps.")},
};

// The settings that a configuration brings, in the order they are read and written.
const char* const copiedSettings[] = {"LANGUAGE",      "ORGANIZATION_NAME",  "ASSISTANT_NUMBER",
                                      "CONFIGURATION_VERSION", "CONFIGURATION_DATE", "LAST_MODIFIED_BY"};

} // namespace

Downloader::Downloader(Settings* settings)
    : QObject(nullptr)
    , settings(settings)
{
    // The signals cross from the download thread to the controller, queued.
    qRegisterMetaType<Log::Types>("Log::Types");
}

void Downloader::setUseFile(bool useFile)
{
    this->useFile = useFile;
}

void Downloader::setFileName(const QString& fileName)
{
    this->fileName = fileName;
}

void Downloader::run()
{
    if (useFile)
        runViaFile(fileName);
    else
        runViaNet();
}

void Downloader::setLog(const QString& message, Log::Types type)
{
    emit logged(message, type);
}

void Downloader::runViaNet()
{
    setLock(true);
    const QString address = settings ? settings->basestationIp() : QString();
    SafeSqlDatabase source(QStringLiteral("source"));
    if (!exchange::openBaseStation(source, address)) {
        setError(tr("Can not find the base station."));
        finish();
        return;
    }
    const QString line = tr("Download via net is started. Base station IP: ") + address;
    emit logged(line + QLatin1Char('.'), Log::INFORMATION);
    notify(line);
    downloadFrom(&source);
    source.close();
    finish();
}

void Downloader::runViaFile(const QString& url)
{
    setLock(true);
    if (url.isEmpty()) {
        setError(tr("File not selected"));
        finish();
        return;
    }
    const QString path = QUrl(url).toLocalFile();
    const QString line = tr("Download via file is started. File name: ") + path;
    emit logged(line + QLatin1Char('.'), Log::INFORMATION);
    notify(line);
    {
        SafeSqlDatabase source(QStringLiteral("sourceSqlite"));
        if (source.openFile(path, SafeSqlDatabase::ExistingReadOnly)) {
            downloadFrom(&source);
            source.close();
        } else {
            setError(tr("Access error to the database file."));
        }
    }
    finish();
}

void Downloader::downloadFrom(SafeSqlDatabase* source)
{
    SafeSqlDatabase own(QStringLiteral("downloadTarget"));
    download(source, own.openLocal() ? &own : SafeSqlDatabase::_main_db);
    own.close();
}

void Downloader::download(SafeSqlDatabase* source, SafeSqlDatabase* local)
{
    progressCount = 0;
    progressTotal = stepCount;

    const std::unique_ptr<Setting> sourceVersion(
        Setting::selectByName(QLatin1String(databaseVersionKey), source, nullptr));
    const std::unique_ptr<Setting> localVersion(
        Setting::selectByName(QLatin1String(databaseVersionKey), local, nullptr));
    if (!sourceVersion || !localVersion)
        return;
    if (sourceVersion->value() != localVersion->value()) {
        finishEntity(false, QString(),
                     tr("This version of the file is not supported. Update 'talvomera-kit' to version 1.3.3 or more."));
        return;
    }

    for (const TableStep& step : tableSteps)
        finishEntity(step.copy(source, local, this), tr(step.okText), tr(step.errorText));
    copySettings(source, local);
    finishEntity(true, tr("Settings is refreshed"), QString());
}

void Downloader::copySettings(SafeSqlDatabase* source, SafeSqlDatabase* local)
{
    QList<QPair<QString, QString>> found;
    for (const char* name : copiedSettings) {
        const std::unique_ptr<Setting> setting(Setting::selectByName(QLatin1String(name), source, nullptr));
        if (!setting)
            continue;
        // A NULL value (LAST_MODIFIED_BY of some sources) is stored as the empty text.
        const QString value = setting->value().isNull() ? QString(QLatin1String("")) : setting->value();
        found << qMakePair(setting->name(), value);
    }
    for (const auto& setting : qAsConst(found))
        Setting::updateByName(setting.first, setting.second, local);
}

void Downloader::finishEntity(bool ok, const QString& okText, const QString& errorText)
{
    if (ok) {
        notify(okText);
        emit logged(okText, Log::INFORMATION);
    } else {
        notify(errorText);
        setError(errorText);
    }
    ++progressCount;
    emit progressChanged(progressCount * 100.0 / progressTotal);
    QThread::msleep(stepPauseMs);
}

void Downloader::removeExtraTests()
{
    records::OwnedList<Test> tests;
    if (!Test::selectByLimit(0, 4294967295U, tests.items, SafeSqlDatabase::_main_db))
        return;
    for (const Test* test : qAsConst(tests.items)) {
        bool failed = false;
        // A lookup that failed proves nothing: the test stays.
        if (ObjectLine::exist(test->lineId(), &failed) || failed)
            continue;
        emit logged(tr("Test \"%1\" will be removed, because line doesn't exits")
                            .arg(test->date().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")))
                        + QLatin1Char('.'),
                    Log::WARNING);
        removeTest(test->id());
    }
}

void Downloader::removeTest(quint32 id)
{
    if (!removeTestRows(id, SafeSqlDatabase::_main_db))
        setError(tr("Can't remove the test %1 completely.").arg(id));
}

void Downloader::finish()
{
    removeExtraTests();
    const QString versionLine =
        tr("Configuration version") + colon + (settings ? settings->configurationVersion() : QString());
    const QString dateLine =
        tr("Configuration edit date") + colon + (settings ? settings->configurationDate() : QString());
    notify(tr("Finished"));
    notify(tr("Current state:"));
    notify(QStringLiteral("    ") + versionLine);
    notify(QStringLiteral("    ") + dateLine);
    notify(exchange::closingRule());
    setLock(false);
    emit logged(tr("Finished") + QLatin1Char('.'), Log::INFORMATION);
    emit logged(versionLine + QLatin1Char('.'), Log::INFORMATION);
    emit logged(dateLine + QLatin1Char('.'), Log::INFORMATION);
    emit finished();
}

void Downloader::initialize()
{
    QList<QPair<QString, QString>> state;
    if (settings) {
        state = {
            {tr("Database version"), settings->databaseVersion()},
            {tr("Configuration version"), settings->configurationVersion()},
            {tr("Configuration edit date"), settings->configurationDate()},
            {tr("Saved by"), settings->savedBy()},
            {tr("Base station IP"), settings->basestationIp()},
        };
    }
    for (const QString& line : exchange::stateBlock(tr("Current state:"), state))
        notify(line);
}

void Downloader::setError(const QString& error)
{
    emit errorHappend(error);
}

void Downloader::setLock(bool state)
{
    emit lockChanged(state);
}

void Downloader::notify(const QString& message)
{
    emit notified(message);
}
