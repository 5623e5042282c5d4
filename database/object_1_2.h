#pragma once

#include <QList>
#include <QObject>
#include <QSqlRecord>
#include <QString>

/// A row of objects as the table was at schema 1.2, when the objects still carried the nominal
/// pressures that later moved to their lines. Read only by that schema step.
class Object_1_2 : public QObject
{
    Q_OBJECT
    Q_PROPERTY(quint32 id READ id CONSTANT)
    Q_PROPERTY(quint32 categoryId READ categoryId CONSTANT)
    Q_PROPERTY(float inputPressure READ inputPressure CONSTANT)
    Q_PROPERTY(float inputDeviation READ inputDeviation CONSTANT)
    Q_PROPERTY(float outputPressure READ outputPressure CONSTANT)
    Q_PROPERTY(float outputDeviation READ outputDeviation CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(quint32 label READ label CONSTANT)
    Q_PROPERTY(float latitude READ latitude CONSTANT)
    Q_PROPERTY(float longitude READ longitude CONSTANT)
    Q_PROPERTY(QString address READ address CONSTANT)
    Q_PROPERTY(QString description READ description CONSTANT)
    Q_PROPERTY(qint32 repeatType READ repeatType CONSTANT)
    Q_PROPERTY(quint32 repeatValue READ repeatValue CONSTANT)
public:
    Object_1_2(const QSqlRecord& record, QObject* parent = nullptr);

    quint32 id() const { return m_id; }
    quint32 categoryId() const { return m_categoryId; }
    float inputPressure() const { return m_inputPressure; }
    float inputDeviation() const { return m_inputDeviation; }
    float outputPressure() const { return m_outputPressure; }
    float outputDeviation() const { return m_outputDeviation; }
    const QString& name() const { return m_name; }
    quint32 label() const { return m_label; }
    float latitude() const { return m_latitude; }
    float longitude() const { return m_longitude; }
    const QString& address() const { return m_address; }
    const QString& description() const { return m_description; }
    qint32 repeatType() const { return m_repeatType; }
    quint32 repeatValue() const { return m_repeatValue; }

    /// Rows from..from+count-1 of objects on the main connection, in id order. `failed`
    /// (optional) tells a failed read from the end of the table.
    static QList<Object_1_2*> selectByLimit(quint32 from, quint32 count, QObject* parent = nullptr,
                                            bool* failed = nullptr);

private:
    QString m_name;
    QString m_address;
    QString m_description;
    float m_inputPressure;
    float m_inputDeviation;
    float m_outputPressure;
    float m_outputDeviation;
    float m_latitude;
    float m_longitude;
    quint32 m_id;
    quint32 m_categoryId;
    quint32 m_label;
    quint32 m_repeatValue;
    qint32 m_repeatType;
};
