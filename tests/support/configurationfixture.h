#pragma once

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

class SafeSqlDatabase;

/// Configuration sources for the download tests and the benchmark: configuration files built by
/// tools/make-tvc-fixtures.py from the application's own layout, the `talvomera_kit` schema of
/// tools/fixtures, and table contents compared as text.
namespace configfixture {

/// The seventeen configuration tables, in the order the download copies them.
const QStringList& tables();

/// Runs the fixture script into `folder` (good.tvc, capitalised.tvc, ...); false with a warning
/// when it fails.
bool makeFiles(const QString& folder);
/// The script's large generated configuration, scaled by `scale`.
bool makeLarge(const QString& path, double scale);

/// Creates the base station's tables on `kit` (its current database).
bool createKitSchema(SafeSqlDatabase* kit);
/// Copies every row of every table of the SQLite file at `path` into the table of the same name
/// in lower case on `target`, values bound; tables that `target` lacks, or that `only` (when not
/// empty) does not name, are left out. With `clear`, the target's tables are emptied first.
bool loadFile(const QString& path, SafeSqlDatabase* target, bool clear, const QStringList& only = {});

/// The rows of `table` ordered by id, each as one text of its values: floats with 6 significant
/// digits, date-times as "yyyy-MM-dd hh:mm:ss", a NULL number as 0. Rows whose id is in
/// `leftOut` are not listed.
QStringList rows(SafeSqlDatabase* db, const QString& table, const QSet<quint32>& leftOut = {});
/// The ids that the `deleteddata` list of `db` names under `table` (exact name).
QSet<quint32> deletedIds(SafeSqlDatabase* db, const QString& table);
/// Every configuration table and the settings of `db`, for comparing before and after.
QMap<QString, QStringList> snapshot(SafeSqlDatabase* db);

} // namespace configfixture
