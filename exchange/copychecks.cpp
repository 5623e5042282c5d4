/*
 * Supports a table copy with three things: a per-thread receiver for remarks, rules that tell
 * whether a value fits its target column, and a consistent view of the source for the length of
 * the copy. `columnRules` reads the rules from a MySQL target and `acceptable` tests single values
 * against them. A `SourceSnapshot` opens a transaction on the source and registers the table names
 * it found, which `lookUp` then answers from until the snapshot is destroyed.
 */
#include "copychecks.h"

#include "tablecopy.h"
#include "database/recordtable.h"
#include "database/safesqldatabase.h"

#include <QMutex>
#include <QMutexLocker>
#include <QSqlQuery>

#include <cfloat>
#include <cmath>
#include <limits>

namespace records {

namespace {

// The innermost `CopyRemarks` alive on this thread; other threads have their own and do not see
// it.
thread_local CopyRemarks* currentRemarks = nullptr;

// Guards `snapshots`, which is shared by all threads.
QMutex snapshotMutex;
struct SnapshotTables
{
    QSet<QString> names;
    bool ignoreCase = false;
};
// The tables each open source snapshot found, by source connection.
QHash<const SafeSqlDatabase*, SnapshotTables> snapshots;

bool isMySql(SafeSqlDatabase* db)
{
    return db->handle().driverName() == QLatin1String("QMYSQL");
}

// An n-bit column holds 0 to 2^n - 1 unsigned and -2^(n-1) to 2^(n-1) - 1 signed, so a tinyint
// gets 0 to 255 or -128 to 127. Plain `int` keeps the preset 32 bits. The 64-bit bounds come from
// `numeric_limits`, because shifting a 64-bit number by 64 is undefined.
ColumnRule integerRule(const QString& type, bool isUnsigned)
{
    ColumnRule rule;
    rule.kind = ColumnRule::Integer;
    rule.isUnsigned = isUnsigned;
    int bits = 32;
    if (type == QLatin1String("tinyint"))
        bits = 8;
    else if (type == QLatin1String("smallint"))
        bits = 16;
    else if (type == QLatin1String("mediumint"))
        bits = 24;
    else if (type == QLatin1String("bigint"))
        bits = 64;
    if (isUnsigned) {
        rule.minimum = 0;
        rule.maximum = bits == 64 ? std::numeric_limits<quint64>::max() : (quint64(1) << bits) - 1;
    } else {
        rule.minimum = bits == 64 ? std::numeric_limits<qint64>::min() : -(qint64(1) << (bits - 1));
        rule.maximum = bits == 64 ? quint64(std::numeric_limits<qint64>::max()) : (quint64(1) << (bits - 1)) - 1;
    }
    return rule;
}

bool integerInRange(const QVariant& value, const ColumnRule& rule)
{
    switch (value.userType()) {
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar: {
        // The sign is tested before the cast: -1 turned into a quint64 would be the largest value
        // there is and fail every upper bound.
        const qint64 number = value.toLongLong();
        return number >= rule.minimum && (number < 0 || quint64(number) <= rule.maximum);
    }
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar:
        // The lower bound needs no test here, since `integerRule` never sets a minimum above 0.
        return value.toULongLong() <= rule.maximum;
    case QMetaType::Double:
    case QMetaType::Float: {
        // Whole numbers only: 3.0 can pass, 3.5 cannot.
        const double number = value.toDouble();
        return std::isfinite(number) && std::floor(number) == number && number >= double(rule.minimum)
            && number <= double(rule.maximum);
    }
    case QMetaType::QString: {
        // A number that a source keeps as text (a server's DECIMAL); anything else is no number.
        const QString text = value.toString();
        bool ok = false;
        // Negative text is parsed as signed and the rest as unsigned, so the upper half of an
        // unsigned bigint is readable too. Text with a decimal point, such as "12.00", does not
        // parse and is refused.
        if (text.startsWith(QLatin1Char('-'))) {
            const qint64 number = text.toLongLong(&ok);
            return ok && number >= rule.minimum;
        }
        const quint64 number = text.toULongLong(&ok);
        return ok && number <= rule.maximum;
    }
    default:
        return false;
    }
}

bool finiteFloat(const QVariant& value)
{
    bool ok = true;
    double number = 0;
    switch (value.userType()) {
    case QMetaType::QString:
        number = value.toString().toDouble(&ok);
        break;
    case QMetaType::QByteArray:
        return false;
    default:
        number = value.toDouble(&ok);
    }
    // The FLT_MAX bound holds for double columns as well, since both types get the Float kind;
    // 1e39 is refused though a double can hold it.
    return ok && std::isfinite(number) && std::fabs(number) <= double(FLT_MAX);
}

} // namespace

// Receivers nest: the new one takes over and its destructor puts the previous one back. They must
// therefore be destroyed in reverse order, on the thread that created them.
CopyRemarks::CopyRemarks(std::function<void(const CopyRemark&)> sink)
    : m_sink(std::move(sink))
    , m_previous(currentRemarks)
{
    currentRemarks = this;
}

CopyRemarks::~CopyRemarks()
{
    currentRemarks = m_previous;
}

// Reaches the innermost receiver only; without one, or with an empty sink, the remark is dropped.
void CopyRemarks::add(const CopyRemark& remark)
{
    if (currentRemarks && currentRemarks->m_sink)
        currentRemarks->m_sink(remark);
}

// For a database other than MySQL this succeeds and leaves `rules` as it was. Otherwise the keys
// are lower-case column names, so look-ups must use lower case too.
bool columnRules(SafeSqlDatabase* db, const QString& table, QHash<QString, ColumnRule>& rules)
{
    if (!isMySql(db))
        return true;
    return run(db,
               QStringLiteral("SELECT COLUMN_NAME, DATA_TYPE, COLUMN_TYPE, IS_NULLABLE, CHARACTER_MAXIMUM_LENGTH, "
                              "CHARACTER_SET_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                              "AND TABLE_NAME = :table;"),
               {{QStringLiteral(":table"), table}}, Failures::Silent, [&](QSqlQuery& query) {
                   while (query.next()) {
                       const QString type = query.value(1).toString().toLower();
                       ColumnRule rule;
                       if (type.endsWith(QLatin1String("int"))) {
                           rule = integerRule(type, query.value(2).toString().contains(QLatin1String("unsigned"),
                                                                                       Qt::CaseInsensitive));
                       } else if (type == QLatin1String("float") || type == QLatin1String("double")) {
                           rule.kind = ColumnRule::Float;
                       } else if (!query.value(4).isNull()) {
                           rule.kind = ColumnRule::Text;
                           rule.width = query.value(4).toInt();
                           const QString charset = query.value(5).toString().toLower();
                           // These character sets store at most three bytes per character, which
                           // ends at U+FFFF.
                           rule.basicPlaneOnly = charset == QLatin1String("utf8") || charset == QLatin1String("utf8mb3");
                       }
                       rule.nullable = query.value(3).toString() == QLatin1String("YES");
                       rules.insert(query.value(0).toString().toLower(), rule);
                   }
               });
}

// A null in a column that is not nullable is refused for numbers only; text and other kinds let it
// through.
bool acceptable(const QVariant& value, const ColumnRule& rule)
{
    if (value.isNull())
        return rule.nullable || rule.kind == ColumnRule::Text || rule.kind == ColumnRule::Other;
    switch (rule.kind) {
    case ColumnRule::Integer:
        return integerInRange(value, rule);
    case ColumnRule::Float:
        return finiteFloat(value);
    case ColumnRule::Text:
        // Only what stays once the text is cut to its column is stored.
        return !rule.basicPlaneOnly || !hasCharactersBeyondBasicPlane(fitted(value.toString(), rule.width));
    case ColumnRule::Other:
        break;
    }
    return true;
}

// QString holds UTF-16, where a character above U+FFFF takes two surrogates: U+1F600 is stored as
// D83D DE00. Finding one surrogate is enough.
bool hasCharactersBeyondBasicPlane(const QString& text)
{
    for (const QChar c : text) {
        if (c.isSurrogate())
            return true;
    }
    return false;
}

SourceSnapshot::SourceSnapshot(SafeSqlDatabase* source)
    : m_source(source)
    , m_transaction(source, false)
{
}

SourceSnapshot::~SourceSnapshot()
{
    // The entry goes first, so `lookUp` stops answering for this source before its transaction
    // ends.
    if (m_registered) {
        QMutexLocker locker(&snapshotMutex);
        snapshots.remove(m_source);
    }
    // A server's snapshot was started by statement text; it ends as any transaction does.
    if (m_registered && isMySql(m_source) && !m_source->linkLost()) {
        ConnectionLock lock(m_source);
        m_source->handle().rollback();
    }
}

bool SourceSnapshot::begin()
{
    if (!m_source)
        return false;
    SnapshotTables tables;
    QString listing;
    if (isMySql(m_source)) {
        // Every read of the download then sees the base station as it was at this moment, also
        // while its software changes it.
        // A server that knows no four-byte Unicode keeps sending three-byte texts.
        run(m_source, QStringLiteral("SET NAMES utf8mb4;"), {}, Failures::Silent);
        // The isolation level applies to the next transaction only, so it has to be set right
        // before the start. MySQL takes a consistent snapshot only under REPEATABLE READ.
        if (!run(m_source, QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ;"), {}, Failures::Silent)
            || !run(m_source, QStringLiteral("START TRANSACTION WITH CONSISTENT SNAPSHOT;"), {}, Failures::Silent))
            return false;
        listing = QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE();");
    } else {
        // The first read takes the file's shared lock, which the transaction holds to its end:
        // another writer cannot change the file in between.
        if (!m_transaction.begin())
            return false;
        // SQLite matches table names without regard to case, so they are kept in lower case and
        // `lookUp` lowers its argument likewise.
        tables.ignoreCase = true;
        listing = QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table';");
    }
    // Set before the listing runs, so the destructor cleans up the open transaction even when the
    // listing fails and `begin` returns false.
    m_registered = true;
    const bool listed = run(m_source, listing, {}, Failures::Silent, [&](QSqlQuery& query) {
        while (query.next()) {
            const QString name = query.value(0).toString();
            tables.names.insert(tables.ignoreCase ? name.toLower() : name);
        }
    });
    QMutexLocker locker(&snapshotMutex);
    snapshots.insert(m_source, tables);
    return listed;
}

// The result says whether a snapshot of `db` is registered, `present` whether it had the table. On
// false `present` is left unset, so the caller must test the result first.
bool SourceSnapshot::lookUp(const SafeSqlDatabase* db, const QString& table, bool* present)
{
    QMutexLocker locker(&snapshotMutex);
    const auto it = snapshots.constFind(db);
    if (it == snapshots.constEnd())
        return false;
    *present = it->names.contains(it->ignoreCase ? table.toLower() : table);
    return true;
}

} // namespace records
