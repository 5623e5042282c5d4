/*
 * Maps installations between the objects table and Object instances, and forwards their schema
 * upgrades. ObjectColumns holds the names, kinds and values of the columns side by side, and the
 * file-local table description is built from them. Reading goes through the constructor, which
 * picks fields by name; writing goes through ObjectColumns::values. The static queries delegate to
 * the table description, while the category of an object is loaded separately when first asked
 * for.
 */
#include "object.h"

#include "database/recordtable.h"
#include "database/schemaupgrade.h"
#include "database/sql.h"

/// The columns of objects in insert order and an object's values in that order.
struct ObjectColumns
{
    // These eleven names set the order that kinds() and values() must repeat entry by entry.
    static QStringList names()
    {
        return {QLatin1String(key::id),          QLatin1String(key::category),    QLatin1String(key::name),
                QLatin1String(key::label),       QLatin1String(key::latitude),    QLatin1String(key::longitude),
                QLatin1String(key::address),     QLatin1String(key::description), QLatin1String(key::repeat_type),
                QLatin1String(key::repeat_value), QLatin1String(key::identify)};
    }
    static QVector<records::Kind> kinds()
    {
        using records::Kind;
        // The label (fourth) and identify (eleventh) are 64 bits wide, and repeat_type (ninth) is
        // the one signed column. A shifted entry would describe the wrong column.
        return {Kind::Unsigned, Kind::Unsigned, Kind::Text,   Kind::Unsigned64, Kind::Real,      Kind::Real,
                Kind::Text,     Kind::Text,     Kind::Signed, Kind::Unsigned,   Kind::Unsigned64};
    }
    // Reads the members directly, which the friend declaration in Object allows; m_identify has no
    // public getter, so a lambda using getters could not supply the last value.
    static sql::Row values(const Object& object)
    {
        return {object.m_id,          object.m_categoryId,  object.m_name,       object.m_label,
                object.m_latitude,    object.m_longitude,   object.m_address,    object.m_description,
                object.m_repeatType,  object.m_repeatValue, object.m_identify};
    }
};

namespace {

const records::SqlHelperTable<Object> table(key::objects, ObjectColumns::names(), &ObjectColumns::values, 50,
                                            [](Object& object, SafeSqlDatabase* db) {
                                                // The category is looked up on the connection passed
                                                // in, not through object.category(), which would
                                                // query the main connection and might miss the row
                                                // being copied.
                                                const QSqlRecord category =
                                                    records::rowById(key::categories, object.categoryId(), db);
                                                // Category "North" and object "Station 4" give
                                                // "North > Station 4"; without a category row the
                                                // first part is "Unknown Category". Both names go
                                                // into one arg call, so a "%2" inside a category
                                                // name is not taken for a placeholder.
                                                return Object::tr("Object \"%1 > %2\" will be skipped because it's "
                                                                  "in the trash.")
                                                    .arg(category.isEmpty()
                                                             ? QStringLiteral("Unknown Category")
                                                             : category.value(QLatin1String(key::name)).toString(),
                                                         object.name());
                                            },
                                            ObjectColumns::kinds());

} // namespace

// The conversions follow the column widths: label and identify use toULongLong because 32 bits
// could not hold their full range. A NULL field becomes 0 or an empty string.
Object::Object(const QSqlRecord& record, QObject* parent)
    : QObject(parent)
    , m_name(record.value(QLatin1String(key::name)).toString())
    , m_address(record.value(QLatin1String(key::address)).toString())
    , m_description(record.value(QLatin1String(key::description)).toString())
    , m_identify(record.value(QLatin1String(key::identify)).toULongLong())
    , m_latitude(record.value(QLatin1String(key::latitude)).toFloat())
    , m_longitude(record.value(QLatin1String(key::longitude)).toFloat())
    , m_id(record.value(QLatin1String(key::id)).toUInt())
    , m_categoryId(record.value(QLatin1String(key::category)).toUInt())
    , m_label(record.value(QLatin1String(key::label)).toULongLong())
    , m_repeatValue(record.value(QLatin1String(key::repeat_value)).toUInt())
    , m_repeatType(record.value(QLatin1String(key::repeat_type)).toInt())
{
}

Category* Object::category() const
{
    // The cache is mutable so that this const getter can fill it. The const_cast is needed because
    // a QObject parent must be non-const.
    if (!m_category)
        m_category = Category::selectById(m_categoryId, const_cast<Object*>(this));
    return m_category;
}

Object* Object::selectById(quint32 id, QObject* parent)
{
    return table.selectById(id, parent);
}

QList<Object*> Object::selectByCategory(quint32 category, QObject* parent)
{
    return table.selectBy(key::category, category, parent);
}

QList<Object*> Object::selectByCategoryAsc(quint32 category, QObject* parent)
{
    return table.selectByAsc(key::category, category, parent);
}

QList<Object*> Object::selectByCategoryDesc(quint32 category, QObject* parent)
{
    return table.selectByDesc(key::category, category, parent);
}

unsigned int Object::selectCount(SafeSqlDatabase* db)
{
    return table.selectCount(db);
}

bool Object::truncate()
{
    return table.truncate();
}

bool Object::insert(const QList<Object*>& list)
{
    return table.insert(list);
}

QList<Object*> Object::selectByLimit(quint32 from, quint32 count, QObject* parent, SafeSqlDatabase* db)
{
    return table.selectByLimit(from, count, parent, db);
}

const records::SqlHelperTable<Object>& Object::definition()
{
    return table;
}

bool Object::updateToVersion_1_2()
{
    return schemaupgrade::objectsToVersion_1_2();
}

// Dropping the pressure columns destroys their values, so running this before the lines have taken
// them over would lose the data.
bool Object::updateToVersion_1_3()
{
    return schemaupgrade::objectsToVersion_1_3();
}

// The table description above already names identify, so statements listing its columns need a
// schema that has been through this step.
bool Object::updateToVersion_1_4()
{
    return schemaupgrade::objectsToVersion_1_4();
}
