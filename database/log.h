#pragma once

#include "database/user.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSqlQuery>
#include <QString>

class SafeSqlDatabase;

/// One activity-log entry: who was logged in, its type, its text and when it was written.
class Log : public QObject
{
    Q_OBJECT
    Q_PROPERTY(quint32 userId READ userId CONSTANT)
    Q_PROPERTY(User* user READ user CONSTANT)
    Q_PROPERTY(Types type READ type CONSTANT)
    Q_PROPERTY(QString text READ text CONSTANT)
    Q_PROPERTY(QString date READ date CONSTANT)
public:
    enum Types { INFORMATION = 0, WARNING = 1, ERROR = 2 };
    Q_ENUM(Types)

    /// Longest text the log column holds; longer texts are cut before insert.
    static constexpr int textWidth = 256;

    Log(quint32 userId, Types type, const QString& text, const QString& date = QString(), QObject* parent = nullptr);

    quint32 userId() const { return m_userId; }
    /// The user of userId, loaded from the main connection on first request; null for user 0
    /// or a user that does not exist (then asked again next time).
    User* user();
    Types type() const { return m_type; }
    QString text() const { return m_text; }
    QString date() const { return m_date; }

    /// The type as the log export writes it (translated in the context "App").
    static QString typeText(unsigned int type);

    static bool insert(const Log& log, SafeSqlDatabase* db);
    /// The entries of `user` (0: everyone) and `type` (INFORMATION, WARNING or ERROR; any other
    /// value: every type) stamped from `from` to `to`, both included.
    static bool selectByUserTypeDate(quint32 user, unsigned int type, const QDateTime& from, const QDateTime& to,
                                     QList<Log*>& list, SafeSqlDatabase* db, QObject* parent = nullptr);
    static Log* parse(QSqlQuery query, SafeSqlDatabase* db, QObject* parent);

private:
    quint32 m_userId;
    Types m_type;
    QString m_text;
    QString m_date;
    User* m_user = nullptr;
    SafeSqlDatabase* m_connection = nullptr;
};
