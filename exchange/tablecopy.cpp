#include "tablecopy.h"

#include <QDateTime>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlResult>

namespace records {

namespace {

using PageRows = QList<QVector<QVariant>>;

/// The rows of one page, held in memory behind a QSqlQuery, so that the records read them by
/// column name without the server driver rebuilding its field list for every value they read.
class PageResult : public QSqlResult
{
public:
    PageResult(const QSqlDriver* driver, QSqlRecord layout, PageRows rows)
        : QSqlResult(driver)
        , m_layout(std::move(layout))
        , m_rows(std::move(rows))
    {
        setActive(true);
        setSelect(true);
        setAt(QSql::BeforeFirstRow);
    }

protected:
    QVariant data(int column) override { return m_rows.at(at()).value(column); }
    bool isNull(int column) override { return data(column).isNull(); }
    bool reset(const QString&) override { return false; }
    bool fetch(int row) override
    {
        if (row < 0 || row >= m_rows.size())
            return false;
        setAt(row);
        return true;
    }
    bool fetchFirst() override { return fetch(0); }
    bool fetchLast() override { return fetch(m_rows.size() - 1); }
    int size() override { return m_rows.size(); }
    int numRowsAffected() override { return 0; }
    QSqlRecord record() const override { return m_layout; }

private:
    QSqlRecord m_layout;
    PageRows m_rows;
};

} // namespace

TableCopy::TableCopy(const QString& table, const QStringList& columns, unsigned int pageSize, Failures failures,
                     SafeSqlDatabase* source, SafeSqlDatabase* target)
    : m_table(table)
    , m_columns(columns)
    , m_pageSize(qMax(1u, pageSize))
    , m_failures(failures)
    , m_source(source)
    , m_target(target)
    , m_transaction(target, failures == Failures::Reported)
{
}

TableCopy::~TableCopy()
{
    if (!m_cursor)
        return;
    ConnectionLock lock(m_source);
    m_cursor.reset();
}

bool TableCopy::begin()
{
    // A missing table counts as empty, but within a snapshot of the source only one that the
    // source lacked from the start: a table it had and now cannot read is a failure.
    bool present = false;
    const bool listedAtStart = SourceSnapshot::lookUp(m_source, m_table, &present) && present;
    QSqlError error;
    bool counted = false;
    m_rows = 0;
    const bool ran = run(
        m_source, QStringLiteral("SELECT COUNT(*) as count FROM %1;").arg(sql::identifier(m_table)), {}, m_failures,
        [&](QSqlQuery& query) {
            counted = query.next();
            m_rows = counted ? query.value(QStringLiteral("count")).toUInt() : 0;
        },
        &error);
    if (!ran && (listedAtStart || !isMissingTable(error)))
        return false;
    if (ran && !counted)
        return false;

    // A statement of many rows, but of no more values than the driver takes, nor so many rows that
    // long texts would outgrow the server's packet.
    m_rowsPerStatement = qMax(1, qMin(maxRowsPerStatement, sql::placeholderLimit(m_target) / qMax(1, int(m_columns.size()))));
    QHash<QString, ColumnRule> rules;
    if (!columnRules(m_target, m_table, rules))
        return false;
    m_rules.clear();
    for (const QString& column : qAsConst(m_columns))
        m_rules << rules.value(column.toLower());
    m_idColumn = m_columns.indexOf(QLatin1String(key::id));
    m_sourceColumns.clear();

    // DELETE, not TRUNCATE: the server commits a TRUNCATE at once.
    m_spanned = SpanningTransaction::isOpenOn(m_target);
    if (m_spanned && !SpanningTransaction::isIntact(m_target))
        return false;
    return (m_spanned || m_transaction.begin())
        && run(m_target, QStringLiteral("DELETE FROM %1;").arg(sql::identifier(m_table)), {}, m_failures);
}

unsigned int TableCopy::pageCount() const
{
    return m_rows / m_pageSize + (m_rows % m_pageSize ? 1 : 0);
}

bool TableCopy::readPage(const std::function<void(QSqlQuery&)>& take)
{
    const QString table = sql::identifier(m_table);
    const QString id = sql::identifier(QLatin1String(key::id));
    const bool reported = m_failures == Failures::Reported;
    // The source connection is this copy's thread's own, so its statement may stay open from page
    // to page, while the skip warnings read the source.
    if (m_source->handle().driverName() != QLatin1String("QSQLITE"))
        return readKeyedPage(take);
    // Paging an SQLite table without an index would sort it whole for every page: one ordered
    // query is read instead, a page at a time.
    ConnectionLock lock(m_source);
    if (!m_cursor) {
        auto cursor = std::make_unique<QSqlQuery>(m_source->handle());
        cursor->setForwardOnly(true);
        const QString text = QStringLiteral("SELECT * FROM %1 ORDER BY %2;").arg(table, id);
        if (!(reported ? sql::exec(*cursor, text, m_source) : sql::execQuietly(*cursor, text, m_source)))
            return false;
        m_cursor = std::move(cursor);
    }
    for (unsigned int i = 0; i < m_pageSize && m_cursor->next(); ++i)
        take(*m_cursor);
    const QSqlError error = m_cursor->lastError();
    if (error.isValid() && reported)
        sql::report(error);
    return !error.isValid();
}

bool TableCopy::readKeyedPage(const std::function<void(QSqlQuery&)>& take)
{
    PageRows rows;
    QSqlRecord layout;
    {
        ConnectionLock lock(m_source);
        if (!m_cursor) {
            // Keyed on the last id read, each page starts where the previous one ended, whatever
            // the table's size; the first page starts below every unsigned id.
            auto cursor = std::make_unique<QSqlQuery>(m_source->handle());
            const QString text = QStringLiteral("SELECT * FROM %1 WHERE %2 > :last ORDER BY %2 LIMIT :count;")
                                     .arg(sql::identifier(m_table), sql::identifier(QLatin1String(key::id)));
            if (!sql::prepare(*cursor, text, {}, m_source, m_failures == Failures::Reported))
                return false;
            m_cursor = std::move(cursor);
            m_lastId = qlonglong(-1);
        }
        m_cursor->bindValue(QStringLiteral(":last"), m_lastId);
        m_cursor->bindValue(QStringLiteral(":count"), m_pageSize);
        if (!(m_failures == Failures::Reported ? sql::exec(*m_cursor, m_source) : sql::execQuietly(*m_cursor, m_source)))
            return false;
        layout = m_cursor->record();
        const int idColumn = layout.indexOf(QLatin1String(key::id));
        while (m_cursor->next()) {
            QVector<QVariant> values(layout.count());
            for (int i = 0; i < values.size(); ++i)
                values[i] = m_cursor->value(i);
            m_lastId = values.value(idColumn);
            rows << values;
        }
    }
    QSqlQuery page(new PageResult(m_source->handle().driver(), layout, std::move(rows)));
    while (page.next())
        take(page);
    return true;
}

bool TableCopy::accepts(const QSqlQuery& query)
{
    if (m_sourceColumns.isEmpty()) {
        const QSqlRecord layout = query.record();
        for (const QString& column : qAsConst(m_columns))
            m_sourceColumns << layout.indexOf(column);
    }
    for (int i = 0; i < m_columns.size() && i < m_rules.size(); ++i) {
        const ColumnRule& rule = m_rules.at(i);
        // A column the source lacks takes the record's default.
        if (rule.kind == ColumnRule::Other || m_sourceColumns.at(i) < 0)
            continue;
        const QVariant value = query.value(m_sourceColumns.at(i));
        if (acceptable(value, rule))
            continue;
        CopyRemark remark;
        remark.kind = rule.kind == ColumnRule::Text ? CopyRemark::UnstorableText : CopyRemark::InvalidValue;
        remark.table = m_table;
        const int idSource = m_idColumn >= 0 ? m_sourceColumns.at(m_idColumn) : -1;
        const QVariant id = idSource >= 0 ? query.value(idSource) : QVariant();
        remark.row = id.isNull() ? QStringLiteral("NULL") : id.toString();
        remark.column = m_columns.at(i);
        CopyRemarks::add(remark);
        return false;
    }
    return true;
}

void TableCopy::fitToColumns(QVector<QVariant>& values) const
{
    const int columns = qMax(1, int(m_columns.size()));
    for (int i = 0; i < values.size(); ++i) {
        const int column = i % columns;
        const int width = column < m_rules.size() ? m_rules.at(column).width : 0;
        QVariant& value = values[i];
        if (width > 0 && value.userType() == QMetaType::QString && value.toString().size() > width) {
            value = fitted(value.toString(), width);
            const int row = i - column;
            const QString id = m_idColumn >= 0 ? values.value(row + m_idColumn).toString() : QString();
            CopyRemarks::add(CopyRemark{CopyRemark::CutText, m_table, id, m_columns.at(column), width});
        }
    }
}

RowConverter::RowConverter(const QStringList& columns, const QVector<Kind>& kinds, bool roundsFloats)
    : m_columns(columns)
    , m_kinds(kinds)
    , m_roundsFloats(roundsFloats)
{
}

void RowConverter::resolve(QSqlQuery& query)
{
    // By name, as the records read them: a column the source lacks reads as null.
    const QSqlRecord layout = query.record();
    for (const QString& column : qAsConst(m_columns))
        m_indexes << layout.indexOf(column);
}

void RowConverter::append(QSqlQuery& query, QVector<QVariant>& values)
{
    if (m_indexes.isEmpty())
        resolve(query);
    for (int i = 0; i < m_indexes.size(); ++i) {
        const int index = m_indexes.at(i);
        const QVariant value = index < 0 ? QVariant() : query.value(index);
        switch (m_kinds.value(i, Kind::Text)) {
        case Kind::Unsigned:
            values << QVariant(value.toUInt());
            break;
        case Kind::Signed:
            values << QVariant(value.toInt());
            break;
        case Kind::Unsigned64:
            values << QVariant(value.toULongLong());
            break;
        case Kind::SignedFromUnsigned:
            values << QVariant(qint32(value.toUInt()));
            break;
        case Kind::Byte:
            values << QVariant(quint32(quint8(value.toUInt())));
            break;
        case Kind::Flag:
            values << QVariant(quint32(value.toUInt() != 0));
            break;
        case Kind::Real: {
            const float number = value.toFloat();
            values << (m_roundsFloats ? QVariant(roundedToSixDigits(number)) : QVariant(number));
            break;
        }
        case Kind::Text:
            values << storable(QVariant(value.toString()));
            break;
        case Kind::Minutes:
            values << storable(QVariant(value.toDateTime().toString(QStringLiteral("yyyy.MM.dd hh:mm"))));
            break;
        }
    }
}

bool TableCopy::commit()
{
    return m_spanned || m_transaction.commit();
}

bool TableCopy::readTrash()
{
    bool present = false;
    const bool listedAtStart = SourceSnapshot::lookUp(m_source, QLatin1String(key::deleteddata), &present) && present;
    QSqlError error;
    const QString text = QStringLiteral("SELECT * FROM %1 WHERE %2=:name;")
                             .arg(sql::identifier(QLatin1String(key::deleteddata)), sql::identifier(QLatin1String(key::name)));
    m_trash.clear();
    // Quietly: a configuration file has no list, and that is no error.
    const bool ran = run(
        m_source, text, {{QStringLiteral(":name"), m_table}}, Failures::Silent,
        [&](QSqlQuery& query) {
            while (query.next()) {
                // The server may compare names without regard to letter case; the list does not.
                if (query.value(QLatin1String(key::name)).toString() == m_table)
                    m_trash.insert(query.value(QLatin1String(key::value)).toUInt());
            }
        },
        &error);
    if (!ran && (listedAtStart || !isMissingTable(error))) {
        if (m_failures == Failures::Reported)
            sql::report(error);
        return false;
    }
    return true;
}

bool columnWidths(SafeSqlDatabase* db, const QString& table, QHash<QString, int>& widths)
{
    if (db->handle().driverName() != QLatin1String("QMYSQL"))
        return true;
    return run(db,
        QStringLiteral("SELECT COLUMN_NAME, CHARACTER_MAXIMUM_LENGTH FROM information_schema.COLUMNS WHERE "
                       "TABLE_SCHEMA = DATABASE() AND TABLE_NAME = :table AND CHARACTER_MAXIMUM_LENGTH IS NOT NULL;"),
        {{QStringLiteral(":table"), table}}, Failures::Silent, [&](QSqlQuery& query) {
            while (query.next())
                widths.insert(query.value(0).toString().toLower(), query.value(1).toInt());
        });
}

QString fitted(const QString& text, int width)
{
    if (width <= 0 || text.size() <= width)
        return text;
    return text.left(text.at(width - 1).isHighSurrogate() ? width - 1 : width);
}

} // namespace records
