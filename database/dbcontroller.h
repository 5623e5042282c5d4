#pragma once

#include "app/version.h"

#include <QObject>

class CommandParser;

/// The start-up database sequence: opens the local database, installs it when it is missing and
/// the program runs as root, repairs the account's rights and the table names, recreates the
/// service account on request, and brings an older schema up to the current version.
class DbController : public QObject
{
    Q_OBJECT
public:
    explicit DbController(CommandParser* parser, QObject* parent = nullptr);

    bool viewDatabase();
    static bool isRootRights();

    bool checkAndFixUserRights();
    bool fixTableNames();
    bool resetRestorerUser();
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

    CommandParser* m_parser;
};
