/*
 * Maps the lines of installations between the objectlines table and ObjectLine instances. The
 * constructor reads a record by field name, and the table description supplies the values for
 * writing and the warning for skipped lines. The static functions delegate to that description,
 * except for the existence check, which counts rows directly, and the upgrade step, which belongs
 * to the schema code. A line reaches its installation by id, loading it on first use.
 */
#include "objectline.h"

#include "database/recordtable.h"
#include "database/schemaupgrade.h"
#include "database/sql.h"

namespace {

// Eight names here, eight values in the lambda and eight kinds at the end share one order. The
// constant template_ has a trailing underscore because template is a reserved word in C++.
const records::SqlHelperTable<ObjectLine> table(
    key::objectlines,
    {QLatin1String(key::id), QLatin1String(key::object), QLatin1String(key::template_), QLatin1String(key::name),
     QLatin1String(key::input_pressure), QLatin1String(key::input_deviation), QLatin1String(key::output_pressure),
     QLatin1String(key::output_deviation)},
    [](const ObjectLine& line) {
        return sql::Row{line.id(),           line.objectId(),       line.templateId(),     line.name(),
                        line.inputPressure(), line.inputDeviation(), line.outputPressure(), line.outputDeviation()};
    },
    50,
    [](ObjectLine& line, SafeSqlDatabase* db) {
        // Both lookups use the connection passed in, so the names come from the same database as
        // the line.
        const QSqlRecord object = records::rowById(key::objects, line.objectId(), db);
        // The category id is known just from the object's row, so without an object the second
        // query is skipped and the category counts as unknown too.
        const QSqlRecord category =
            object.isEmpty() ? QSqlRecord()
                             : records::rowById(key::categories, object.value(QLatin1String(key::category)).toUInt(), db);
        const QString name = QLatin1String(key::name);
        return ObjectLine::tr("Objectline \"%1 > %2 > %3\" will be skipped because it's in the trash.")
            .arg(category.isEmpty() ? QStringLiteral("Unknown Category") : category.value(name).toString(),
                 object.isEmpty() ? QStringLiteral("Unknown Object") : object.value(name).toString(), line.name());
    },
    {records::Kind::Unsigned, records::Kind::Unsigned, records::Kind::Unsigned, records::Kind::Text,
     records::Kind::Real, records::Kind::Real, records::Kind::Real, records::Kind::Real});

} // namespace

// A NULL pressure or deviation reads as 0, the same as a stored zero.
ObjectLine::ObjectLine(const QSqlRecord& record, QObject* parent)
    : QObject(parent)
    , m_name(record.value(QLatin1String(key::name)).toString())
    , m_inputPressure(record.value(QLatin1String(key::input_pressure)).toFloat())
    , m_inputDeviation(record.value(QLatin1String(key::input_deviation)).toFloat())
    , m_outputPressure(record.value(QLatin1String(key::output_pressure)).toFloat())
    , m_outputDeviation(record.value(QLatin1String(key::output_deviation)).toFloat())
    , m_id(record.value(QLatin1String(key::id)).toUInt())
    , m_objectId(record.value(QLatin1String(key::object)).toUInt())
    , m_templateId(record.value(QLatin1String(key::template_)).toUInt())
{
}

Object* ObjectLine::object() const
{
    // A found object becomes a child of this line and is deleted with it, so callers must not keep
    // the pointer longer. A null result is not remembered, and the next call queries again.
    if (!m_object)
        m_object = Object::selectById(m_objectId, const_cast<ObjectLine*>(this));
    return m_object;
}

ObjectLine* ObjectLine::selectById(quint32 id, QObject* parent)
{
    return table.selectById(id, parent);
}

QList<ObjectLine*> ObjectLine::selectByObject(quint32 object, QObject* parent)
{
    return table.selectBy(key::object, object, parent);
}

unsigned int ObjectLine::selectCount(SafeSqlDatabase* db)
{
    return table.selectCount(db);
}

bool ObjectLine::truncate()
{
    return table.truncate();
}

bool ObjectLine::insert(const QList<ObjectLine*>& list)
{
    return table.insert(list);
}

QList<ObjectLine*> ObjectLine::selectByLimit(quint32 from, quint32 count, QObject* parent, SafeSqlDatabase* db)
{
    return table.selectByLimit(from, count, parent, db);
}

const records::SqlHelperTable<ObjectLine>& ObjectLine::definition()
{
    return table;
}

bool ObjectLine::exist(quint32 id, bool* failed)
{
    // Counts the rows with this id instead of building an ObjectLine that would have to be freed.
    // `failed` is passed on to the count.
    return sql::count(table.name(), {QLatin1String(key::id), id}, failed) != 0;
}

// Has to run before Object::updateToVersion_1_3, which drops the pressure columns from the
// objects.
bool ObjectLine::updateToVersion_1_3()
{
    return schemaupgrade::objectLinesToVersion_1_3();
}
