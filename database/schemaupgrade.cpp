#include "schemaupgrade.h"

#include "object_1_2.h"
#include "schemastep.h"
#include "sql.h"

#include <QVariantMap>

namespace {

// The pressure columns that moved from objects to their lines at schema 1.3.
struct PressureColumn
{
    const char* column;
    float (Object_1_2::*value)() const;
};
const PressureColumn pressureColumns[] = {{key::input_pressure, &Object_1_2::inputPressure},
                                          {key::input_deviation, &Object_1_2::inputDeviation},
                                          {key::output_pressure, &Object_1_2::outputPressure},
                                          {key::output_deviation, &Object_1_2::outputDeviation}};

// Rows of objects read at a time while the pressures move.
constexpr quint32 objectsPage = 65535;

// Gives every line the pressures that objects still holds for its object, page by page over all
// objects. False when objects cannot be read or any update fails.
bool movePressures()
{
    const QStringList objectColumns = sql::columns(QLatin1String(key::objects));
    if (objectColumns.isEmpty())
        return false;
    QList<PressureColumn> present;
    for (const PressureColumn& pressure : pressureColumns) {
        if (objectColumns.contains(QLatin1String(pressure.column)))
            present << pressure;
    }
    bool ok = true;
    for (quint32 from = 0; !present.isEmpty(); from += objectsPage) {
        bool failed = false;
        QObject page; // owns the page's rows
        const QList<Object_1_2*> objects = Object_1_2::selectByLimit(from, objectsPage, &page, &failed);
        if (failed)
            return false;
        for (const Object_1_2* object : objects) {
            QVariantMap values;
            for (const PressureColumn& pressure : present)
                values.insert(QLatin1String(pressure.column), (object->*pressure.value)());
            ok = sql::update(QLatin1String(key::objectlines), {QLatin1String(key::object), object->id()}, values)
                && ok;
        }
        if (quint32(objects.size()) < objectsPage)
            break;
    }
    return ok;
}

bool addColumnOnce(const char* table, const char* column, const QString& type, const QString& after)
{
    if (sql::columns(QLatin1String(table)).contains(QLatin1String(column)))
        return true;
    return sql::addColumn(QLatin1String(table), QLatin1String(column), type, after);
}

} // namespace

namespace schemaupgrade {

bool objectsToVersion_1_2()
{
    SchemaStep step(key::objects);
    // Once the pressures have moved to the lines (schema 1.3), a rerun has nothing to add: the
    // chain reruns this step when it was stopped before it could store the version reached.
    if (!step.had(key::input_deviation))
        return step.result();
    step.add(key::output_pressure, "FLOAT NOT NULL", key::input_deviation);
    step.add(key::output_deviation, "FLOAT NOT NULL", key::output_pressure);
    return step.result();
}

bool objectLinesToVersion_1_3()
{
    SchemaStep step(key::objectlines);
    step.add(key::input_pressure, "FLOAT NOT NULL", key::name);
    step.add(key::input_deviation, "FLOAT NOT NULL", key::input_pressure);
    step.add(key::output_pressure, "FLOAT NOT NULL", key::input_deviation);
    step.add(key::output_deviation, "FLOAT NOT NULL", key::output_pressure);
    return step.result() && movePressures();
}

bool objectsToVersion_1_3()
{
    SchemaStep step(key::objects);
    step.add(key::repeat_type, "INT DEFAULT 0", key::description);
    step.add(key::repeat_value, "INT UNSIGNED DEFAULT 0", key::repeat_type);
    for (const char* column : {key::input_pressure, key::input_deviation, key::output_pressure, key::output_deviation})
        step.drop(column);
    return step.result();
}

bool objectsToVersion_1_4()
{
    SchemaStep step(key::objects);
    step.add(key::identify, "BIGINT DEFAULT 0", key::repeat_value);
    return step.result();
}

bool testsToVersion_1_5()
{
    return addColumnOnce(key::tests, key::hdate, QStringLiteral("DATETIME DEFAULT NULL"), QString());
}

bool samplesLostColumn()
{
    return addColumnOnce("samples", "lost", QStringLiteral("INT UNSIGNED NOT NULL DEFAULT 0"), QStringLiteral("crc"));
}

} // namespace schemaupgrade
