/*
 * Maps rows of the steps table to Step objects and back, and turns the stored timeout into a value
 * fit for a timer. A step read through parse() keeps its connection, loads its check through it on
 * first request, and that check can load its device in the same way. The connection is not owned
 * and must outlive such later loads. The table description also carries a function that words the
 * warning for a skipped step.
 */
#include "step.h"

#include "database/recordtable.h"
#include "records/algorithm/template.h"

#include <limits>
#include <memory>

namespace {

// Looks up the template's name in the source database and falls back to "Unknown" when there is no
// such template or its name is null.
QString skipWarning(Step& step, SafeSqlDatabase* source)
{
    // The template is loaded without a parent, so the unique_ptr has to delete it when the
    // function returns.
    const std::unique_ptr<Template> owner(Template::selectById(step.templateId(), source, nullptr));
    // Only a null name is replaced; an empty but non-null one is shown as it is.
    const QString name = owner && !owner->name().isNull() ? owner->name() : QStringLiteral("Unknown");
    // Both texts go into one arg() call, which fills the places in a single pass, so a template
    // name containing "%1" is not itself substituted.
    return Step::tr("Step \"%1\" in template \"%2\" will be skipped because it's in the trash.")
        .arg(QString::number(step.orderIndex()), name);
}

const records::StatementTable<Step> table(
    "steps",
    {QStringLiteral("id"), QStringLiteral("template"), QStringLiteral("checkup"), QStringLiteral("order_index"),
     QStringLiteral("timeout"), QStringLiteral("confirm"), QStringLiteral("message")},
    [](Step& s) {
        // The confirm number goes in as a signed 32-bit value: 1 stays 1, while 4294967295 becomes
        // -1.
        return sql::Row{s.id(),      s.templateId(),         s.checkId(), s.orderIndex(),
                        s.timeout(), qint32(s.confirm()), s.message()};
    },
    150, &skipWarning,
    {records::Kind::Unsigned, records::Kind::Unsigned, records::Kind::Unsigned, records::Kind::Unsigned,
     records::Kind::Real, records::Kind::SignedFromUnsigned, records::Kind::Text});

} // namespace

Step::Step(quint32 id, quint32 templateId, quint32 checkId, quint32 orderIndex, float timeout, Confirms confirm,
           const QString& message, QObject* parent)
    : QObject(parent)
    , m_id(id)
    , m_templateId(templateId)
    , m_checkId(checkId)
    , m_orderIndex(orderIndex)
    , m_timeout(timeout)
    , m_confirm(confirm)
    , m_message(message)
{
}

int Step::timeoutMilliseconds() const
{
    // Float arithmetic, as the timeout is held: 0.7 s gives 700 ms, not 699.
    const float milliseconds = m_timeout * 1000.0f;
    // Written as a negated comparison so that NaN, for which every ordering test is false, also
    // ends up as 0.
    if (!(milliseconds > 0.0f))
        return 0;
    // As a float the largest int rounds up to 2147483648, so >= stops every value that would
    // overflow the cast below, infinity included.
    if (milliseconds >= float(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return int(milliseconds);
}

Check* Step::check()
{
    // There is no special case for a checkId of 0: it is looked up like any other id.
    if (!m_check && m_connection)
        m_check = Check::selectById(m_checkId, m_connection, this);
    return m_check;
}

Step* Step::parse(QSqlQuery query, SafeSqlDatabase* db, QObject* parent)
{
    Step* step = new Step(query.value(QStringLiteral("id")).toUInt(), query.value(QStringLiteral("template")).toUInt(),
                          query.value(QStringLiteral("checkup")).toUInt(),
                          query.value(QStringLiteral("order_index")).toUInt(),
                          query.value(QStringLiteral("timeout")).toFloat(),
                          Confirms(query.value(QStringLiteral("confirm")).toUInt()),
                          query.value(QStringLiteral("message")).toString(), parent);
    step->m_connection = db;
    return step;
}

bool Step::selectByTemplate(quint32 templateId, QList<Step*>& list, SafeSqlDatabase* db, QObject* parent)
{
    // Sorting by id settles ties: steps 9 and 4 with index 1 and step 12 with index 0 come out as
    // 12, 4, 9.
    return table.selectList(QStringLiteral("SELECT * FROM steps WHERE template=:template ORDER BY order_index, id;"),
                            {{QStringLiteral(":template"), templateId}}, list, db, parent);
}

unsigned int Step::selectCount(SafeSqlDatabase* db)
{
    return table.selectCount(db);
}

bool Step::truncate(SafeSqlDatabase* db)
{
    return table.truncate(db);
}

bool Step::selectByLimit(quint32 from, quint32 count, QList<Step*>& list, SafeSqlDatabase* db, QObject* parent)
{
    return table.selectByLimit(from, count, list, db, parent);
}

bool Step::insert(QList<Step*>& list, SafeSqlDatabase* db)
{
    return table.insert(list, db);
}

const records::StatementTable<Step>& Step::definition()
{
    return table;
}
