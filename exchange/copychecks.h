#pragma once

#include "database/transaction.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class SafeSqlDatabase;
class QSqlRecord;

namespace records {

/// What a table copy tells about one row of its source: a value the target cannot take as it is
/// (the copy of that table then fails), or a text cut to its column (the row is kept).
struct CopyRemark
{
    enum Kind {
        /// Not a valid value for its column: a number that is not one, out of the column's range,
        /// or NULL where the column takes none.
        InvalidValue,
        /// A text with characters that the target's column cannot hold.
        UnstorableText,
        /// A text longer than its column, cut to `width` characters.
        CutText,
    };
    Kind kind;
    QString table;
    /// The row's id as the source holds it ("NULL" for none).
    QString row;
    QString column;
    int width = 0;
};

/// Where a table copy says which source rows it left out as deleted: the download implements it.
class CopyReport
{
public:
    virtual ~CopyReport() = default;
    /// A warning naming one skipped row.
    virtual void warn(const QString& text) = 0;
};

/// Receives the remarks of the table copies that run in the thread that made it, for as long as
/// it lives; without one the remarks go nowhere.
class CopyRemarks
{
public:
    explicit CopyRemarks(std::function<void(const CopyRemark&)> sink);
    ~CopyRemarks();
    CopyRemarks(const CopyRemarks&) = delete;
    CopyRemarks& operator=(const CopyRemarks&) = delete;

    static void add(const CopyRemark& remark);

private:
    std::function<void(const CopyRemark&)> m_sink;
    CopyRemarks* m_previous;
};

/// What the target's column takes: whole numbers in a range, single-precision floats, texts of a
/// width (0: any) and, in a three-byte character set, without characters beyond the first plane.
struct ColumnRule
{
    enum Kind { Other, Integer, Float, Text };
    Kind kind = Other;
    bool nullable = true;
    bool isUnsigned = false;
    qint64 minimum = 0;
    quint64 maximum = 0;
    int width = 0;
    bool basicPlaneOnly = false;
};

/// The rules of the columns of `table` on a server, by lower-case column name; none for an SQLite
/// file, which enforces nothing. False when the server did not answer.
bool columnRules(SafeSqlDatabase* db, const QString& table, QHash<QString, ColumnRule>& rules);

/// Whether `value` can be stored in a column of `rule`: a text as it is once cut to the width.
bool acceptable(const QVariant& value, const ColumnRule& rule);

/// Whether `text` holds a character beyond the first plane (an emoji, say).
bool hasCharactersBeyondBasicPlane(const QString& text);

/// A read of a whole configuration source as one consistent state: one read transaction on an
/// SQLite file (no other writer can change it meanwhile), a consistent-snapshot transaction on a
/// server. While it is open, a table that the source had at the start and cannot read fails its
/// copy, instead of counting as a missing, empty table. Texts come from a server in full Unicode,
/// so that a character the laptop cannot store is seen rather than replaced on the way.
class SourceSnapshot
{
public:
    explicit SourceSnapshot(SafeSqlDatabase* source);
    /// Ends the read transaction.
    ~SourceSnapshot();
    SourceSnapshot(const SourceSnapshot&) = delete;
    SourceSnapshot& operator=(const SourceSnapshot&) = delete;

    /// Starts the transaction and reads which tables the source has. False when either failed.
    bool begin();

    /// Whether a snapshot is open on `db`; if so, `present` tells whether the source had `table`.
    static bool lookUp(const SafeSqlDatabase* db, const QString& table, bool* present);

private:
    SafeSqlDatabase* m_source;
    Transaction m_transaction;
    bool m_registered = false;
};

} // namespace records
