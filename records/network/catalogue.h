#pragma once

// The equipment catalogue: regulator, shut-off valve and relief valve models with the tolerances,
// in percent, that the check evaluation applies around the set pressures of a line's equipment.

#include "database/recordtable.h"

#include <QObject>
#include <QSqlQuery>
#include <QString>

/// A regulator model: half-widths of the normal and the dead band around the set output pressure.
class Regulator : public QObject, public records::StatementOperations<Regulator>
{
    Q_OBJECT
    Q_PROPERTY(quint32 id READ id CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(float normalDeviation READ normalDeviation CONSTANT)
    Q_PROPERTY(float deadDeviation READ deadDeviation CONSTANT)
public:
    Regulator(quint32 id, const QString& name, float normalDeviation, float deadDeviation, QObject* parent = nullptr);

    quint32 id() const { return m_id; }
    QString name() const { return m_name; }
    float normalDeviation() const { return m_normalDeviation; }
    float deadDeviation() const { return m_deadDeviation; }

    static Regulator* parse(QSqlQuery query, QObject* parent);

private:
    friend class records::StatementOperations<Regulator>;
    static const records::StatementTable<Regulator>& table();

    quint32 m_id;
    QString m_name;
    float m_normalDeviation;
    float m_deadDeviation;
};

/// A shut-off valve model: tolerances around the lower and the upper set pressure.
class Locker : public QObject, public records::StatementOperations<Locker>
{
    Q_OBJECT
    Q_PROPERTY(quint32 id READ id CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(float loDeviation READ loDeviation CONSTANT)
    Q_PROPERTY(float hiDeviation READ hiDeviation CONSTANT)
public:
    Locker(quint32 id, const QString& name, float loDeviation, float hiDeviation, QObject* parent = nullptr);

    quint32 id() const { return m_id; }
    QString name() const { return m_name; }
    float loDeviation() const { return m_loDeviation; }
    float hiDeviation() const { return m_hiDeviation; }

    static Locker* parse(QSqlQuery query, QObject* parent);

private:
    friend class records::StatementOperations<Locker>;
    static const records::StatementTable<Locker>& table();

    quint32 m_id;
    QString m_name;
    float m_loDeviation;
    float m_hiDeviation;
};

/// A relief valve model: tolerances around the opening pressure (the second in percent of it).
class Dumper : public QObject, public records::StatementOperations<Dumper>
{
    Q_OBJECT
    Q_PROPERTY(quint32 id READ id CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(float openDeviation READ openDeviation CONSTANT)
    Q_PROPERTY(float closeDeviation READ closeDeviation CONSTANT)
public:
    Dumper(quint32 id, const QString& name, float openDeviation, float closeDeviation, QObject* parent = nullptr);

    quint32 id() const { return m_id; }
    QString name() const { return m_name; }
    float openDeviation() const { return m_openDeviation; }
    float closeDeviation() const { return m_closeDeviation; }

    static Dumper* parse(QSqlQuery query, QObject* parent);

private:
    friend class records::StatementOperations<Dumper>;
    static const records::StatementTable<Dumper>& table();

    quint32 m_id;
    QString m_name;
    float m_openDeviation;
    float m_closeDeviation;
};
