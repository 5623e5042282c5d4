#pragma once

#include "records/algorithm/check.h"

#include <QList>
#include <QObject>
#include <QSqlQuery>
#include <QString>

namespace records {
template <class R>
class StatementTable;
}
class SafeSqlDatabase;

/// One step of a template: the instruction shown for a time, the check it runs (none when
/// checkId is 0) and what happens when the time is up.
class Step : public QObject
{
    Q_OBJECT
    Q_PROPERTY(quint32 id READ id CONSTANT)
    Q_PROPERTY(quint32 templateId READ templateId CONSTANT)
    Q_PROPERTY(quint32 checkId READ checkId CONSTANT)
    Q_PROPERTY(quint32 orderIndex READ orderIndex CONSTANT)
    Q_PROPERTY(float timeout READ timeout CONSTANT)
    Q_PROPERTY(Confirms confirm READ confirm CONSTANT)
    Q_PROPERTY(QString message READ message CONSTANT)
    Q_PROPERTY(Check* check READ check CONSTANT)
public:
    /// When the time is up: AUTO goes on, CONFIRM waits for Next. Any 32-bit number is a value of
    /// this type; every number but CONFIRM acts as AUTO.
    enum Confirms : quint32 { AUTO = 0, CONFIRM = 1 };
    Q_ENUM(Confirms)

    Step(quint32 id, quint32 templateId, quint32 checkId, quint32 orderIndex, float timeout, Confirms confirm,
         const QString& message, QObject* parent = nullptr);

    quint32 id() const { return m_id; }
    quint32 templateId() const { return m_templateId; }
    quint32 checkId() const { return m_checkId; }
    quint32 orderIndex() const { return m_orderIndex; }
    /// Seconds, as stored.
    float timeout() const { return m_timeout; }
    /// The timeout in whole milliseconds for a timer: truncated, 0 for a negative or undefined
    /// timeout, at most the largest int.
    int timeoutMilliseconds() const;
    Confirms confirm() const { return m_confirm; }
    QString message() const { return m_message; }
    /// The check of checkId, loaded from the connection the step was read from on first request;
    /// null for a step built in memory or a check that does not exist (then asked again).
    Check* check();

    static Step* parse(QSqlQuery query, SafeSqlDatabase* db, QObject* parent);
    /// The template's steps in ascending order index; steps of the same index in id order.
    static bool selectByTemplate(quint32 templateId, QList<Step*>& list, SafeSqlDatabase* db, QObject* parent = nullptr);
    static unsigned int selectCount(SafeSqlDatabase* db);
    static bool truncate(SafeSqlDatabase* db);
    static bool selectByLimit(quint32 from, quint32 count, QList<Step*>& list, SafeSqlDatabase* db,
                              QObject* parent = nullptr);
    static bool insert(QList<Step*>& list, SafeSqlDatabase* db);
    /// The table: name, columns, values, page size and skip warning, for the download's copy.
    static const records::StatementTable<Step>& definition();

private:
    quint32 m_id;
    quint32 m_templateId;
    quint32 m_checkId;
    quint32 m_orderIndex;
    float m_timeout;
    Confirms m_confirm;
    QString m_message;
    Check* m_check = nullptr;
    SafeSqlDatabase* m_connection = nullptr;
};
