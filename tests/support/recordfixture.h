#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class SafeSqlDatabase;

/// Tables and sources for the record tests: the local tables as the installed schema defines
/// them, configuration sources as a `talvomera_kit` database on the private server (reached over
/// TCP like a base station) or as a real SQLite file.
namespace fixture {

/// Local tables (MariaDB), as installed.
extern const char* const localUsers;
extern const char* const localLogs;
/// Source tables that both MariaDB and SQLite accept.
extern const char* const sourceUsers;
extern const char* const sourceDeletedData;

/// Runs each statement on `db` under its lock; false at the first failure (with a warning).
bool exec(SafeSqlDatabase* db, const QStringList& statements);
/// A fresh `talvomera_laptop` with the main connection on it, holding `tables`.
bool localDatabase(const QStringList& tables);
/// A fresh `talvomera_laptop` with the main connection on it, holding every local table as the
/// schema script installs them (the script is read once per test program).
bool installedLocalDatabase();
/// A fresh `talvomera_kit` holding `tables`, with `source` opened on it at 127.0.0.1.
bool kitSource(SafeSqlDatabase& source, const QStringList& tables);
/// A new SQLite file at `path` holding `tables`, opened as `source`.
bool fileSource(SafeSqlDatabase& source, const QString& path, const QStringList& tables);

/// Writes `rows` into `table` with every value bound, in one transaction.
bool fill(SafeSqlDatabase* db, const QString& table, const QStringList& columns, const QList<QVariantList>& rows);
/// The column `column` of every row of `table`, ordered by `order`.
QVariantList column(SafeSqlDatabase* db, const QString& table, const QString& column,
                    const QString& order = QStringLiteral("id"));
/// The ids of `table`, ascending.
QList<unsigned int> ids(SafeSqlDatabase* db, const QString& table);
/// first, first + 1, ..., last.
QList<unsigned int> sequence(unsigned int first, unsigned int last);

/// The server's session id of a MariaDB connection, for killing it from the administrator.
qint64 sessionId(SafeSqlDatabase* db);

} // namespace fixture
