#pragma once

#include <QList>
#include <QObject>
#include <QSqlQuery>
#include <QString>

namespace records {
template <class R>
class StatementTable;
}

class SafeSqlDatabase;

/// An equipment slot of a template. Lines bind it to their real equipment by its id; its type
/// says what kind of equipment it is.
class Device : public QObject
{
    Q_OBJECT
    Q_PROPERTY(quint32 id READ id CONSTANT)
    Q_PROPERTY(quint32 templateId READ templateId CONSTANT)
    Q_PROPERTY(Types type READ type CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
public:
    /// Any 32-bit number is a value of this type: a number the program does not know stays that
    /// number and gets no evaluation.
    enum Types : quint32 {
        CASE = 0,
        OBJECT = 1,
        REGULATOR = 2,
        LOCKER = 3,
        DUMPER = 4,
        INPUT_VALVE = 5,
        OUTPUT_VALVE = 6,
        QUESTION = 7
    };
    Q_ENUM(Types)

    Device(quint32 id, quint32 templateId, Types type, const QString& name, QObject* parent = nullptr);

    quint32 id() const { return m_id; }
    quint32 templateId() const { return m_templateId; }
    Types type() const { return m_type; }
    QString name() const { return m_name; }

    static Device* parse(QSqlQuery query, QObject* parent);
    static Device* selectById(quint32 id, SafeSqlDatabase* db, QObject* parent = nullptr);
    static unsigned int selectCount(SafeSqlDatabase* db);
    static bool truncate(SafeSqlDatabase* db);
    static bool selectByLimit(quint32 from, quint32 count, QList<Device*>& list, SafeSqlDatabase* db,
                              QObject* parent = nullptr);
    static bool insert(QList<Device*>& list, SafeSqlDatabase* db);
    /// The table: name, columns, values, page size and skip warning, for the download's copy.
    static const records::StatementTable<Device>& definition();

private:
    quint32 m_id;
    quint32 m_templateId;
    Types m_type;
    QString m_name;
};
