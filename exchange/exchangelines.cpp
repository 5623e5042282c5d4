/*
 * Builds the framed state lines, with stateBlock setting its entries between stateRule and
 * closingRule, and opens the base station's database.
 */
#include "exchangelines.h"

#include "database/safesqldatabase.h"

namespace exchange {

QString stateRule()
{
    return QString(31, QLatin1Char('='));
}

QString closingRule()
{
    return stateRule() + QStringLiteral("\n\n");
}

QStringList stateBlock(const QString& heading, const QList<QPair<QString, QString>>& entries)
{
    QStringList lines{stateRule(), heading};
    for (const auto& entry : entries)
        lines << QStringLiteral("    ") + entry.first + QStringLiteral(": ") + entry.second;
    lines << closingRule();
    return lines;
}

bool openBaseStation(SafeSqlDatabase& db, const QString& address)
{
    // Blanks alone count as empty, and openRemote is then not called.
    return !address.trimmed().isEmpty() && db.openRemote(address);
}

} // namespace exchange
