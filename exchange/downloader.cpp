/*
 * Replaces the configuration in the local database with one read from a base station or an SQLite
 * file. run() picks the way in; either way the opened source goes through downloadFrom, which
 * supplies the target connection, to download, which takes a snapshot of the source, compares
 * database versions and calls replaceConfiguration. That method copies the tables in the order of
 * tableSteps, then the settings, inside one transaction, and collects log lines in m_heldLog and
 * reasons for failure in m_failureLines until the outcome is known. Both ways end in finish(),
 * after success and failure alike, which releases the lock and emits finished().
 */
#include "downloader.h"

#include "exchangelines.h"
#include "tablecopy.h"
#include "database/safesqldatabase.h"
#include "database/setting.h"
#include "database/settings.h"
#include "database/sql.h"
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

#include <QSqlQuery>
#include <QThread>
#include <QUrl>

#include <functional>
#include <memory>

namespace {

const QString colon = QStringLiteral(": ");
// Compared between source and target before anything is written. It is absent from copiedSettings,
// so a download leaves the local version as it is.
const char* const databaseVersionKey = "DATABASE_VERSION";

/// One table of the configuration: how to copy it and the texts of its step.
struct TableStep
{
    // Also names the table for makeTransactional, so a table added to tableSteps is converted
    // without further work.
    const char* table;
    // False stops the whole replacement. `worker` receives the warnings about skipped rows;
    // entries whose copy gives none ignore it.
    std::function<bool(SafeSqlDatabase* source, SafeSqlDatabase* local, Downloader* worker)> copy;
    // Held untranslated, because the array is built before a language need be chosen; tr() looks
    // it up when the step ends. The "Downloader" context in QT_TRANSLATE_NOOP has to match the
    // class whose tr() is used.
    const char* okText;
    const char* errorText;
};

// The order of the copies is the order of the steps on the page. Users, categories, objects,
// lines and steps report the source rows they skip as deleted through the worker.
const TableStep tableSteps[] = {
    {"users",
     [](SafeSqlDatabase* s, SafeSqlDatabase* l, Downloader* w) { return records::copy(User::definition(), s, w, l); },
     QT_TRANSLATE_NOOP("Downloader", "Table of Users is refreshed."),
     QT_TRANSLATE_NOOP("Downloader", "Can't refresh the table of Users.")},
    {"categories",
     [](SafeSqlDatabase* s, SafeSqlDatabase* l, Downloader* w) { return records::copy(Category::definition(), s, w, l); },
     QT_TRANSLATE_NOOP("Downloader", "Table of Categories is refreshed."),
     QT_TRANSLATE_NOOP("Downloader", "Can't refresh the table of Categories.")},
    {"objects",
     [](SafeSqlDatabase* s, SafeSqlDatabase* l, Downloader* w) { return records::copy(Object::definition(), s, w, l); },
     QT_TRANSLATE_NOOP("Downloader", "Table of Objects is refreshed."),
     QT_TRANSLATE_NOOP("Downloader", "Can't refresh the table of Objects.")},
    {"objectlines",
     [](SafeSqlDatabase* s, SafeSqlDatabase* l, Downloader* w) { return records::copy(ObjectLine::definition(), s, w, l); },
     QT_TRANSLATE_NOOP("Downloader", "Table of ObjectLines is refreshed."),
     QT_TRANSLATE_NOOP("Downloader", "Can't refresh the table of ObjectLines.")},
    {"keywords",
     [](SafeSqlDatabase* s, SafeSqlDatabase* l, Downloader*) { return records::copy(Keyword::definition(), s, l); },
     QT_TRANSLATE_NOOP("Downloader", "Table of Keywords is refreshed."),
     QT_TRANSLATE_NOOP("Downloader", "Can't refresh the table of Keywords.")},
    {"lineregulators",
     [](SafeSqlDatabase* s, SafeSqlDatabase* l, Downloader*) { return records::copy(LineRegulator::definition(), s, l); },
     QT_TRANSLATE_NOOP("Downloader", "Table of LineRegulators is refreshed."),
     QT_TRANSLATE_NOOP("Downloader", "Can't refresh the table of LineRegulators.")},
    {"linelockers",
     [](SafeSqlDatabase* s, SafeSqlDatabase* l, Downloader*) { return records::copy(LineLocker::definition(), s, l); },
     QT_TRANSLATE_NOOP("Downloader", "Table of LineLockers is refreshed."),
     QT_TRANSLATE_NOOP("Downloader", "Can't refresh the table of LineLockers.")},
    {"linedumpers",
     [](SafeSqlDatabase* s, SafeSqlDatabase* l, Downloader*) { return records::copy(LineDumper::definition(), s, l); },
     QT_TRANSLATE_NOOP("Downloader", "Table of LineDumpers is refreshed."),
     QT_TRANSLATE_NOOP("Downloader", "Can't refresh the table of LineDumpers.")},
    {"linevalves",
     [](SafeSqlDatabase* s, SafeSqlDatabase* l, Downloader*) { return records::copy(LineValve::definition(), s, l); },
     QT_TRANSLATE_NOOP("Downloader", "Table of LineValves is refreshed."),
     QT_TRANSLATE_NOOP("Downloader", "Can't refresh the table of LineValves.")},
    {"regulators",
     [](SafeSqlDatabase* s, SafeSqlDatabase* l, Downloader*) { return records::copy(Regulator::definition(), s, l); },
     QT_TRANSLATE_NOOP("Downloader", "Table of Regulators is refreshed."),
     QT_TRANSLATE_NOOP("Downloader", "Can't refresh the table of Regulators.")},
    {"lockers",
     [](SafeSqlDatabase* s, SafeSqlDatabase* l, Downloader*) { return records::copy(Locker::definition(), s, l); },
     QT_TRANSLATE_NOOP("Downloader", "Table of Lockers is refreshed."),
     QT_TRANSLATE_NOOP("Downloader", "Can't refresh the table of Lockers.")},
    {"dumpers",
     [](SafeSqlDatabase* s, SafeSqlDatabase* l, Downloader*) { return records::copy(Dumper::definition(), s, l); },
     QT_TRANSLATE_NOOP("Downloader", "Table of Dumpers is refreshed."),
     QT_TRANSLATE_NOOP("Downloader", "Can't refresh the table of Dumpers.")},
    {"templates",
     [](SafeSqlDatabase* s, SafeSqlDatabase* l, Downloader*) { return records::copy(Template::definition(), s, l); },
     QT_TRANSLATE_NOOP("Downloader", "Table of Templates is refreshed."),
     QT_TRANSLATE_NOOP("Downloader", "Can't refresh the table of Templates.")},
    {"devices",
     [](SafeSqlDatabase* s, SafeSqlDatabase* l, Downloader*) { return records::copy(Device::definition(), s, l); },
     QT_TRANSLATE_NOOP("Downloader", "Table of Devices is refreshed."),
     QT_TRANSLATE_NOOP("Downloader", "Can't refresh the table of Devices.")},
    {"checks",
     [](SafeSqlDatabase* s, SafeSqlDatabase* l, Downloader*) { return records::copy(Check::definition(), s, l); },
     QT_TRANSLATE_NOOP("Downloader", "Table of Checks is refreshed."),
     QT_TRANSLATE_NOOP("Downloader", "Can't refresh the table of Checks.")},
    {"answers",
     [](SafeSqlDatabase* s, SafeSqlDatabase* l, Downloader*) { return records::copy(Answer::definition(), s, l); },
     QT_TRANSLATE_NOOP("Downloader", "Table of Answers is refreshed."),
     QT_TRANSLATE_NOOP("Downloader", "Can't refresh the table of Answers.")},
    {"steps",
     [](SafeSqlDatabase* s, SafeSqlDatabase* l, Downloader* w) { return records::copy(Step::definition(), s, l, w); },
     QT_TRANSLATE_NOOP("Downloader", "Table of Steps is refreshed."),
     QT_TRANSLATE_NOOP("Downloader", "Can't refresh the table of Steps.")},
};

// The settings that a configuration brings, in the order they are read and written.
const char* const copiedSettings[] = {"LANGUAGE",      "ORGANIZATION_NAME",  "ASSISTANT_NUMBER",
                                      "CONFIGURATION_VERSION", "CONFIGURATION_DATE", "LAST_MODIFIED_BY"};

/// Brings every local table that the download writes to a transactional engine, so that the
/// download's transaction covers it: a database installed where the server's default engine was
/// MyISAM holds its configuration tables in that engine, which keeps whatever was written to it
/// when the transaction is rolled back.
bool makeTransactional(SafeSqlDatabase* local)
{
    // The settings are written by copySettings and have no entry in tableSteps, so they are added
    // by hand.
    QStringList written{QLatin1String(key::settings)};
    for (const TableStep& step : tableSteps)
        written << QLatin1String(step.table);
    // The names are gathered first and altered afterwards, so no ALTER TABLE runs while the result
    // of the listing is still being read.
    QStringList plain;
    const bool listed = records::run(
        local,
        QStringLiteral("SELECT t.TABLE_NAME FROM information_schema.TABLES t JOIN information_schema.ENGINES e "
                       "ON e.ENGINE = t.ENGINE WHERE t.TABLE_SCHEMA = DATABASE() AND e.TRANSACTIONS <> 'YES';"),
        {}, records::Failures::Reported, [&](QSqlQuery& query) {
            while (query.next())
                plain << query.value(0).toString();
        });
    if (!listed)
        return false;
    // The listing covers the whole schema; tables that the download does not write keep their
    // engine. Letter case is ignored because servers differ in how they store table names.
    for (const QString& table : qAsConst(plain)) {
        if (written.contains(table, Qt::CaseInsensitive)
            && !records::run(local, QStringLiteral("ALTER TABLE %1 ENGINE=InnoDB;").arg(sql::identifier(table)), {},
                             records::Failures::Reported))
            return false;
    }
    return true;
}

} // namespace

// Created without a parent, since a QObject that has one cannot be moved to another thread.
// `settings` may be null: the uses below then fall back to empty values.
Downloader::Downloader(Settings* settings)
    : QObject(nullptr)
    , settings(settings)
{
    // The signals cross from the download thread to the controller, queued.
    qRegisterMetaType<Log::Types>("Log::Types");
}

// To be set before run() starts, which reads it without a lock. It also chooses the wording in
// download when the source holds no configuration.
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
    // Failure is assumed from the start, so every early return below counts as one; only a
    // committed replacement in download clears the flag.
    m_failed = true;
    if (useFile)
        runViaFile(fileName);
    else
        runViaNet();
}

void Downloader::warn(const QString& text)
{
    setLog(text, Log::WARNING);
}

void Downloader::setLog(const QString& message, Log::Types type)
{
    log(message, type);
}

// Lines that depend on the replacement must come through here. A direct emit of logged() skips the
// holding and suits only what stays true after a rollback.
void Downloader::log(const QString& message, Log::Types type)
{
    if (m_holdingLog)
        m_heldLog << qMakePair(message, type);
    else
        emit logged(message, type);
}

// Each way out calls finish(), which undoes the setLock(true) made here; a new early return has to
// do the same, or the page stays locked.
void Downloader::runViaNet()
{
    setLock(true);
    const QString address = settings ? settings->basestationIp() : QString();
    SafeSqlDatabase source(QStringLiteral("source"));
    // Missing settings give an empty address, which openBaseStation refuses, so that case ends
    // with the same message as a server that does not answer.
    if (!exchange::openBaseStation(source, address)) {
        setError(tr("Can not find the base station."));
        finish();
        return;
    }
    const QString line = tr("Download via net is started. Base station IP: ") + address;
    emit logged(line + QLatin1Char('.'), Log::INFORMATION);
    notify(line);
    if (!source.isEncrypted())
        emit logged(tr("The base station is reached without TLS: name its certificate authority in the configuration to encrypt the link."), Log::WARNING);
    downloadFrom(&source);
    source.close();
    finish();
}

// Follows the same pattern as runViaNet: lock first, and finish() on every way out.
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
        // The block ends the life of the source connection before finish() goes on to work with
        // the local database.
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
    const bool opened = own.openLocal();
    // Id 0 is an id like any other: written into an AUTO_INCREMENT column it would otherwise be
    // given the next free number, and a line or user would change its id.
    if (opened)
        records::run(&own, QStringLiteral("SET SESSION sql_mode = CONCAT(@@SESSION.sql_mode, ',NO_AUTO_VALUE_ON_ZERO');"),
                     {}, records::Failures::Reported);
    // The mode set above belongs to this session alone and ends with the connection, so other
    // connections keep their own handling of id 0.
    download(source, opened ? &own : SafeSqlDatabase::_main_db);
    own.close();
}

// The checks run before the first write, so a refusal up to replaceConfiguration has nothing to
// undo. The snapshot lives until this method returns and thus covers the version check and the
// copies alike.
void Downloader::download(SafeSqlDatabase* source, SafeSqlDatabase* local)
{
    // Reset here so that the same object can run several downloads.
    progressCount = 0;
    progressTotal = stepCount;
    const QString lost = tr("The connection to the base station is lost; nothing was changed.");

    // Every read below sees the source as it is now, whatever changes it meanwhile.
    records::SourceSnapshot snapshot(source);
    if (!snapshot.begin()) {
        reportUnchanged(source->linkLost() ? lost : tr("The configuration can't be read; nothing was changed."));
        return;
    }
    const std::unique_ptr<Setting> sourceVersion(
        Setting::selectByName(QLatin1String(databaseVersionKey), source, nullptr));
    const std::unique_ptr<Setting> localVersion(
        Setting::selectByName(QLatin1String(databaseVersionKey), local, nullptr));
    // A missing version means either a broken link or a source that is no configuration;
    // linkLost() tells the two apart and is asked first.
    if (!sourceVersion) {
        // An empty file (a copy that failed), or a source without the settings that make it one.
        if (source->linkLost())
            reportUnchanged(lost);
        else if (useFile)
            reportUnchanged(tr("The file holds no configuration; nothing was changed."));
        else
            reportUnchanged(tr("The base station holds no configuration; nothing was changed."));
        return;
    }
    if (!localVersion) {
        reportUnchanged(tr("The laptop's database has no version; nothing was changed."));
        return;
    }
    // The versions must be equal as text: an older source is refused just like a newer one.
    if (sourceVersion->value() != localVersion->value()) {
        const QString text =
            tr("This version of the file is not supported. Update 'talvomera-kit' to version 1.3.3 or more.");
        // Counts as one finished step, so the progress moves to 100 / 18, about 5.6 percent. On
        // failure finishEntity writes no log line itself, hence the emit that follows.
        finishEntity(false, QString(), text);
        emit logged(text, Log::ERROR);
        return;
    }

    if (replaceConfiguration(source, local)) {
        // The only place that clears the flag; replaceConfiguration returns true only after its
        // commit.
        m_failed = false;
        return;
    }
    // Goes behind the reasons gathered so far. A bad value in users, for instance, yields three
    // log lines: the row, the table that can't be refreshed, and this one.
    m_failureLines << tr("Nothing was changed: the previous configuration is kept.");
    if (source->linkLost()) {
        const QString text = tr("The connection to the base station is lost.");
        notify(text);
        setError(text);
        // Put in front so that the log names the cause before its consequences. last() below still
        // yields the "Nothing was changed" line.
        m_failureLines.prepend(text);
    }
    notify(m_failureLines.last());
    setError(m_failureLines.last());
    // The page and the error band got the earlier lines as they arose; the log gets them only now,
    // after the rollback.
    for (const QString& line : qAsConst(m_failureLines))
        emit logged(line, Log::ERROR);
}

void Downloader::reportUnchanged(const QString& reason)
{
    notify(reason);
    setError(reason);
    emit logged(reason, Log::ERROR);
}

// The work sits in a lambda so that the transaction and the remark sink are gone before the held
// log is dealt with. Any return in it ahead of the commit gives up all that was written.
bool Downloader::replaceConfiguration(SafeSqlDatabase* source, SafeSqlDatabase* local)
{
    m_heldLog.clear();
    m_failureLines.clear();
    m_holdingLog = true;
    const bool done = [&] {
        records::CopyRemarks remarks([this](const records::CopyRemark& r) {
            // Both values go into one arg() call, so a row id that happens to contain %2 is not
            // taken for a placeholder.
            const QString row = tr("Table %1, row %2").arg(r.table, r.row) + colon;
            // Only a cut text lets the copy go on; the other kinds refuse the table, which the
            // second argument of remark() says. A new kind needs its own case, or it passes
            // unreported.
            switch (r.kind) {
            case records::CopyRemark::CutText:
                remark(row + tr("the text of %1 is cut to %2 characters.").arg(r.column).arg(r.width), false);
                break;
            case records::CopyRemark::InvalidValue:
                remark(row + tr("the value of %1 is not valid.").arg(r.column), true);
                break;
            case records::CopyRemark::UnstorableText:
                remark(row + tr("the text of %1 holds characters that the laptop's database can't store.")
                                 .arg(r.column),
                       true);
                break;
            }
        });
        records::SpanningTransaction whole(local);
        // The engines are changed before the transaction begins, because ALTER TABLE commits
        // implicitly on the server and would end it. A converted table therefore stays converted
        // even if the replacement fails later.
        if (!makeTransactional(local) || !whole.begin())
            return false;
        for (const TableStep& step : tableSteps) {
            bool copied = step.copy(source, local, this);
            // Recognises the first entry by its pointer, so users must stay first in tableSteps.
            // The check reads the new rows through the connection that wrote them, before the
            // commit, and spares the other copies when nobody could log in.
            if (copied && step.table == tableSteps[0].table)
                copied = someoneCanLogIn(local);
            finishEntity(copied, tr(step.okText), tr(step.errorText));
            // Whatever the later steps wrote would be rolled back with this one.
            if (!copied)
                return false;
        }
        // The commit belongs to the settings step: a commit that fails is reported as settings
        // that can't be refreshed, and the step never claims success too early.
        const bool settled = copySettings(source, local) && whole.commit();
        finishEntity(settled, tr("Settings is refreshed"), tr("Can't refresh the settings."));
        return settled;
    }();
    m_holdingLog = false;
    // The lines of the steps are true only once the whole replacement is committed.
    if (done) {
        for (const auto& line : qAsConst(m_heldLog))
            emit logged(line.first, line.second);
    }
    m_heldLog.clear();
    return done;
}

bool Downloader::someoneCanLogIn(SafeSqlDatabase* local)
{
    bool found = false;
    // A NULL pass does not satisfy the comparison either, so such a user does not count. One row
    // is enough for the answer.
    const bool ran = records::run(local, QStringLiteral("SELECT 1 FROM users WHERE pass <> '' LIMIT 1;"), {},
                                  records::Failures::Reported, [&](QSqlQuery& query) { found = query.next(); });
    // A query that failed refuses the users as well, but without this remark, since it says
    // nothing about them.
    if (ran && !found)
        remark(tr("The configuration holds no user who can log in."), true);
    return ran && found;
}

void Downloader::remark(const QString& text, bool refusesTable)
{
    notify(text);
    // A refusal is kept for download to log after the rollback. A cut goes to the held log instead
    // and vanishes if the replacement fails, as the cut text was then never stored.
    if (refusesTable) {
        setError(text);
        m_failureLines << text;
    } else {
        log(text, Log::WARNING);
    }
}

// Reads all settings from the source first, then checks and writes them one at a time. Writes made
// before a refusal are undone by the caller's transaction.
bool Downloader::copySettings(SafeSqlDatabase* source, SafeSqlDatabase* local)
{
    QList<QPair<QString, QString>> found;
    for (const char* name : copiedSettings) {
        const std::unique_ptr<Setting> setting(Setting::selectByName(QLatin1String(name), source, nullptr));
        // A setting that the source lacks is no error: the laptop keeps its own value.
        if (!setting)
            continue;
        // A NULL value (LAST_MODIFIED_BY of some sources) is stored as the empty text.
        const QString value = setting->value().isNull() ? QString(QLatin1String("")) : setting->value();
        found << qMakePair(setting->name(), value);
    }
    QHash<QString, records::ColumnRule> rules;
    if (!records::columnRules(local, QLatin1String(key::settings), rules))
        return false;
    // Without a rule for the column this is a default ColumnRule, whose width 0 stands for no
    // limit.
    const records::ColumnRule rule = rules.value(QLatin1String(key::value));
    for (const auto& setting : qAsConst(found)) {
        // Length is no ground for refusal here, since the value is cut below; only what cutting
        // can't mend ends the copy.
        if (!records::acceptable(setting.second, rule)) {
            remark(tr("Setting %1: the value holds characters that the laptop's database can't store.")
                       .arg(setting.first),
                   true);
            return false;
        }
        // A configuration file does not hold its values to the width of the column.
        const QString value = records::fitted(setting.second, rule.width);
        // With a width of 50, say, a value of 60 characters is left with 50, and 50 < 60 raises
        // the remark; the copy goes on.
        if (value.size() < setting.second.size())
            remark(tr("Setting %1: the value is cut to %2 characters.").arg(setting.first).arg(rule.width), false);
        if (!Setting::updateByName(setting.first, value, local))
            return false;
    }
    return true;
}

// Ends a step, good or bad. The success line passes through log() and is held during a
// replacement, while the error line joins m_failureLines.
void Downloader::finishEntity(bool ok, const QString& okText, const QString& errorText)
{
    if (ok) {
        notify(okText);
        log(okText, Log::INFORMATION);
    } else {
        notify(errorText);
        setError(errorText);
        m_failureLines << errorText;
    }
    ++progressCount;
    // 100.0 keeps the division in floating point: step 3 of 18 gives 16.7 where whole numbers
    // would give 16, and step 18 gives exactly 100.
    emit progressChanged(progressCount * 100.0 / progressTotal);
    // Blocks the calling thread, so this must not run in the GUI thread. The pauses after the
    // seventeen tables, 4.25 seconds together, fall inside the open transaction.
    QThread::msleep(stepPauseMs);
}

// Clears away tests whose line is not in the local database, as happens when a new configuration
// no longer has it. Runs after failed downloads too.
void Downloader::removeExtraTests()
{
    records::OwnedList<Test> tests;
    // The limit is the largest 32-bit unsigned number, in effect no limit. If the tests can't be
    // read, none is removed.
    if (!Test::selectByLimit(0, 4294967295U, tests.items, SafeSqlDatabase::_main_db))
        return;
    for (const Test* test : qAsConst(tests.items)) {
        // Has to be fresh for each test, or one failed lookup would spare all the tests after it.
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

// An incomplete removal is only reported; the loop in removeExtraTests goes on with the next test.
void Downloader::removeTest(quint32 id)
{
    if (!removeTestRows(id, SafeSqlDatabase::_main_db))
        setError(tr("Can't remove the test %1 completely.").arg(id));
}

// Says "Finished" whatever the outcome; failed() tells whether the configuration was replaced.
// finished() comes last, after the lock is released and the closing lines are sent.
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

// Without settings the block still appears, with its heading and rules but no entries.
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

// Leaves m_failed alone: a test that can't be removed completely does not turn a successful
// download into a failed one.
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
