#pragma once

#include "records/network/objectline.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSqlQuery>
#include <QString>

class SafeSqlDatabase;

/// One diagnostic run of a line by a user: when it began and when it ended. Its assistants,
/// samples, data points and responses refer to it by id.
class Test : public QObject
{
    Q_OBJECT
    Q_PROPERTY(quint32 id READ id CONSTANT)
    Q_PROPERTY(quint32 lineId READ lineId CONSTANT)
    Q_PROPERTY(quint32 userId READ userId CONSTANT)
    Q_PROPERTY(QDateTime date READ date CONSTANT)
    Q_PROPERTY(QDateTime hdate READ hdate CONSTANT)
    Q_PROPERTY(ObjectLine* line READ line CONSTANT)
    Q_PROPERTY(QString fullName READ fullName CONSTANT)
    /// Whether every sample passes; computed anew at every read.
    Q_PROPERTY(bool ok READ ok CONSTANT)
public:
    Test(quint32 id, quint32 lineId, quint32 userId, const QDateTime& date, const QDateTime& hdate,
         QObject* parent = nullptr);

    quint32 id() const { return m_id; }
    quint32 lineId() const { return m_lineId; }
    quint32 userId() const { return m_userId; }
    /// Set by the database when the row is inserted.
    QDateTime date() const { return m_date; }
    /// The end of the run; invalid while it has none.
    QDateTime hdate() const { return m_hdate; }
    /// Sets the end time in the object; `update` stores it.
    void settodate(const QDateTime& hdate) { m_hdate = hdate; }
    /// The tested line, loaded from the main connection on first request as a child of the test,
    /// also for a test built in memory; null (and asked again next time) when it does not exist.
    ObjectLine* line();
    /// "category > object > line", each missing part "[undefined]".
    QString fullName();
    /// Whether every sample of the test passes, asked in order until one fails, and every check
    /// that left points or a response has its sample. False when the samples cannot be read (also
    /// for a test built in memory): a verdict that cannot be read is never a pass.
    bool ok();

    static Test* parse(QSqlQuery query, SafeSqlDatabase* db, QObject* parent);
    static Test* selectById(quint32 id, SafeSqlDatabase* db, QObject* parent = nullptr);
    static unsigned int selectCount(SafeSqlDatabase* db);
    /// Every test, newest first.
    static bool selectAll(QList<Test*>& list, SafeSqlDatabase* db, QObject* parent = nullptr);
    /// The tests of every line of an object, newest first.
    static bool selectByObject(quint32 objectId, QList<Test*>& list, SafeSqlDatabase* db, QObject* parent = nullptr);
    static bool selectByLimit(quint32 from, quint32 count, QList<Test*>& list, SafeSqlDatabase* db,
                              QObject* parent = nullptr);
    /// Stores a new test of the test's line and user: the new id, 0 on failure.
    static quint32 insert(Test& test, SafeSqlDatabase* db);
    /// Writes the test's end time (NULL when it has none); false when it was not written.
    static bool update(Test& test, SafeSqlDatabase* db);
    static bool deleteById(quint32 id, SafeSqlDatabase* db);
    /// Gives an older tests table its end-time column.
    static bool updateToVersion_1_5();

private:
    quint32 m_id;
    quint32 m_lineId;
    quint32 m_userId;
    QDateTime m_date;
    QDateTime m_hdate;
    ObjectLine* m_line = nullptr;
    SafeSqlDatabase* m_connection = nullptr;
};
