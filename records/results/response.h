#pragma once

#include "records/algorithm/answer.h"

#include <QList>
#include <QObject>
#include <QSqlQuery>

class SafeSqlDatabase;

/// The answer the user chose for a question check of a test.
class Response : public QObject
{
    Q_OBJECT
    Q_PROPERTY(quint32 testId READ testId CONSTANT)
    Q_PROPERTY(quint32 checkId READ checkId CONSTANT)
    Q_PROPERTY(quint32 answerId READ answerId CONSTANT)
    Q_PROPERTY(Answer* answer READ answer CONSTANT)
public:
    Response(quint32 testId, quint32 checkId, quint32 answerId, QObject* parent = nullptr);

    quint32 testId() const { return m_testId; }
    quint32 checkId() const { return m_checkId; }
    quint32 answerId() const { return m_answerId; }
    /// Re-keys the object to another test; the stored row is unchanged.
    void changeTestId(quint32 testId) { m_testId = testId; }
    /// The answer of answerId, loaded from the connection the response was read from on first
    /// request; null for a response built in memory or an answer that does not exist (then asked again).
    Answer* answer();

    static Response* parse(QSqlQuery query, SafeSqlDatabase* db, QObject* parent);
    static bool insert(Response& response, SafeSqlDatabase* db);
    /// As `insert`, for a response that may be stored already (an insert whose answer was lost):
    /// true without a statement when a row of its test, check and answer exists.
    static bool insertMissing(Response& response, SafeSqlDatabase* db);
    static bool insert(QList<Response*>& list, SafeSqlDatabase* db);
    static bool selectByTest(quint32 testId, QList<Response*>& list, SafeSqlDatabase* db, QObject* parent = nullptr);
    /// The first response stored for a check of a test, or null.
    static Response* selectByTestCheck(quint32 testId, quint32 checkId, SafeSqlDatabase* db, QObject* parent = nullptr);
    static bool deleteByTest(quint32 testId, SafeSqlDatabase* db);
    static bool deleteByTestAndCheckUp(quint32 testId, quint32 checkId, SafeSqlDatabase* db);

private:
    quint32 m_testId;
    quint32 m_checkId;
    quint32 m_answerId;
    Answer* m_answer = nullptr;
    SafeSqlDatabase* m_connection = nullptr;
};
