#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class SafeSqlDatabase;

/// What the download and the upload share: the frame of their state lines on the exchange pages
/// and the opening of the base station's database.
namespace exchange {

/// 31 "=" characters: the rule that opens a state block.
QString stateRule();
/// The rule followed by two line feeds: the end of a state block and of every run.
QString closingRule();
/// The lines of a state block: the rule, `heading`, then four spaces + label + ": " + value for
/// each entry, then the closing rule.
QStringList stateBlock(const QString& heading, const QList<QPair<QString, QString>>& entries);
/// Opens `talvomera_kit` at `address` on `db`. An empty address would reach the server on this
/// machine instead of the base station, so it fails at once.
bool openBaseStation(SafeSqlDatabase& db, const QString& address);

} // namespace exchange
