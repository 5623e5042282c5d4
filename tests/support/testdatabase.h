#pragma once

#include <QSqlDatabase>
#include <QMap>
#include <QString>
#include <QVariant>

/// Access to the private test server (tools/test-server.sh) for the database tests: an
/// administrator connection of the tests' own, and fresh local and base-station databases.
namespace testdb {

/// Root on the private server's socket, connection "test-admin"; opened on first use.
QSqlDatabase admin();
bool adminExec(const QString& text);
/// First column of the first row, invalid when the statement fails or returns nothing.
QVariant adminValue(const QString& text);

/// Drops and creates `name` (utf8), makes sure the application account exists with all rights
/// on it, and returns whether that worked.
bool recreateDatabase(const QString& name);

/// A fresh, empty `talvomera_laptop` with the main connection opened on it.
bool freshLocalDatabase();
/// A fresh `talvomera_laptop` with the application's schema and seed rows installed, the main
/// connection opened on it.
bool freshInstalledDatabase();
/// A fresh, empty `talvomera_kit`.
bool freshKitDatabase();

/// The administrator password that opens the private server.
QString rootPassword();

/// Writes a copy of the generated configuration whose [administrator] group holds `administrator`
/// instead, points TALVOMERA_LAPTOP_CONFIG at it and reloads; returns its path.
QString useConfiguration(const QString& name, const QString& administrator);
/// Writes a copy of the generated configuration whose update server is `host` (none when empty),
/// points TALVOMERA_LAPTOP_CONFIG at it and reloads; returns its path.
QString useUpdateHost(const QString& name, const QString& host);
/// As useConfiguration, written to `path`; with `socket`, the local server is reached there instead.
QString useConfigurationAt(const QString& path, const QString& administrator, const QString& socket = QString());
/// Writes the generated configuration followed by `groups` (whose values replace earlier ones of
/// the same group and key) to `path`, points TALVOMERA_LAPTOP_CONFIG at it and reloads.
QString useConfigurationWith(const QString& path, const QString& groups);
/// Writes a copy of the generated configuration in which the [database] group holds `values`
/// (replacing the keys it had), points TALVOMERA_LAPTOP_CONFIG at it and reloads; returns its path.
QString useDatabaseValues(const QString& name, const QMap<QString, QString>& values);
/// Points TALVOMERA_LAPTOP_CONFIG back at the generated file and reloads.
void restoreConfiguration();

} // namespace testdb
