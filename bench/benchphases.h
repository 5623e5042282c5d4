#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

/// What the benchmarks share: each phase runs in a process of its own and reports "key=value"
/// lines; the administrator's client options go through a file only the user can read.
namespace bench {

/// The resident peak in KiB of this process (RUSAGE_SELF) or of its largest child (RUSAGE_CHILDREN).
long peakKilobytes(int who);
/// Runs this program with `arguments` and returns its key=value lines, with "exit" its exit code.
QMap<QString, QString> runPhase(const QStringList& arguments);
/// An option file of mode 0600 in `dir` with the private server's administrator account and
/// socket, for the mariadb client programs; empty when it could not be written.
QString writeClientOptions(const QString& dir);

/// Keeps in `best` the faster of itself and `round` (by "seconds"); a failed round replaces a
/// successful one and stays, so that the table shows the failure.
void keepFastest(QMap<QString, QString>& best, const QMap<QString, QString>& round);

/// The head of a result table whose first column is `first`.
QString tableHeader(const QString& first);
/// One line of the table for a phase's values (rows, seconds, peak_kb, exit, errors), with its
/// ratio to `baseSeconds`; a failed phase gets a second line with its errors.
QString tableRow(const QString& name, const QMap<QString, QString>& values, double baseSeconds);

} // namespace bench
