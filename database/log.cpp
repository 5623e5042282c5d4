/*
 * Stores activity-log entries in the logs table and reads them back by user, type and period.
 * Writing and reading share one statement table, and parse() turns a result row into a Log. An
 * entry holds only the user's id; the User object is fetched when first asked for.
 */
#include "log.h"

#include "recordtable.h"
#include "safesqldatabase.h"

#include <QCoreApplication>

namespace {

// The values must keep the order of the column names. The date is left out because the database
// fills it in.
const records::StatementTable<Log> table("logs", {QStringLiteral("user"), QStringLiteral("type"), QStringLiteral("text")},
                                         [](Log& log) {
                                             return sql::Row{log.userId(), quint32(log.type()), log.text()};
                                         });

} // namespace

Log::Log(quint32 userId, Types type, const QString& text, const QString& date, QObject* parent)
    : QObject(parent)
    , m_userId(userId)
    , m_type(type)
    , m_text(text)
    , m_date(date)
{
}

User* Log::user()
{
    if (!m_user && m_userId != 0)
        m_user = User::selectById(m_userId, this);
    // Once found, the user is kept, and later calls need no query.
    return m_user;
}

QString Log::typeText(unsigned int type)
{
    switch (type) {
    case WARNING:
        return QCoreApplication::translate("App", "Notice");
    case ERROR:
        return QCoreApplication::translate("App", "Error");
    // A number outside the enum is shown as information rather than refused.
    default:
        return QCoreApplication::translate("App", "Information");
    }
}

bool Log::insert(const Log& log, SafeSqlDatabase* db)
{
    // The column default stamps the date. A text wider than the column is cut so the row is kept.
    return table.execute(QStringLiteral("INSERT INTO logs(user, type, text) VALUES (:user, :type, :text);"),
                         {{QStringLiteral(":user"), log.m_userId},
                          {QStringLiteral(":type"), quint32(log.m_type)},
                          {QStringLiteral(":text"), log.m_text.left(textWidth)}},
                         db);
}

bool Log::selectByUserTypeDate(quint32 user, unsigned int type, const QDateTime& from, const QDateTime& to,
                               QList<Log*>& list, SafeSqlDatabase* db, QObject* parent)
{
    QString text = QStringLiteral("SELECT * FROM logs WHERE ");
    // The period is always bound; user and type are bound only where their placeholder enters the
    // text, so the binds match the statement.
    QVariantMap binds{{QStringLiteral(":from"), from}, {QStringLiteral(":to"), to}};
    if (user != 0) {
        text += QStringLiteral("user=:user AND ");
        binds.insert(QStringLiteral(":user"), user);
    } else {
        text += QStringLiteral("user>=0 AND ");
    }
    // The type is unsigned, so this covers 0 to 2. User 7 with type 3 gives "user=:user AND
    // type>=0 AND date>=:from AND date<=:to;".
    if (type <= ERROR) {
        text += QStringLiteral("type=:type AND ");
        binds.insert(QStringLiteral(":type"), type);
    } else {
        text += QStringLiteral("type>=0 AND ");
    }
    text += QStringLiteral("date>=:from AND date<=:to;");
    return table.selectList(text, binds, list, db, parent);
}

Log* Log::parse(QSqlQuery query, SafeSqlDatabase* db, QObject* parent)
{
    // The date becomes text with the day first, so sorting entries by it does not give time order.
    Log* log = new Log(query.value(QStringLiteral("user")).toUInt(), Types(query.value(QStringLiteral("type")).toUInt()),
                       query.value(QStringLiteral("text")).toString(),
                       query.value(QStringLiteral("date")).toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")),
                       parent);
    log->m_connection = db;
    return log;
}
