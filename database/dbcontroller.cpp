/*
 * Prepares the local database at start-up, with viewDatabase() driving the sequence: open or
 * install, check rights, fix table names, recreate the service account if asked, then migrate.
 * Most of the work uses the shared connection SafeSqlDatabase::_main_db; the rights repair opens a
 * root connection of its own. Each migration step takes the version reached so far and returns its
 * target or the version unchanged. A failed step therefore ends the chain, because no later step
 * starts from that version.
 */
#include "dbcontroller.h"

#include "config/configuration.h"
#include "localschema.h"
#include "safesqldatabase.h"
#include "schemaupgrade.h"
#include "setting.h"
#include "sql.h"
#include "user.h"

#include <QDebug>
#include <QRegularExpression>

#include <memory>

namespace {

// Used for both the deletion and the insertion, so that the reset replaces one and the same
// account.
const char* const restorerLogin = "restorer";

/// One migration step: runs `work` only when the schema is at `source`.
template <typename Work>
Version step(const Version& current, const char* source, const char* target, Work work)
{
    // A schema at "1.2" passes through the first two steps untouched, then the third runs. When
    // the work fails, the old version is returned and the following steps do not match it.
    if (current != Version(QLatin1String(source)))
        return current;
    return work() ? Version(QLatin1String(target)) : current;
}

} // namespace

DbController::DbController(bool resetRestorerPassword, QObject* parent)
    : QObject(parent)
    , m_resetRestorerPassword(resetRestorerPassword)
{
}

bool DbController::isRootRights()
{
    // The configuration applies the same test before it reads the administrator file, so the two
    // must change together.
    return qEnvironmentVariable("USER") == QLatin1String("root");
}

bool DbController::viewDatabase()
{
    SafeSqlDatabase* db = SafeSqlDatabase::_main_db;
    if (!db->isOpen())
        db->openLocal();
    bool result = db->isOpen();
    if (!result) {
        result = isRootRights();
        if (result) {
            // Opening as root only finds out whether the database exists. Installation needs both
            // the "missing" error and a second root open that succeeds.
            if (db->openLocalRoot(false))
                db->close(); // the database exists
            else if (isMissingDatabase(db->lastOpenError()) && db->openLocalRoot(true))
                installDatabase();
        }
        // Reached after a root session was closed, after an installation, or without root rights;
        // the rest of the sequence needs the ordinary account's connection.
        if (!db->openLocal())
            return false;
    }
    // Comes before the renames and the migration, which depend on these rights.
    if (!checkAndFixUserRights())
        return false;
    // The names in key:: are lower case, so the tables are renamed before the version is read from
    // settings.
    fixTableNames();
    if (m_resetRestorerPassword)
        m_restorerResetFailed = !resetRestorerUser();

    const Version read = getCurrentVersion();
    Version reached = checkAndUpdateToVersion_1_1(read);
    reached = checkAndUpdateToVersion_1_2(reached);
    reached = checkAndUpdateToVersion_1_3(reached);
    reached = checkAndUpdateToVersion_1_4(reached);
    reached = checkAndUpdateToVersion_1_5(reached);
    reached = checkAndUpdateToVersion_1_6(reached);
    // Written once, after all steps. If a schema at 1.3 reaches 1.4 and the next step fails, 1.4
    // is stored and the next start resumes there. A process that ends before this write leaves the
    // old version, so its finished steps run again.
    if (reached != read)
        setCurrentVersion(reached);
    // Samples count the points their check lost; an older table gains the column whatever its version.
    if (!schemaupgrade::samplesLostColumn())
        qWarning() << "The samples table has no column of lost points.";
    return result;
}

void DbController::installDatabase()
{
    // Runs on the main connection, open as the administrator on the system database. Failures show
    // at the next open or at the rights check.
    SafeSqlDatabase* db = SafeSqlDatabase::_main_db;
    // The schema comes first, then the account that is to work on it. The open connection is
    // passed to script() because its driver quotes the digests.
    sql::createDBFromScript(QLatin1String(key::talvomera_laptop), localschema::script(db));
    sql::createUser(QLatin1String(key::db_user), key::db_password(), QLatin1String(key::talvomera_laptop),
                    QLatin1String(key::localhost));
    // Ends the administrator's session, so that viewDatabase() can open the connection as the
    // ordinary account.
    db->close();
    qInfo() << "Database is installed.";
}

bool DbController::checkAndFixUserRights()
{
    if (sql::checkAllRights(QLatin1String(key::db_user), QLatin1String(key::localhost)))
        return true;
    if (!isRootRights())
        return false;
    // A connection under its own name leaves the main one open during the repair; the unique_ptr
    // destroys it on every return.
    auto root = std::make_unique<SafeSqlDatabase>(QStringLiteral("root-local"));
    if (!root->openLocalRoot(true))
        return false;
    if (!sql::setAllRights(QLatin1String(key::db_user), QLatin1String(key::talvomera_laptop),
                           QLatin1String(key::localhost), root.get())) {
        root->close();
        return false;
    }
    // A session keeps the database rights it had when it connected: without a new session the
    // migration that follows would still be refused.
    SafeSqlDatabase* db = SafeSqlDatabase::_main_db;
    db->close();
    // Success means that the new session opened; the rights are not checked a second time.
    return db->openLocal();
}

bool DbController::isMissingDatabase(const QSqlError& openError)
{
    // Only "Unknown database" (ER_BAD_DB_ERROR) says so. Anything else (too many connections, a
    // server that is starting, refused passwords) leaves the database and its tests alone.
    return openError.nativeErrorCode() == QLatin1String("1049");
}

bool DbController::fixTableNames()
{
    QList<QPair<QString, QString>> renames;
    const QStringList tables = sql::tables();
    for (const QString& table : tables) {
        // Only the first letter decides, but the whole name is lowered: "DeletedData" becomes
        // "deleteddata", while "deletedData" is left alone.
        if (!table.isEmpty() && table.at(0).isUpper())
            renames << qMakePair(table, table.toLower());
    }
    // Nothing to rename counts as success.
    if (renames.isEmpty())
        return true;
    return sql::renameTables(renames);
}

QString DbController::restorerDigest()
{
    static const QRegularExpression digest(QStringLiteral("^[0-9a-f]{32}$"));
    // The first well-formed digest wins, so a malformed restorer_digest falls through to the seed
    // user's. Upper-case hexadecimal is refused.
    for (const char* key : {"accounts/restorer_digest", "accounts/seed_user4_digest"}) {
        const QString value = Configuration::value(QLatin1String(key));
        if (digest.match(value).hasMatch())
            return value;
    }
    qWarning("accounts/restorer_digest is not configured: the restorer cannot log in.");
    // The "!" is no hexadecimal digit, so this text cannot equal a digest.
    return QStringLiteral("!restorer_digest");
}

bool DbController::resetRestorerUser()
{
    // The old row goes first, so the account is made anew with the digest now configured. The
    // return value speaks for the insertion alone.
    User::deleteByLogin(QLatin1String(restorerLogin));
    User restorer(0, User::RESTORERS, false, QLatin1String(restorerLogin), restorerDigest(), QString(),
                  QStringLiteral("Фиксированный пользователь обслуживающий комплекс TALVO-mera."));
    const bool inserted = User::insert(restorer);
    if (!inserted)
        qWarning() << "Restorer user creation is failed. Notify a developers.";
    return inserted;
}

Version DbController::getCurrentVersion()
{
    const QSqlRecord row = sql::selectFirst(QLatin1String(key::settings),
                                            {QLatin1String(key::name), QLatin1String(key::sett_database_version)});
    // "0.0" is the source of no step, so without a version row no migration runs.
    return Version(row.isEmpty() ? QStringLiteral("0.0") : row.value(QLatin1String(key::value)).toString());
}

bool DbController::setCurrentVersion(const Version& version)
{
    // The first pair picks the settings row by its name, the second carries the new value.
    return sql::update(QLatin1String(key::settings),
                       {QLatin1String(key::name), QLatin1String(key::sett_database_version)},
                       {{QLatin1String(key::value), version.toString()}});
}

Version DbController::checkAndUpdateToVersion_1_1(const Version& current)
{
    return step(current, "1.0", "1.1", [] {
        // Read before the engine changes and then raised by 1000: a next id of 57 becomes 1057. If
        // the engine change fails, the counter is not touched.
        const unsigned int next = sql::autoIncrement(QLatin1String(key::talvomera_laptop), QLatin1String(key::tests));
        return sql::setEngine(QLatin1String(key::tests), QStringLiteral("MyISAM"))
            && sql::setAutoIncrement(QLatin1String(key::tests), next + 1000);
    });
}

Version DbController::checkAndUpdateToVersion_1_2(const Version& current)
{
    return step(current, "1.1", "1.2", [] { return schemaupgrade::objectsToVersion_1_2(); });
}

Version DbController::checkAndUpdateToVersion_1_3(const Version& current)
{
    // The lines take over the objects' pressures before the objects drop those columns.
    return step(current, "1.2", "1.3",
                [] { return schemaupgrade::objectLinesToVersion_1_3() && schemaupgrade::objectsToVersion_1_3(); });
}

Version DbController::checkAndUpdateToVersion_1_4(const Version& current)
{
    return step(current, "1.3", "1.4", [] { return schemaupgrade::objectsToVersion_1_4(); });
}

Version DbController::checkAndUpdateToVersion_1_5(const Version& current)
{
    return step(current, "1.4", "1.5", [] {
        if (!schemaupgrade::testsToVersion_1_5())
            return false;
        // Decides only about the debug message; the step counts as done once the tests table is
        // converted.
        if (Setting::updateToVersion_1_5())
            qDebug() << "Row added";
        return true;
    });
}

Version DbController::checkAndUpdateToVersion_1_6(const Version& current)
{
    // No schema work belongs to this step; it only moves the version number on.
    return step(current, "1.5", "1.6", [] { return true; });
}
