#pragma once

#include <QList>
#include <QObject>
#include <QSqlQuery>

class SafeSqlDatabase;

/// One measured point of a check within a test: the pressure of the check's sensor (kPa) at the
/// kit's time (s).
class Data : public QObject
{
    Q_OBJECT
    Q_PROPERTY(quint32 testId READ testId CONSTANT)
    Q_PROPERTY(quint32 checkId READ checkId CONSTANT)
    Q_PROPERTY(float value READ value CONSTANT)
    Q_PROPERTY(float time READ time CONSTANT)
public:
    Data(quint32 testId, quint32 checkId, float value, float time, QObject* parent = nullptr);

    quint32 testId() const { return m_testId; }
    quint32 checkId() const { return m_checkId; }
    float value() const { return m_value; }
    float time() const { return m_time; }
    /// Re-keys the object to another test; the stored rows are unchanged.
    void changeTestId(quint32 testId) { m_testId = testId; }

    static Data* parse(QSqlQuery query, QObject* parent);
    /// Stores the points in list order, values and times with 6 significant digits.
    static bool insert(QList<Data*>& list, SafeSqlDatabase* db);
    /// The points of one check of a test, in the order they were inserted.
    static bool selectByTestCheck(quint32 testId, quint32 checkId, QList<Data*>& list, SafeSqlDatabase* db,
                                  QObject* parent = nullptr);
    static bool deleteByTest(quint32 testId, SafeSqlDatabase* db);
    static bool deleteByTestAndCheckup(quint32 testId, quint32 checkId, SafeSqlDatabase* db);

private:
    quint32 m_testId;
    quint32 m_checkId;
    float m_value;
    float m_time;
};
