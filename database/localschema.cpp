/*
 * Builds the SQL text for a new local database from a script in the program's Qt resources,
 * putting the configured digests in place of the seed users' placeholders. The installation takes
 * the text from script(); install() runs it directly.
 */
#include "localschema.h"

#include "config/configuration.h"
#include "sql.h"

#include <QDebug>
#include <QFile>
#include <QRegularExpression>

namespace localschema {

const char* const scriptPath = ":/database/laptop_struct.sql";

namespace {

// Bounds the replacement loop: a placeholder for a fifth user would stay as it is.
const int seedUsers = 4;

bool isDigest(const QString& text)
{
    static const QRegularExpression digest(QStringLiteral("^[0-9a-f]{32}$"));
    return digest.match(text).hasMatch();
}

} // namespace

QString script(SafeSqlDatabase* db)
{
    QFile file(QString::fromLatin1(scriptPath));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QString text = QString::fromUtf8(file.readAll());
    for (int user = 1; user <= seedUsers; ++user) {
        const QString name = QStringLiteral("seed_user%1_digest").arg(user);
        // The script's own value for the digest starts with "!", which no digest does.
        const QString unset = QLatin1Char('!') + name;
        const QString configured = Configuration::value(QStringLiteral("accounts/") + name);
        const bool valid = isDigest(configured);
        if (!valid) {
            qWarning().noquote() << "accounts/" + name
                                        + (configured.isEmpty() ? QStringLiteral(" is not configured")
                                                                : QStringLiteral(" is not an MD5 digest"))
                                        + QStringLiteral(": seed user %1 cannot log in.").arg(user);
        }
        // The search includes the quotes, so the whole literal '!seed_user2_digest' is replaced
        // and sql::literal() supplies the new quoting. Without a valid digest the placeholder text
        // itself is written back.
        text.replace(QLatin1Char('\'') + unset + QLatin1Char('\''), sql::literal(db, valid ? configured : unset));
    }
    return text;
}

bool install(SafeSqlDatabase* db)
{
    return sql::executeText(script(db), db);
}

} // namespace localschema
