/*
 * Describes three tables of the same shape once and derives both directions from it: make() builds
 * the table description used for writing, and parse() builds a model object from a row. Each model
 * class passes its parse() on to the shared one and hands out its description through a private
 * table(), which the befriended StatementOperations base can reach.
 */
#include "catalogue.h"

namespace {

// The three catalogue tables share one layout: id, name, then the first and second tolerance.
struct ModelTable
{
    const char* table;
    // The names of the two tolerance columns. Writing and reading both take them from here, so the
    // two sides cannot drift apart.
    const char* first;
    const char* second;

    // The lambda copies the two getter pointers and uses no member of this struct, so the
    // description does not depend on the ModelTable staying alive.
    template <class R>
    records::StatementTable<R> make(float (R::*firstValue)() const, float (R::*secondValue)() const) const
    {
        return records::StatementTable<R>(
            table,
            {QStringLiteral("id"), QStringLiteral("name"), QLatin1String(first), QLatin1String(second)},
            [=](R& model) { return sql::Row{model.id(), model.name(), (model.*firstValue)(), (model.*secondValue)()}; }, 250,
            {}, {records::Kind::Unsigned, records::Kind::Text, records::Kind::Real, records::Kind::Real});
    }

    // R needs a constructor taking id, name, first tolerance, second tolerance and parent, in that
    // order. A lockers row with lo_deviation 2.5 and hi_deviation 5 gives a Locker with those two
    // values in the same order.
    template <class R>
    R* parse(const QSqlQuery& query, QObject* parent) const
    {
        return new R(query.value(QStringLiteral("id")).toUInt(), query.value(QStringLiteral("name")).toString(),
                     query.value(QLatin1String(first)).toFloat(), query.value(QLatin1String(second)).toFloat(),
                     parent);
    }
};

const ModelTable regulatorModels{"regulators", "normal_deviation", "dead_deviation"};
const ModelTable lockerModels{"lockers", "lo_deviation", "hi_deviation"};
const ModelTable dumperModels{"dumpers", "open_deviation", "close_deviation"};

// The getters must follow the column order given above. Both have the same type, so swapping them
// would still compile and write each tolerance to the other's column.
const auto regulators = regulatorModels.make(&Regulator::normalDeviation, &Regulator::deadDeviation);
const auto lockers = lockerModels.make(&Locker::loDeviation, &Locker::hiDeviation);
const auto dumpers = dumperModels.make(&Dumper::openDeviation, &Dumper::closeDeviation);

} // namespace

Regulator::Regulator(quint32 id, const QString& name, float normalDeviation, float deadDeviation, QObject* parent)
    : QObject(parent)
    , m_id(id)
    , m_name(name)
    , m_normalDeviation(normalDeviation)
    , m_deadDeviation(deadDeviation)
{
}

Regulator* Regulator::parse(QSqlQuery query, QObject* parent)
{
    return regulatorModels.parse<Regulator>(query, parent);
}

const records::StatementTable<Regulator>& Regulator::table()
{
    return regulators;
}

Locker::Locker(quint32 id, const QString& name, float loDeviation, float hiDeviation, QObject* parent)
    : QObject(parent)
    , m_id(id)
    , m_name(name)
    , m_loDeviation(loDeviation)
    , m_hiDeviation(hiDeviation)
{
}

Locker* Locker::parse(QSqlQuery query, QObject* parent)
{
    return lockerModels.parse<Locker>(query, parent);
}

const records::StatementTable<Locker>& Locker::table()
{
    return lockers;
}

Dumper::Dumper(quint32 id, const QString& name, float openDeviation, float closeDeviation, QObject* parent)
    : QObject(parent)
    , m_id(id)
    , m_name(name)
    , m_openDeviation(openDeviation)
    , m_closeDeviation(closeDeviation)
{
}

Dumper* Dumper::parse(QSqlQuery query, QObject* parent)
{
    return dumperModels.parse<Dumper>(query, parent);
}

const records::StatementTable<Dumper>& Dumper::table()
{
    return dumpers;
}
