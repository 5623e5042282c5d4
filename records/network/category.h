/*
 * Declares a read-only category record and the static functions that fetch, count, insert and
 * clear such records. An instance takes its values from a QSqlRecord once, and there are no
 * setters. The tree is expressed through ids alone: a category knows its owner's id, and children
 * are found by querying for that id.
 */
#pragma once

#include <QList>
#include <QObject>
#include <QSqlRecord>
#include <QString>

namespace records {
// A forward declaration is enough because definition() returns just a reference; code that uses
// the table must include its full header.
template <class R>
class SqlHelperTable;
}
class SafeSqlDatabase;

/// A category of installations; categories nest through their owner, 0 at the top level.
class Category : public QObject
{
    Q_OBJECT
    Q_PROPERTY(quint32 id READ id CONSTANT)
    Q_PROPERTY(quint32 ownerId READ ownerId CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
public:
    Category(const QSqlRecord& record, QObject* parent = nullptr);

    quint32 id() const { return m_id; }
    quint32 ownerId() const { return m_owner; }
    // The reference points into this category and must not outlive it.
    const QString& name() const { return m_name; }

    static Category* selectById(quint32 id, QObject* parent = nullptr);
    // Passing 0 as owner asks for the top-level categories.
    static QList<Category*> selectByOwner(quint32 owner, QObject* parent = nullptr);
    static QList<Category*> selectByOwnerAsc(quint32 owner, QObject* parent = nullptr);
    static QList<Category*> selectByOwnerDesc(quint32 owner, QObject* parent = nullptr);
    static unsigned int selectCount(SafeSqlDatabase* db = nullptr);
    static bool truncate();
    static bool insert(const QList<Category*>& list);
    static QList<Category*> selectByLimit(quint32 from, quint32 count, QObject* parent = nullptr,
                                          SafeSqlDatabase* db = nullptr);
    /// The table: name, columns, values, page size and skip warning, for the download's copy.
    static const records::SqlHelperTable<Category>& definition();

private:
    QString m_name;
    quint32 m_id;
    quint32 m_owner;
};
