#pragma once

// The download's copy of a table from the base station's source into the laptop: the source's
// rows in id order, page by page, checked against the target's columns, without the rows of the
// source's deleted-rows list where the table's definition gives a skip warning, written in
// statements of many rows on a thread of its own while the next pages are read.
//
// A record class exposes its table's definition (`definition()`: name, columns, value function,
// page size, skip warning, column kinds); `copy` takes it:
//
//       records::copy(Category::definition(), source, report, target);
//       records::copy(Keyword::definition(), source, target);
//
// The copy of either kind runs in one transaction on the target, or inside the
// SpanningTransaction open there: a failed count, page read or insert leaves the target's table
// as it was once that transaction is rolled back. Statements that other threads run on the target
// join that transaction, so the download copies into a connection of its own (the `target`
// argument; the helper kind defaults to the main connection).

#include "database/recordtable.h"
#include "database/safesqldatabase.h"
#include "database/sql.h"
#include "database/transaction.h"
#include "exchange/chunkwriter.h"
#include "exchange/copychecks.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>

namespace records {

/// Rows of one insert statement of a table copy: long texts of this many rows stay well inside the
/// server's default packet limit of 16 MiB.
constexpr int maxRowsPerStatement = 1000;

/// Turns the rows a query stands on into the values a copy stores, in the order of the columns.
/// The source's columns are found by name once, at the first row.
class RowConverter
{
public:
    RowConverter(const QStringList& columns, const QVector<Kind>& kinds, bool roundsFloats);
    /// Appends the stored values of the query's current row.
    void append(QSqlQuery& query, QVector<QVariant>& values);

private:
    void resolve(QSqlQuery& query);

    QStringList m_columns;
    QVector<Kind> m_kinds;
    bool m_roundsFloats;
    QVector<int> m_indexes;
};

/// The state of one table copy that does not depend on the record class: the source's row count,
/// the reading position in the source, the transaction on the target (none of its own inside a
/// spanning transaction), the source's deleted-rows entries and the target's text widths.
class TableCopy
{
public:
    TableCopy(const QString& table, const QStringList& columns, unsigned int pageSize, Failures failures,
              SafeSqlDatabase* source, SafeSqlDatabase* target);
    /// The target is rolled back unless `commit` succeeded.
    ~TableCopy();
    TableCopy(const TableCopy&) = delete;
    TableCopy& operator=(const TableCopy&) = delete;

    /// Counts the source's rows (a missing source table counts as empty), starts the transaction
    /// on the target and empties the target's table. False when any of it fails.
    bool begin();
    unsigned int pageCount() const;
    /// Reads the next page, at most the page size of source rows in id order, and gives each row
    /// to `take`. The source is read in one pass: an SQLite file, whose tables have no index, by
    /// one ordered query kept open from page to page; a server by pages keyed on the last id.
    bool readPage(const std::function<void(QSqlQuery&)>& take);
    /// Reads the source's deleted-rows entries for this table (exact name, letter case included)
    /// once per copy; a source without the list names none. False when the list exists but could
    /// not be read.
    bool readTrash();
    /// Whether the source's deleted-rows list names the row `id` of this table.
    bool isTrashed(unsigned int id) const { return m_trash.contains(id); }
    bool hasTrash() const { return !m_trash.isEmpty(); }
    SafeSqlDatabase* source() const { return m_source; }
    int columnCount() const { return int(m_columns.size()); }
    /// Rows that one insert statement into the target carries.
    int rowsPerStatement() const { return m_rowsPerStatement; }
    /// Whether every value of the query's current row fits its column in the target: a number
    /// that is not one, out of range or NULL where the column takes none, or a text with
    /// characters the column cannot hold, refuses the row (and so the table) with a remark.
    bool accepts(const QSqlQuery& query);
    /// Cuts every text to the width of its column in the target, so that the row is kept; each
    /// cut text is remarked. `values` holds whole rows one after another.
    void fitToColumns(QVector<QVariant>& values) const;

    bool commit();

private:
    bool readKeyedPage(const std::function<void(QSqlQuery&)>& take);

    QString m_table;
    QStringList m_columns;
    unsigned int m_pageSize;
    Failures m_failures;
    SafeSqlDatabase* m_source;
    SafeSqlDatabase* m_target;
    unsigned int m_rows = 0;
    int m_rowsPerStatement = 1;
    QList<ColumnRule> m_rules;
    int m_idColumn = -1;
    // The source's column of each target column, found at the first row read; -1 when absent.
    QList<int> m_sourceColumns;
    std::unique_ptr<QSqlQuery> m_cursor;
    QVariant m_lastId;
    QSet<unsigned int> m_trash;
    Transaction m_transaction;
    bool m_spanned = false;
};

/// Reads the widths of the text columns of `table` on a server into `widths`, by lower-case column
/// name; none for an SQLite file, which does not enforce them. False when the server did not answer.
bool columnWidths(SafeSqlDatabase* db, const QString& table, QHash<QString, int>& widths);

/// A text cut to `width` characters (0: no limit), never between the halves of a surrogate pair.
QString fitted(const QString& text, int width);

/// Copies a table: the source's rows in id order, page by page, without the rows of its
/// deleted-rows list when `warning` is set, into the target in statements of many rows.
/// `append(query, values)` adds the stored values of the query's current row to a flat list,
/// `parse(query)` makes a record of it for a skip warning, and `insert(values)` writes whole rows
/// held one after another into the target, on a thread of its own while the next pages are read.
/// The remarks and warnings of the pages read meanwhile are held until that write succeeded, so
/// that they come in the order, and only in the cases, of a copy that reads and writes by turns.
template <class R, class Append, class Parse, class Insert>
bool copyTable(TableCopy& copy, Append append, Parse parse, Insert insert, const SkipWarning<R>& warning,
               CopyReport* report, SafeSqlDatabase* lookup)
{
    if (!copy.begin() || (warning && copy.pageCount() > 0 && !copy.readTrash()))
        return false;
    const bool skips = warning && copy.hasTrash();
    const int statementValues = copy.rowsPerStatement() * qMax(1, copy.columnCount());
    QVector<QVariant> pending;
    int idIndex = -2;
    // What a page's read says, in order: its remarks, then the warnings of its skipped rows.
    using Said = QList<std::function<void()>>;
    const auto readPage = [&](Said& said) {
        int rows = 0;
        bool refused = false;
        OwnedList<R> skipped;
        bool ok = false;
        {
            const CopyRemarks remarks([&said](const CopyRemark& remark) {
                said << [remark] { CopyRemarks::add(remark); };
            });
            ok = copy.readPage([&](QSqlQuery& query) {
                ++rows;
                refused = refused || !copy.accepts(query);
                if (refused)
                    return;
                if (skips && idIndex == -2)
                    idIndex = query.record().indexOf(QLatin1String(key::id));
                if (skips && copy.isTrashed(idIndex < 0 ? 0 : query.value(idIndex).toUInt()))
                    skipped.items << parse(query);
                else
                    append(query, pending);
            });
        }
        // A page that comes back empty while rows remain means the source failed or changed.
        if (!ok || refused || rows == 0)
            return false;
        // Warned once the page is read: a warning may read the source, whose lock the read holds.
        for (R* record : qAsConst(skipped.items)) {
            const QString text = warning(*record, lookup);
            said << [report, text] {
                if (report)
                    report->warn(text);
            };
        }
        return true;
    };

    ChunkWriter writer(insert);
    Said held;
    // The chunk on its way decides whether what was read meanwhile is said.
    const auto settle = [&] {
        if (!writer.collect())
            return false;
        for (const auto& say : qAsConst(held))
            say();
        held.clear();
        return true;
    };
    const auto write = [&](int values) {
        QVector<QVariant> rest(pending.cbegin() + values, pending.cend());
        pending.resize(values);
        copy.fitToColumns(pending);
        writer.submit(std::move(pending));
        pending = std::move(rest);
    };
    for (unsigned int i = 0; i < copy.pageCount(); ++i) {
        Said said;
        const bool read = readPage(said);
        held += said;
        if (!writer.isBusy())
            settle();
        if (!read) {
            settle();
            return false;
        }
        // Full statements only until the end: the inserter prepares the full statement once.
        if (pending.size() >= statementValues) {
            if (!settle())
                return false;
            write(pending.size() / statementValues * statementValues);
        }
    }
    if (!settle())
        return false;
    if (!pending.isEmpty()) {
        write(pending.size());
        if (!settle())
            return false;
    }
    return copy.commit();
}

/// The values of a record, as `values` gives them and its table stores them, appended to a flat
/// list: for the tables whose columns have no kinds.
template <class R, class Values>
void appendRecord(R& record, const Values& values, bool roundsFloats, QVector<QVariant>& out)
{
    const sql::Row row = values(record);
    for (const QVariant& value : row) {
        const int type = value.userType();
        out << (roundsFloats && (type == QMetaType::Float || type == QMetaType::Double)
                    ? QVariant(roundedToSixDigits(value.toDouble()))
                    : storable(value));
    }
}

/// The copy's way from a source row to its stored values: by the columns' kinds when the table
/// gives them, else through a record and its value function.
template <class R, class Values, class Parse>
bool copyRows(const TableDefinition<R, Values>& table, TableCopy& copy, Parse parse, sql::RowInserter& writer,
              bool roundsFloats, CopyReport* report, SafeSqlDatabase* lookup)
{
    const auto insert = [&](const QVector<QVariant>& values) { return writer.insert(values); };
    if (!table.kinds().isEmpty()) {
        RowConverter converter(table.columns(), table.kinds(), roundsFloats);
        return copyTable<R>(
            copy, [&](QSqlQuery& query, QVector<QVariant>& out) { converter.append(query, out); }, parse, insert,
            table.skipWarning(), report, lookup);
    }
    return copyTable<R>(
        copy,
        [&](QSqlQuery& query, QVector<QVariant>& out) {
            const std::unique_ptr<R> record(parse(query));
            appendRecord(*record, table.values(), roundsFloats, out);
        },
        parse, insert, table.skipWarning(), report, lookup);
}

/// Replaces a table of records built from a QSqlRecord on `target` (null: the main connection) by
/// the rows of `source`; `report` receives the warnings of a table that skips deleted rows.
template <class R>
bool copy(const SqlHelperTable<R>& table, SafeSqlDatabase* source, CopyReport* report,
          SafeSqlDatabase* target = nullptr)
{
    target = target ? target : SafeSqlDatabase::_main_db;
    if (!source)
        return false;
    TableCopy state(table.name(), table.columns(), table.pageSize(), Failures::Reported, source, target);
    sql::RowInserter writer(target, table.name(), table.columns(), sql::InsertForm(), maxRowsPerStatement);
    // The warnings name related rows by the target, which holds the tables copied before.
    return copyRows(
        table, state, [](QSqlQuery& query) { return new R(query.record(), nullptr); }, writer, false, report, target);
}

/// Replaces a table of records with statements of their own on `target` by the rows of `source`;
/// `report` receives the warnings of a table that skips deleted rows.
template <class R>
bool copy(const StatementTable<R>& table, SafeSqlDatabase* source, SafeSqlDatabase* target,
          CopyReport* report = nullptr)
{
    if (!source || !target)
        return false;
    TableCopy state(table.name(), table.columns(), table.pageSize(), Failures::Silent, source, target);
    sql::RowInserter writer(target, table.name(), table.columns(), statementForm(), maxRowsPerStatement);
    return copyRows(
        table, state, [source](QSqlQuery& query) { return StatementTable<R>::parse(query, source, nullptr); }, writer,
        true, report, source);
}

} // namespace records
