#pragma once

#include "version.h"

#include <QObject>

class QSqlError;

/// The start-up database sequence: opens the local database, installs it when it is missing and
/// the program runs as root, repairs the account's rights and the table names, recreates the
/// service account on request, and brings an older schema up to the current version.
class DbController : public QObject
{
    Q_OBJECT
public:
    /// `resetRestorerPassword`: viewDatabase recreates the service account as well.
    explicit DbController(bool resetRestorerPassword = false, QObject* parent = nullptr);

    bool viewDatabase();
    static bool isRootRights();

    /// Repairs the account's rights as root when they are missing, then opens the main connection
    /// anew so that the repaired rights apply to it.
    bool checkAndFixUserRights();
    /// Whether a failed open of the local database says that the database does not exist: the only
    /// case in which the installation creates it anew.
    static bool isMissingDatabase(const QSqlError& openError);
    bool fixTableNames();
    bool resetRestorerUser();
    /// Whether viewDatabase was asked to recreate the service account and could not.
    bool restorerResetFailed() const { return m_restorerResetFailed; }
    Version getCurrentVersion();
    bool setCurrentVersion(const Version& version);

    Version checkAndUpdateToVersion_1_1(const Version& current);
    Version checkAndUpdateToVersion_1_2(const Version& current);
    Version checkAndUpdateToVersion_1_3(const Version& current);
    Version checkAndUpdateToVersion_1_4(const Version& current);
    Version checkAndUpdateToVersion_1_5(const Version& current);
    Version checkAndUpdateToVersion_1_6(const Version& current);

    /// The restorer's password digest: "accounts/restorer_digest", or the seed restorer's digest
    /// when that is not set; a value no MD5 digest equals when neither is a digest.
    static QString restorerDigest();

private:
    void installDatabase();

    bool m_resetRestorerPassword;
    bool m_restorerResetFailed = false;
};
