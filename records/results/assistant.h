/*
 * Declares the pair of ids that ties a user to a test, with static functions to store, load and
 * delete such pairs. An object carries no row id of its own.
 */
#pragma once

#include <QList>
#include <QObject>
#include <QSqlQuery>

class SafeSqlDatabase;

/// A further user present at a test.
class Assistant : public QObject
{
    Q_OBJECT
    Q_PROPERTY(quint32 testId READ testId CONSTANT)
    Q_PROPERTY(quint32 userId READ userId CONSTANT)
public:
    Assistant(quint32 testId, quint32 userId, QObject* parent = nullptr);

    quint32 testId() const { return m_testId; }
    quint32 userId() const { return m_userId; }
    /// Re-keys the object to another test; the stored row is unchanged.
    void changeTestId(quint32 testId) { m_testId = testId; }

    static Assistant* parse(QSqlQuery query, QObject* parent);
    // Writes the test id the object holds at the call, so changeTestId has to come before it.
    static bool insert(Assistant& assistant, SafeSqlDatabase* db);
    static bool insert(QList<Assistant*>& list, SafeSqlDatabase* db);
    static bool selectByTest(quint32 testId, QList<Assistant*>& list, SafeSqlDatabase* db, QObject* parent = nullptr);
    // Removes the rows of every user of the test, not a single pair.
    static bool deleteByTest(quint32 testId, SafeSqlDatabase* db);

private:
    quint32 m_testId;
    quint32 m_userId;
};
