#pragma once

// Shared machinery of the record classes: every lock / prepare / bind / read / release / unlock
// sequence and the list inserts live here once, with the transaction that spans several table
// copies. The download's copy of a table lives beside the download and takes a record's table
// definition as it is given here.
//
// A record class keeps its own fields, properties and operation names. In its .cpp file it
// defines one table object and forwards each static operation to it:
//
//   SqlHelperTable<R>  records built from a QSqlRecord (`R(const QSqlRecord&, QObject*)`) whose
//                      statements go through the sql helpers on the main connection: User,
//                      Category, Object, ObjectLine.
//
//       const SqlHelperTable<Category> table(key::categories, {key::id, key::owner, key::name},
//           [](const Category& c) { return sql::Row{c.id(), c.owner(), c.name()}; }, 250,
//           [](Category& c, SafeSqlDatabase*) { return Category::tr("...").arg(c.name()); });
//       Category* Category::selectById(uint id, QObject* parent) { return table.selectById(id, parent); }
//       const SqlHelperTable<Category>& Category::definition() { return table; }
//
//   StatementTable<R>  records with statement texts of their own on an explicit connection,
//                      built by `static R* parse(QSqlQuery, QObject*)` or, for records with a
//                      lazy link, `static R* parse(QSqlQuery, SafeSqlDatabase*, QObject*)`:
//                      Keyword, Regulator, Step, Test, Data, ...
//
//       const StatementTable<Keyword> table("keywords", {"id", "line", "keyline", "word"},
//           [](Keyword& k) { return sql::Row{k.id(), k.line(), k.keyline(), k.word()}; }, 250);
//       bool Keyword::selectByLine(uint line, QList<Keyword*>& list, SafeSqlDatabase* db, QObject* parent)
//       {
//           return table.selectList(QStringLiteral("SELECT * FROM keywords WHERE line=:line;"),
//                                   {{QStringLiteral(":line"), line}}, list, db, parent);
//       }
//
// The value function lists a record's values in the order of the columns; the table binds them
// positionally. A table whose copy skips the rows named in the source's "deleteddata" list gets a
// skip-warning function (record, source connection) giving the WARNING text for a skipped row;
// without one the table is copied whole. The column kinds, where a table gives them, let a copy
// turn source rows into stored values without a record per row.
//
// StatementTable also runs single-row statements (`execute`, `insertOne` returning the new id)
// and exposes `selectById`, `selectCount`, `truncate`, `selectByLimit` and `insert` with the
// statement texts derived from the table name.
//
// A class with a StatementTable may inherit its common static operations (`selectById`,
// `selectCount`, `truncate`, `insert`, `selectByLimit`, `definition`) from StatementOperations<R>
// instead of forwarding each one; `lazyLink` serves its links to records of other tables.

#include "database/safesqldatabase.h"
#include "database/sql.h"
#include "database/transaction.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QVector>

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

class QSqlError;

namespace records {

/// How one statement reports a failure: through the helpers' six-line report, or only by result.
enum class Failures { Reported, Silent };

/// Runs `text` on `db` under its lock: prepares it and binds `binds` by placeholder name, or runs
/// it as plain text when `binds` is empty; calls `readRows` with the active query; releases the
/// query before unlocking. Null texts are bound as empty texts. Returns whether the statement ran; `error` receives the failure. A
/// null `db` returns false.
bool run(SafeSqlDatabase* db, const QString& text, const QVariantMap& binds, Failures failures,
         const std::function<void(QSqlQuery&)>& readRows = {}, QSqlError* error = nullptr);

/// Whether a statement failed because its table does not exist (MySQL/MariaDB or SQLite).
bool isMissingTable(const QSqlError& error);

/// As `run`, for an insert: the new row's id, 0 when the statement failed or gave none.
unsigned int insertReturningId(SafeSqlDatabase* db, const QString& text, const QVariantMap& binds);

/// A multi-row insert of `rows` into `table` over `columns` in statements of the form
/// "INSERT INTO t(c1, c2) VALUES (?,?),(?,?);", split into several statements of whole rows under
/// the driver's placeholder limit. Floats and doubles are rounded to 6 significant digits first,
/// null texts stored as empty texts.
/// An empty list succeeds without a statement.
bool insertRows(SafeSqlDatabase* db, const QString& table, const QStringList& columns, const QList<sql::Row>& rows);

/// How the second-generation records spell their multi-row inserts: "(?,?),(?,?);", failures
/// not reported.
sql::InsertForm statementForm();
/// `rows` as `insertRows` stores them: floats and doubles rounded to 6 significant digits, null
/// texts as empty texts.
QList<sql::Row> storedRows(QList<sql::Row> rows);

/// A value as a record stores it: a null text is the empty text (the text columns are NOT NULL).
QVariant storable(const QVariant& value);
QVariantMap storable(QVariantMap values);
sql::Row storable(sql::Row values);

/// A float value as printf's "%g" writes it: 6 significant digits (1234.5678 -> 1234.57).
double roundedToSixDigits(double value);

/// How a record class turns a column's source value into the value it stores, as its parse (or
/// QSqlRecord constructor) and its value function do one after the other: a copy that knows the
/// kinds of a table's columns moves rows without making a record of each.
enum class Kind {
    Unsigned,           ///< toUInt
    Signed,             ///< toInt
    Unsigned64,         ///< toULongLong
    SignedFromUnsigned, ///< toUInt, stored as a signed 32-bit number (an enumeration)
    Byte,               ///< toUInt, stored as its lowest 8 bits (an 8-bit enumeration)
    Flag,               ///< toUInt() != 0, stored as 0 or 1
    Real,               ///< toFloat; rounded to 6 significant digits where the class's insert rounds
    Text,               ///< toString, a null text stored as the empty text
    Minutes,            ///< toDateTime, stored as its text "yyyy.MM.dd hh:mm"
};

/// A transaction on a target connection that spans several table copies: while it is open, a
/// copy into that connection runs inside it instead of committing its table by itself, so that
/// the copies, and whatever else is written on the connection meanwhile, take effect together or
/// not at all. Rolled back when it goes out of scope without a successful commit.
class SpanningTransaction
{
public:
    explicit SpanningTransaction(SafeSqlDatabase* db);
    ~SpanningTransaction();
    SpanningTransaction(const SpanningTransaction&) = delete;
    SpanningTransaction& operator=(const SpanningTransaction&) = delete;

    bool begin();
    bool commit();
    /// Whether a spanning transaction is open on `db`.
    static bool isOpenOn(const SafeSqlDatabase* db);
    /// Whether the connection still runs in the server session the transaction began in: after a
    /// lost link the connection reopens in a new session, where the transaction is gone.
    static bool isIntact(SafeSqlDatabase* db);

private:
    void release();

    SafeSqlDatabase* m_db;
    Transaction m_transaction;
    bool m_registered = false;
};

/// The row `id` of `table` on `db`; an empty record when there is none.
QSqlRecord rowById(const char* table, unsigned int id, SafeSqlDatabase* db);

/// Deletes the records of a list when it goes out of scope.
template <class R>
struct OwnedList
{
    QList<R*> items;
    OwnedList() = default;
    OwnedList(const OwnedList&) = delete;
    OwnedList& operator=(const OwnedList&) = delete;
    ~OwnedList() { qDeleteAll(items); }
};

template <class R>
using SkipWarning = std::function<QString(R& record, SafeSqlDatabase* source)>;

/// What both kinds of table know of their table: name, columns in insert order, the values of a
/// record in that order, the copy's page size and, for a table that skips deleted rows, the warning.
template <class R, class ValuesFunction>
class TableDefinition
{
public:
    using Values = ValuesFunction;

    TableDefinition(const char* table, QStringList columns, Values values, unsigned int pageSize,
                    SkipWarning<R> skipWarning, QVector<Kind> kinds)
        : m_table(QLatin1String(table))
        , m_columns(std::move(columns))
        , m_values(std::move(values))
        , m_pageSize(pageSize)
        , m_skipWarning(std::move(skipWarning))
        , m_kinds(std::move(kinds))
    {
    }

    QString name() const { return m_table; }
    const QStringList& columns() const { return m_columns; }
    const Values& values() const { return m_values; }
    unsigned int pageSize() const { return m_pageSize; }
    /// Empty for a table copied whole.
    const SkipWarning<R>& skipWarning() const { return m_skipWarning; }
    /// Empty for a table whose rows a copy turns into stored values through records.
    const QVector<Kind>& kinds() const { return m_kinds; }

protected:
    QString m_table;
    QStringList m_columns;
    Values m_values;
    unsigned int m_pageSize;
    SkipWarning<R> m_skipWarning;
    QVector<Kind> m_kinds;
};

/// Records built from a QSqlRecord whose statements run through the sql helpers. Selects other
/// than counting and paging read the main connection.
template <class R>
class SqlHelperTable : public TableDefinition<R, std::function<sql::Row(const R&)>>
{
    using Base = TableDefinition<R, std::function<sql::Row(const R&)>>;
    using Base::m_columns;
    using Base::m_pageSize;
    using Base::m_skipWarning;
    using Base::m_table;
    using Base::m_values;

public:
    SqlHelperTable(const char* table, QStringList columns, typename Base::Values values, unsigned int pageSize,
                   SkipWarning<R> skipWarning = {}, QVector<Kind> kinds = {})
        : Base(table, std::move(columns), std::move(values), pageSize, std::move(skipWarning), std::move(kinds))
    {
    }

    R* selectById(unsigned int id, QObject* parent) const
    {
        return first(sql::select(m_table, {QLatin1String(key::id), id}), parent);
    }
    /// Every row whose `column` holds `value`, in the server's order.
    QList<R*> selectBy(const char* column, const QVariant& value, QObject* parent) const
    {
        return make(sql::select(m_table, {QLatin1String(column), value}), parent);
    }
    QList<R*> selectByAsc(const char* column, const QVariant& value, QObject* parent) const
    {
        return make(sql::selectAsc(m_table, {QLatin1String(column), value}, QLatin1String(key::name)), parent);
    }
    QList<R*> selectByDesc(const char* column, const QVariant& value, QObject* parent) const
    {
        return make(sql::selectDesc(m_table, {QLatin1String(column), value}, QLatin1String(key::name)), parent);
    }
    /// The first row whose `column` matches `value` ignoring letter case, or null.
    R* selectIgnoringCase(const char* column, const QString& value, QObject* parent) const
    {
        return first(sql::selectIgnoreCaseSensivity(m_table, {QLatin1String(column), value}), parent);
    }
    unsigned int selectCount(SafeSqlDatabase* db) const { return sql::count(m_table, db); }
    bool truncate() const { return sql::removeAll(m_table, nullptr); }
    /// `failed` (optional) tells a failed read from the end of the table.
    QList<R*> selectByLimit(unsigned int from, unsigned int count, QObject* parent, SafeSqlDatabase* db,
                            bool* failed = nullptr) const
    {
        return make(sql::selectByLimit(m_table, from, count, db, failed), parent);
    }
    /// One multi-row insert over every column, ids included. An empty list succeeds.
    bool insert(const QList<R*>& list, SafeSqlDatabase* db = nullptr) const
    {
        if (list.isEmpty())
            return true;
        QList<sql::Row> rows;
        rows.reserve(list.size());
        for (const R* record : list) {
            rows << m_values(*record);
            for (QVariant& value : rows.last())
                value = storable(value);
        }
        return sql::insert(m_table, m_columns, rows, db);
    }
private:
    static R* first(const QList<QSqlRecord>& rows, QObject* parent)
    {
        return rows.isEmpty() ? nullptr : new R(rows.first(), parent);
    }
    static QList<R*> make(const QList<QSqlRecord>& rows, QObject* parent)
    {
        QList<R*> list;
        list.reserve(rows.size());
        for (const QSqlRecord& row : rows)
            list << new R(row, parent);
        return list;
    }
};

template <class R, class = void>
struct ParsesWithConnection : std::false_type
{
};
template <class R>
struct ParsesWithConnection<R, std::void_t<decltype(R::parse(std::declval<QSqlQuery>(),
                                                              std::declval<SafeSqlDatabase*>(),
                                                              std::declval<QObject*>()))>> : std::true_type
{
};

/// Records with statement texts of their own on an explicit connection. Every operation returns
/// false, 0 or null at once for a null connection and prints nothing on failure.
template <class R>
class StatementTable : public TableDefinition<R, std::function<sql::Row(R&)>>
{
    using Base = TableDefinition<R, std::function<sql::Row(R&)>>;
    using Base::m_columns;
    using Base::m_pageSize;
    using Base::m_skipWarning;
    using Base::m_table;
    using Base::m_values;

public:
    StatementTable(const char* table, QStringList columns, typename Base::Values values, unsigned int pageSize = 250,
                   SkipWarning<R> skipWarning = {}, QVector<Kind> kinds = {})
        : Base(table, std::move(columns), std::move(values), pageSize, std::move(skipWarning), std::move(kinds))
    {
    }

    /// The first row of `text`, parsed; null when the statement fails or finds nothing.
    R* selectOne(const QString& text, const QVariantMap& binds, SafeSqlDatabase* db, QObject* parent) const
    {
        R* record = nullptr;
        run(db, text, binds, Failures::Silent, [&](QSqlQuery& query) {
            if (query.next())
                record = parse(query, db, parent);
        });
        return record;
    }
    /// Every row of `text`, parsed in the server's order. On success `list` is emptied first (its
    /// records are not freed) and filled; on failure it is left as it was.
    bool selectList(const QString& text, const QVariantMap& binds, QList<R*>& list, SafeSqlDatabase* db,
                    QObject* parent) const
    {
        return run(db, text, binds, Failures::Silent, [&](QSqlQuery& query) {
            list.clear();
            while (query.next())
                list << parse(query, db, parent);
        });
    }
    R* selectById(unsigned int id, SafeSqlDatabase* db, QObject* parent) const
    {
        return selectOne(QStringLiteral("SELECT * FROM %1 WHERE id=:id;").arg(sql::identifier(m_table)),
                         {{QStringLiteral(":id"), id}}, db, parent);
    }
    /// The column `count` of "SELECT COUNT(*) as count FROM table;", 0 on failure.
    unsigned int selectCount(SafeSqlDatabase* db) const
    {
        unsigned int count = 0;
        run(db, QStringLiteral("SELECT COUNT(*) as count FROM %1;").arg(sql::identifier(m_table)), {},
            Failures::Silent, [&](QSqlQuery& query) {
                if (query.next())
                    count = query.value(QStringLiteral("count")).toUInt();
            });
        return count;
    }
    bool truncate(SafeSqlDatabase* db) const
    {
        return run(db, QStringLiteral("TRUNCATE TABLE %1;").arg(sql::identifier(m_table)), {}, Failures::Silent);
    }
    /// Rows from `from`, at most `count`; in id order when the table has an id column, so that
    /// consecutive pages neither skip nor repeat rows.
    bool selectByLimit(unsigned int from, unsigned int count, QList<R*>& list, SafeSqlDatabase* db,
                       QObject* parent) const
    {
        const QString order = m_columns.contains(QLatin1String(key::id))
                                  ? QStringLiteral(" ORDER BY %1").arg(sql::identifier(QLatin1String(key::id)))
                                  : QString();
        return selectList(
            QStringLiteral("SELECT * FROM %1%2 LIMIT :from, :count;").arg(sql::identifier(m_table), order),
            {{QStringLiteral(":from"), from}, {QStringLiteral(":count"), count}}, list, db, parent);
    }
    /// The whole list in one statement (several under the placeholder limit), ids included.
    bool insert(const QList<R*>& list, SafeSqlDatabase* db) const
    {
        if (!db)
            return false;
        QList<sql::Row> rows;
        rows.reserve(list.size());
        for (R* record : list)
            rows << m_values(*record);
        return insertRows(db, m_table, m_columns, rows);
    }
    /// A statement on single rows (insert one, update, delete by key): whether it ran.
    bool execute(const QString& text, const QVariantMap& binds, SafeSqlDatabase* db) const
    {
        return run(db, text, binds, Failures::Silent);
    }
    /// An insert of one row: the new row's id, 0 on failure.
    unsigned int insertOne(const QString& text, const QVariantMap& binds, SafeSqlDatabase* db) const
    {
        return insertReturningId(db, text, binds);
    }
    /// A record of the query's current row, read from `db`.
    static R* parse(QSqlQuery& query, SafeSqlDatabase* db, QObject* parent)
    {
        if constexpr (ParsesWithConnection<R>::value)
            return R::parse(query, db, parent);
        else
            return R::parse(query, parent);
    }
};

/// The static operations that every record class with a StatementTable shares, for a class to
/// inherit beside QObject: `class Keyword : public QObject, public StatementOperations<Keyword>`.
/// The class gives its table through a private `static const StatementTable<R>& table()` and
/// befriends `StatementOperations<R>`.
template <class R>
class StatementOperations
{
public:
    /// "SELECT * FROM table WHERE id=:id;": the first row, or null.
    static R* selectById(unsigned int id, SafeSqlDatabase* db, QObject* parent = nullptr)
    {
        return recordTable().selectById(id, db, parent);
    }
    /// "SELECT COUNT(*) as count FROM table;": 0 when it fails.
    static unsigned int selectCount(SafeSqlDatabase* db) { return recordTable().selectCount(db); }
    /// "TRUNCATE TABLE table;"
    static bool truncate(SafeSqlDatabase* db) { return recordTable().truncate(db); }
    /// The whole list in one statement, ids included, floats rounded to 6 significant digits.
    static bool insert(QList<R*>& list, SafeSqlDatabase* db) { return recordTable().insert(list, db); }
    /// Rows from `from`, at most `count`, in id order; on failure `list` is left as it was.
    static bool selectByLimit(unsigned int from, unsigned int count, QList<R*>& list, SafeSqlDatabase* db,
                              QObject* parent = nullptr)
    {
        return recordTable().selectByLimit(from, count, list, db, parent);
    }
    /// The table itself: name, columns, values and page size, for the download's copy.
    static const StatementTable<R>& definition() { return R::table(); }

protected:
    static const StatementTable<R>& recordTable() { return R::table(); }
};

/// A lazy link of a record read from `db`: the related record `id`, loaded by its class's
/// selectById on that connection as a child of `owner` and kept in `cache`. A record without a
/// connection (built from values) links to nothing; a missing record is looked up again next time.
template <class T>
T* lazyLink(T*& cache, unsigned int id, SafeSqlDatabase* db, QObject* owner)
{
    if (!cache && db)
        cache = T::selectById(id, db, owner);
    return cache;
}

} // namespace records
