/*
 * Loads, stores and counts categories through one file-local table description. The constructor
 * turns a database record into a Category, and the lambda in the description turns a Category back
 * into a row of values. The static functions pass their arguments straight to that description, so
 * a column change is made there and in the constructor.
 */
#include "category.h"

#include "database/recordtable.h"
#include "database/sql.h"

namespace {

// Names, values and kinds are matched by position: id, owner, name. A column added to one list
// must go in the same place in the other two.
const records::SqlHelperTable<Category> table(
    key::categories, {QLatin1String(key::id), QLatin1String(key::owner), QLatin1String(key::name)},
    [](const Category& category) { return sql::Row{category.id(), category.ownerId(), category.name()}; }, 250,
    [](Category& category, SafeSqlDatabase*) {
        return Category::tr("Category \"%1\" will be skipped because it's in the trash.").arg(category.name());
    },
    {records::Kind::Unsigned, records::Kind::Unsigned, records::Kind::Text});

} // namespace

// Fields are looked up by name, so their order in the record is irrelevant. A NULL owner converts
// to 0 and so reads as top level.
Category::Category(const QSqlRecord& record, QObject* parent)
    : QObject(parent)
    , m_name(record.value(QLatin1String(key::name)).toString())
    , m_id(record.value(QLatin1String(key::id)).toUInt())
    , m_owner(record.value(QLatin1String(key::owner)).toUInt())
{
}

Category* Category::selectById(quint32 id, QObject* parent)
{
    return table.selectById(id, parent);
}

QList<Category*> Category::selectByOwner(quint32 owner, QObject* parent)
{
    return table.selectBy(key::owner, owner, parent);
}

QList<Category*> Category::selectByOwnerAsc(quint32 owner, QObject* parent)
{
    return table.selectByAsc(key::owner, owner, parent);
}

QList<Category*> Category::selectByOwnerDesc(quint32 owner, QObject* parent)
{
    return table.selectByDesc(key::owner, owner, parent);
}

unsigned int Category::selectCount(SafeSqlDatabase* db)
{
    return table.selectCount(db);
}

bool Category::truncate()
{
    return table.truncate();
}

bool Category::insert(const QList<Category*>& list)
{
    return table.insert(list);
}

QList<Category*> Category::selectByLimit(quint32 from, quint32 count, QObject* parent, SafeSqlDatabase* db)
{
    return table.selectByLimit(from, count, parent, db);
}

const records::SqlHelperTable<Category>& Category::definition()
{
    return table;
}
