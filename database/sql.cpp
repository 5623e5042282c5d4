/*
 * Builds SQL text and runs it on a SafeSqlDatabase, falling back to the main connection when the
 * caller passes null. Names enter the text through identifier; values are bound as parameters or,
 * in the account statements, written through literal. Calls such as select, update and
 * RowInserter::insert take the connection's non-recursive lock themselves, so calling them with
 * that lock held deadlocks; exec, execQuietly, prepare and executePieces rely on the caller
 * holding it. Failures end in finish or RowInserter::failed, which pass the error to the
 * connection so that its next lock can reconnect.
 */
#include "sql.h"

#include "mysqlstatement.h"
#include "safesqldatabase.h"
#include "sqlitestatement.h"

#include <QDebug>
#include <QFile>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>

namespace sql {

namespace {

// Looks the main connection up at the time of the call, so _main_db must be set before anything
// passes null or uses a function without a connection parameter.
SafeSqlDatabase* given(SafeSqlDatabase* db)
{
    return db ? db : SafeSqlDatabase::_main_db;
}

// "mass" gives ":mass". The column name itself becomes the parameter name without quoting, so it
// has to consist of characters that a named placeholder allows.
QString placeholder(const QString& column)
{
    return QLatin1Char(':') + column;
}

// Prepares `text`, binds the values by placeholder name and reads every row, all under the lock.
// `failed` (optional) tells a failed statement from one that found nothing.
QList<QSqlRecord> selectRows(SafeSqlDatabase* db, const QString& text, const QVariantMap& binds,
                             bool* failed = nullptr)
{
    QList<QSqlRecord> rows;
    // Taking the lock may reopen a lost link, so the handle is fetched after it, not before.
    ConnectionLock lock(db);
    QSqlQuery query(db->handle());
    query.prepare(text);
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
        query.bindValue(it.key(), it.value());
    const bool ran = exec(query, db);
    // Written on success too, so the caller need not initialise the flag.
    if (failed)
        *failed = !ran;
    if (!ran)
        return rows;
    while (query.next())
        rows << query.record();
    return rows;
}

// For statements whose rows are of no interest. The result of prepare is not looked at; exec alone
// decides the return value. True means that the statement ran, not that it matched a row.
bool run(SafeSqlDatabase* db, const QString& text, const QVariantMap& binds = QVariantMap())
{
    ConnectionLock lock(db);
    QSqlQuery query(db->handle());
    query.prepare(text);
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
        query.bindValue(it.key(), it.value());
    return exec(query, db);
}

// Sends the text directly, without preparing it, so it suits statements that carry no parameters,
// such as table changes and grants.
bool runText(SafeSqlDatabase* db, const QString& text)
{
    ConnectionLock lock(db);
    QSqlQuery query(db->handle());
    return exec(query, text, db);
}

// An empty list stands both for a failed statement and for one without rows; callers that must
// tell them apart need selectRows and its flag.
QStringList firstColumn(SafeSqlDatabase* db, const QString& text)
{
    QStringList values;
    ConnectionLock lock(db);
    QSqlQuery query(db->handle());
    if (!exec(query, text, db))
        return values;
    while (query.next())
        values << query.value(0).toString();
    return values;
}

// Ends without a semicolon so that callers can append ORDER BY. A null value in the condition
// finds nothing, because comparing with NULL by "=" is not true in SQL.
QString whereText(const QString& table, const Condition& condition)
{
    return QStringLiteral("SELECT * FROM %1 WHERE %2=%3")
        .arg(identifier(table), identifier(condition.first), placeholder(condition.first));
}

// The key has to equal the placeholder written by whereText, colon included, or the value would
// not reach the statement.
QVariantMap bindOf(const Condition& condition)
{
    return {{placeholder(condition.first), condition.second}};
}

// 'user'@'host', or 'user' when the host is empty; each part escaped as a string literal.
QString fullUserName(SafeSqlDatabase* db, const QString& account, const QString& host)
{
    if (host.isEmpty())
        return literal(db, account);
    return literal(db, account) + QLatin1Char('@') + literal(db, host);
}

} // namespace

// A backtick inside the name is doubled, so it cannot end the quoted name early. The result is one
// name: "schema.table" would be taken as a single identifier containing a dot.
QString identifier(const QString& name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('`'), QLatin1String("``"));
    return QLatin1Char('`') + quoted + QLatin1Char('`');
}

// The driver's own formatting is preferred because the escaping rules differ between databases.
// The fallback, for a handle without a driver, doubles backslashes and single quotes: it's becomes
// 'it''s'. The result already includes the surrounding quotes, so callers must not add their own.
QString literal(SafeSqlDatabase* db, const QString& text)
{
    db = given(db);
    QSqlField field(QString(), QVariant::String);
    field.setValue(text);
    const QSqlDatabase handle = db->handle();
    if (handle.driver())
        return handle.driver()->formatValue(field);
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

void report(const QSqlError& error)
{
    qDebug() << "";
    qDebug() << "SQL request error: " << int(error.type());
    qDebug() << "Native code: " << error.nativeErrorCode();
    qDebug() << "Database: " << error.databaseText();
    qDebug() << "Driver: " << error.driverText();
    qDebug() << "Test: " << error.text();
}

namespace {

// What every runner does after exec: the report when asked for, and lost links remembered.
bool finish(QSqlQuery& query, bool ran, SafeSqlDatabase* db, bool reported)
{
    if (ran)
        return true;
    // Quiet runs drop just this printed report; the connection still hears of the error below, so
    // a lost link is noticed either way.
    if (reported)
        report(query.lastError());
    if (db)
        db->noteFailure(query.lastError());
    return false;
}

} // namespace

// The caller holds the lock, since noteFailure changes the connection's state under it. A null db
// is accepted here: the error is then printed but noted on no connection.
bool exec(QSqlQuery& query, SafeSqlDatabase* db)
{
    return finish(query, query.exec(), db, true);
}

bool exec(QSqlQuery& query, const QString& text, SafeSqlDatabase* db)
{
    return finish(query, query.exec(text), db, true);
}

// For statements whose failure the caller expects or reports itself; the error stays readable
// through the query's lastError.
bool execQuietly(QSqlQuery& query, SafeSqlDatabase* db)
{
    return finish(query, query.exec(), db, false);
}

bool execQuietly(QSqlQuery& query, const QString& text, SafeSqlDatabase* db)
{
    return finish(query, query.exec(text), db, false);
}

// Nothing is bound when the text is refused. A caller that binds by position, as RowInserter does,
// passes an empty map and adds its values afterwards.
bool prepare(QSqlQuery& query, const QString& text, const QVariantMap& binds, SafeSqlDatabase* db, bool reported)
{
    if (!query.prepare(text))
        return finish(query, false, db, reported);
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
        query.bindValue(it.key(), it.value());
    return true;
}

// The number of values one statement may bind, which RowInserter divides by its column count. With
// 7 columns that gives 32766 / 7 = 4680 rows per statement on SQLite and 65535 / 7 = 9362
// elsewhere.
int placeholderLimit(SafeSqlDatabase* db)
{
    return given(db)->handle().driverName() == QLatin1String("QSQLITE") ? 32766 : 65535;
}

QList<QSqlRecord> select(const QString& table, const Condition& condition)
{
    return select(table, condition, nullptr);
}

QList<QSqlRecord> select(const QString& table, const Condition& condition, SafeSqlDatabase* db)
{
    return selectRows(given(db), whereText(table, condition) + QLatin1Char(';'), bindOf(condition));
}

// An empty record means that no row matched or that the statement failed. No order is requested,
// so with several matches the database decides which one comes first.
QSqlRecord selectFirst(const QString& table, const Condition& condition)
{
    const QList<QSqlRecord> rows = select(table, condition);
    return rows.isEmpty() ? QSqlRecord() : rows.first();
}

QList<QSqlRecord> selectAsc(const QString& table, const Condition& condition, const QString& orderColumn)
{
    return selectRows(given(nullptr),
                      whereText(table, condition) + QStringLiteral(" ORDER BY %1 ASC;").arg(identifier(orderColumn)),
                      bindOf(condition));
}

QList<QSqlRecord> selectDesc(const QString& table, const Condition& condition, const QString& orderColumn)
{
    return selectRows(given(nullptr),
                      whereText(table, condition) + QStringLiteral(" ORDER BY %1 DESC;").arg(identifier(orderColumn)),
                      bindOf(condition));
}

// LOWER is applied to the column and to the value by the database, so its rules for letters count,
// not Qt's. An ordinary index on the column does not help this search.
QList<QSqlRecord> selectIgnoreCaseSensivity(const QString& table, const Condition& condition)
{
    const QString text = QStringLiteral("SELECT * FROM %1 WHERE LOWER(%2)=LOWER(%3);")
                             .arg(identifier(table), identifier(condition.first), placeholder(condition.first));
    return selectRows(given(nullptr), text, bindOf(condition));
}

QList<QSqlRecord> selectByLimit(const QString& table, unsigned int from, unsigned int count, SafeSqlDatabase* db,
                                bool* failed)
{
    // Pages are read in id order, so that consecutive pages neither skip nor repeat rows.
    const QString text =
        QStringLiteral("SELECT * FROM %1 ORDER BY %2 LIMIT :from, :count;").arg(identifier(table), identifier(key::id));
    // The offset counts rows, not ids: with ids 1, 2, 5 and 9, from 2 and count 2 give the rows 5
    // and 9. A loop over pages should look at the flag, otherwise a read error looks like the end
    // of the table.
    return selectRows(given(db), text, {{QStringLiteral(":from"), from}, {QStringLiteral(":count"), count}}, failed);
}

// Returns 0 for an empty table and for a failed statement alike; the overload with a condition can
// tell the two apart.
unsigned int count(const QString& table, SafeSqlDatabase* db)
{
    const QList<QSqlRecord> rows =
        selectRows(given(db), QStringLiteral("SELECT COUNT(*) as count FROM %1;").arg(identifier(table)), {});
    return rows.isEmpty() ? 0 : rows.first().value(QStringLiteral("count")).toUInt();
}

unsigned int count(const QString& table, const Condition& condition, bool* failed)
{
    const QString text = QStringLiteral("SELECT COUNT(*) as count FROM %1 WHERE %2=%3;")
                             .arg(identifier(table), identifier(condition.first), placeholder(condition.first));
    bool statementFailed = false;
    const QList<QSqlRecord> rows = selectRows(given(nullptr), text, bindOf(condition), &statementFailed);
    // COUNT yields one row even when nothing matches, so an empty result is treated as a failure
    // as well and not as a count of 0.
    if (failed)
        *failed = statementFailed || rows.isEmpty();
    return rows.isEmpty() ? 0 : rows.first().value(QStringLiteral("count")).toUInt();
}

// Inserts one row on the main connection and returns its generated id, or 0 when the statement
// fails. Names and placeholders are collected in the same pass over the map, so the two lists line
// up.
unsigned int insert(const QString& table, const QVariantMap& columns)
{
    QStringList names;
    QStringList placeholders;
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        names << identifier(it.key());
        placeholders << placeholder(it.key());
    }
    const QString text = QStringLiteral("INSERT INTO %1(%2) VALUES (%3)")
                             .arg(identifier(table), names.join(QStringLiteral(", ")),
                                  placeholders.join(QStringLiteral(", ")));
    SafeSqlDatabase* db = given(nullptr);
    ConnectionLock lock(db);
    QSqlQuery query(db->handle());
    query.prepare(text);
    for (auto it = columns.cbegin(); it != columns.cend(); ++it)
        query.bindValue(placeholder(it.key()), it.value());
    if (!exec(query, db))
        return 0;
    // Asked while the lock is still held, before another thread can insert on the same connection.
    return query.lastInsertId().toUInt();
}

// An empty list succeeds without touching the connection. The inserter lives for this call only; a
// caller with many lists keeps its own RowInserter so that the prepared statements are reused.
bool insert(const QString& table, const QStringList& columns, const QList<Row>& rows, SafeSqlDatabase* db,
            const InsertForm& form)
{
    if (rows.isEmpty())
        return true;
    RowInserter inserter(db, table, columns, form);
    return inserter.insert(rows);
}

RowInserter::RowInserter(SafeSqlDatabase* db, const QString& table, const QStringList& columns,
                         const InsertForm& form, int maxRows)
    : m_db(given(db))
    , m_columns(int(columns.size()))
    , m_form(form)
{
    QStringList names;
    for (const QString& column : columns)
        names << identifier(column);
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    // The same separator stands between the marks of a row and, in statement, between the rows.
    // Three columns and a separator of "," give "(?,?,?)".
    m_group = QLatin1Char('(') + marks.join(form.separator) + QLatin1Char(')');
    m_head = QStringLiteral("INSERT INTO %1(%2) VALUES ").arg(identifier(table), names.join(QStringLiteral(", ")));
    // One statement carries at most as many values as the driver takes; longer lists go in chunks.
    m_rowsPerStatement = qMax(1, placeholderLimit(m_db) / qMax(1, m_columns));
    if (maxRows > 0)
        m_rowsPerStatement = qMin(m_rowsPerStatement, maxRows);
    // At most one of the two direct paths is chosen, with SQLite asked first; when neither is
    // available, the chunks go through QSqlQuery.
    m_native = SqliteStatement::isAvailable(m_db);
    m_client = !m_native && MysqlStatement::isAvailable(m_db);
}

RowInserter::~RowInserter()
{
    // Without a kept statement there is nothing to release, and the lock, which may probe or
    // reopen the link, is not taken. Otherwise the statements are released under it, as they
    // belong to the connection. The inserter must therefore not be destroyed while its owner holds
    // that lock, and the connection has to outlive it.
    if (!m_full && !m_nativeFull && !m_nativeSingle && !m_clientFull)
        return;
    ConnectionLock lock(m_db);
    m_full.reset();
    m_nativeFull.reset();
    m_nativeSingle.reset();
    m_clientFull.reset();
}

bool RowInserter::insert(const QList<Row>& rows)
{
    static const QVariant missing;
    return insertRows(int(rows.size()), [&rows](int row, int column) -> const QVariant& {
        const Row& values = rows.at(row);
        return column < values.size() ? values.at(column) : missing;
    });
}

bool RowInserter::insert(const QVector<QVariant>& values)
{
    const int columns = qMax(1, m_columns);
    // The values lie row after row: with 3 columns, row 2 and column 1 are at index 7. The
    // division rounds down, so 7 values give 2 rows and the last value is not inserted.
    return insertRows(int(values.size()) / columns, [&values, columns](int row, int column) -> const QVariant& {
        return values.at(row * columns + column);
    });
}

// Sends the rows in chunks: 10000 rows at 4680 per statement go as 4680, 4680 and 640. The first
// failing chunk ends the call, and chunks already written stay unless the caller's transaction is
// rolled back.
bool RowInserter::insertRows(int rows, const ValueAt& value)
{
    const int columns = qMax(1, m_columns);
    for (int first = 0; first < rows; first += m_rowsPerStatement) {
        const int chunk = qMin(m_rowsPerStatement, rows - first);
        // Held for one chunk, so other threads can use the connection between chunks. The helpers
        // called below run under it and must not lock again.
        ConnectionLock lock(m_db);
        bool native = m_native || m_client;
        // One value that the direct path cannot bind sends the whole chunk through QSqlQuery; the
        // next chunk is judged afresh.
        for (int r = first; native && r < first + chunk; ++r) {
            for (int c = 0; native && c < columns; ++c) {
                const QVariant& v = value(r, c);
                native = m_native ? SqliteStatement::bindsNatively(v) : MysqlStatement::bindsNatively(v);
            }
        }
        if (native) {
            if (!(m_native ? insertNatively(first, chunk, value) : insertThroughClient(first, chunk, value)))
                return false;
            continue;
        }
        QSqlQuery single(m_db->handle());
        QSqlQuery* query = &single;
        // The kept statement has a fixed number of rows, so it fits full chunks; a shorter one
        // needs its own text.
        if (chunk == m_rowsPerStatement && m_full) {
            query = m_full.get();
        } else {
            if (!prepare(single, statement(chunk), {}, m_db, m_form.reported))
                return false;
            // A full chunk comes again: its prepared statement is kept for the next one.
            if (chunk == m_rowsPerStatement) {
                m_full = std::make_unique<QSqlQuery>(single);
                query = m_full.get();
            }
        }
        // Values are bound by position, so this order, row by row and column by column, has to
        // match the question marks that statement writes.
        for (int r = first; r < first + chunk; ++r) {
            for (int c = 0; c < columns; ++c)
                query->addBindValue(value(r, c));
        }
        if (!finish(*query, query->exec(), m_db, m_form.reported))
            return false;
    }
    return true;
}

bool RowInserter::insertNatively(int first, int rows, const ValueAt& value)
{
    const int columns = qMax(1, m_columns);
    // A full chunk uses one kept statement, prepared at its first use.
    if (rows == m_rowsPerStatement) {
        if (!m_nativeFull)
            m_nativeFull = std::make_unique<SqliteStatement>(m_db, statement(rows));
        if (!m_nativeFull->isValid()) {
            // The error is copied before the reset destroys the statement that holds it. Dropping
            // the invalid statement makes the next full chunk prepare a new one.
            const QSqlError error = m_nativeFull->lastError();
            m_nativeFull.reset();
            return failed(error);
        }
        // The flat index is split back into row and column: with 3 columns and first at 200, index
        // 7 is row 202, column 1.
        return m_nativeFull->run(rows * columns, [&](int i) -> const QVariant& {
            return value(first + i / columns, i % columns);
        }) || failed(m_nativeFull->lastError());
    }
    // Outside a transaction the rows left over at the end of a list go in one statement, all or
    // none, as on the other drivers.
    if (!SqliteStatement::inTransaction(m_db)) {
        // The local variable hides the member function of the same name, hence this->statement.
        SqliteStatement statement(m_db, this->statement(rows));
        return (statement.isValid()
                && statement.run(rows * columns, [&](int i) -> const QVariant& {
                       return value(first + i / columns, i % columns);
                   }))
            || failed(statement.lastError());
    }
    // Inside one, where the caller's rollback undoes a partial write, they go row by row through
    // one kept statement: a short statement would be prepared anew for every list.
    if (!m_nativeSingle)
        m_nativeSingle = std::make_unique<SqliteStatement>(m_db, statement(1));
    if (!m_nativeSingle->isValid()) {
        const QSqlError error = m_nativeSingle->lastError();
        m_nativeSingle.reset();
        return failed(error);
    }
    // Stops at the first row that fails; the rows before it stay written until the caller rolls
    // back.
    for (int r = first; r < first + rows; ++r) {
        if (!m_nativeSingle->run(columns, [&](int c) -> const QVariant& { return value(r, c); }))
            return failed(m_nativeSingle->lastError());
    }
    return true;
}

bool RowInserter::insertThroughClient(int first, int rows, const ValueAt& value)
{
    const int columns = qMax(1, m_columns);
    const auto at = [&](int i) -> const QVariant& { return value(first + i / columns, i % columns); };
    // A short chunk is prepared for this one use, since its text depends on the row count; the
    // kept statement remains for full chunks.
    if (rows != m_rowsPerStatement) {
        MysqlStatement statement(m_db, this->statement(rows));
        return (statement.isValid() && statement.run(rows * columns, at)) || failed(statement.lastError());
    }
    if (!m_clientFull)
        m_clientFull = std::make_unique<MysqlStatement>(m_db, statement(rows));
    if (m_clientFull->isValid() && m_clientFull->run(rows * columns, at))
        return true;
    // A statement that failed is prepared again for the next chunk: its link may be another by then.
    const QSqlError error = m_clientFull->lastError();
    m_clientFull.reset();
    return failed(error);
}

// The counterpart of finish for the direct paths, which have no QSqlQuery to ask. It returns false
// whatever the error, so callers can write "ran || failed(error)". Runs under the lock taken in
// insertRows.
bool RowInserter::failed(const QSqlError& error) const
{
    if (m_form.reported)
        report(error);
    m_db->noteFailure(error);
    return false;
}

// With a separator of "," two rows of two columns end in "VALUES (?,?),(?,?)", followed by the
// form's terminator.
QString RowInserter::statement(int rows) const
{
    QStringList groups;
    for (int i = 0; i < rows; ++i)
        groups << m_group;
    return m_head + groups.join(m_form.separator) + m_form.terminator;
}

// True when the statement ran, even if no row has the key.
bool update(const QString& table, const Condition& keyCondition, const QVariantMap& columns)
{
    QString setList;
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        if (!setList.isEmpty())
            setList += QStringLiteral(", ");
        setList += identifier(it.key()) + QLatin1Char('=') + placeholder(it.key());
    }
    const QString text = QStringLiteral("UPDATE %1 SET %2 WHERE %3=%4")
                             .arg(identifier(table), setList, identifier(keyCondition.first),
                                  placeholder(keyCondition.first));
    QVariantMap binds;
    for (auto it = columns.cbegin(); it != columns.cend(); ++it)
        binds.insert(placeholder(it.key()), it.value());
    // Inserted last on purpose of order: a column that is also the key shares its placeholder, and
    // the key's value replaces the one from columns. The key itself can therefore not be changed
    // through this call.
    binds.insert(placeholder(keyCondition.first), keyCondition.second);
    return run(given(nullptr), text, binds);
}

bool remove(const QString& table, const Condition& condition)
{
    return run(given(nullptr),
               QStringLiteral("DELETE FROM %1 WHERE %2=%3;")
                   .arg(identifier(table), identifier(condition.first), placeholder(condition.first)),
               bindOf(condition));
}

bool removeAll(const QString& table, SafeSqlDatabase* db)
{
    return runText(given(db), QStringLiteral("DELETE FROM %1;").arg(identifier(table)));
}

// With an empty preceding name the column goes to the end of the table. Adding a column that
// exists is an error on the server, which is why the schema steps look at columns first.
bool addColumn(const QString& table, const QString& column, const QString& columnType, const QString& preceding)
{
    // The column type is a constant of the caller's migration, never outside input.
    QString text = QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(identifier(table), identifier(column), columnType);
    if (!preceding.isEmpty())
        text += QStringLiteral(" AFTER %1").arg(identifier(preceding));
    return runText(given(nullptr), text + QLatin1Char(';'));
}

bool removeColumn(const QString& table, const QString& column)
{
    return runText(given(nullptr),
                   QStringLiteral("ALTER TABLE %1 DROP COLUMN %2;").arg(identifier(table), identifier(column)));
}

// SHOW COLUMNS gives the column name first. A table has at least one column, so callers such as
// movePressures take an empty list as a table that could not be read.
QStringList columns(const QString& table)
{
    return firstColumn(given(nullptr), QStringLiteral("SHOW COLUMNS FROM %1;").arg(identifier(table)));
}

QStringList tables()
{
    return firstColumn(given(nullptr), QStringLiteral("SHOW TABLES;"));
}

// All pairs go in one statement, which the server works through from left to right: a to tmp, b to
// a, tmp to b swaps two tables. If one rename fails, none takes effect. An empty list leaves a
// statement without names, which the server refuses.
bool renameTables(const QList<QPair<QString, QString>>& names)
{
    QStringList pairs;
    for (const auto& pair : names)
        pairs << QStringLiteral("%1 TO %2").arg(identifier(pair.first), identifier(pair.second));
    return runText(given(nullptr), QStringLiteral("RENAME TABLE %1;").arg(pairs.join(QStringLiteral(", "))));
}

// Gives 0 when the lookup fails, when the table is unknown and when it has no counter, since NULL
// converts to 0.
unsigned int autoIncrement(const QString& schema, const QString& table)
{
    const QList<QSqlRecord> rows = selectRows(
        given(nullptr),
        QStringLiteral("SELECT AUTO_INCREMENT as value FROM  INFORMATION_SCHEMA.TABLES WHERE TABLE_SCHEMA=:schema "
                       "AND TABLE_NAME=:table;"),
        {{QStringLiteral(":schema"), schema}, {QStringLiteral(":table"), table}});
    return rows.isEmpty() ? 0 : rows.first().value(QStringLiteral("value")).toUInt();
}

bool setAutoIncrement(const QString& table, unsigned int counter)
{
    // The server cannot prepare a parameter here; the driver then writes the bound value into
    // the text as a decimal number.
    return run(given(nullptr), QStringLiteral("ALTER TABLE %1 AUTO_INCREMENT=:value;").arg(identifier(table)),
               {{QStringLiteral(":value"), counter}});
}

bool setEngine(const QString& table, const QString& engine)
{
    // As above: the engine name reaches the server as a quoted, escaped string.
    return run(given(nullptr), QStringLiteral("ALTER TABLE %1 ENGINE=:engine;").arg(identifier(table)),
               {{QStringLiteral(":engine"), engine}});
}

// CREATE USER IF NOT EXISTS leaves the password of an existing account as it is, so ALTER USER
// sets it in both cases. The grant and the flush are tried even when that part failed, but the
// result is true only when all four statements ran. Account and password are filled in by one arg
// call, so a password containing "%1" is not expanded.
bool createUser(const QString& account, const QString& password, const QString& database, const QString& host)
{
    SafeSqlDatabase* db = given(nullptr);
    const QString user = fullUserName(db, account, host);
    // An account that is already there is expected (an earlier installation left it): it gets the
    // configured password, without a failure report.
    const bool created =
        runText(db, QStringLiteral("CREATE USER IF NOT EXISTS %1 IDENTIFIED BY %2;").arg(user, literal(db, password)))
        && runText(db, QStringLiteral("ALTER USER %1 IDENTIFIED BY %2;").arg(user, literal(db, password)));
    const bool granted =
        runText(db, QStringLiteral("GRANT ALL PRIVILEGES ON %1.* TO %2;").arg(identifier(database), user));
    const bool flushed = runText(db, QStringLiteral("FLUSH PRIVILEGES;"));
    return created && granted && flushed;
}

// When the account is unknown or the statement fails there are no lines to search, and the answer
// is false.
bool checkAllRights(const QString& account, const QString& host)
{
    SafeSqlDatabase* db = given(nullptr);
    const QStringList grants =
        firstColumn(db, QStringLiteral("SHOW GRANTS FOR %1;").arg(fullUserName(db, account, host)));
    for (const QString& line : grants) {
        if (line.toLower().contains(QLatin1String("all privileges")))
            return true;
    }
    return false;
}

bool setAllRights(const QString& account, const QString& database, const QString& host, SafeSqlDatabase* db)
{
    db = given(db);
    const bool granted = runText(db, QStringLiteral("GRANT ALL PRIVILEGES ON %1.* TO %2;")
                                         .arg(identifier(database), fullUserName(db, account, host)));
    // The result tells of the GRANT alone; a failed flush is reported but does not change it.
    if (granted)
        runText(db, QStringLiteral("FLUSH PRIVILEGES;"));
    return granted;
}

namespace {

// The script's text: UTF-8 up to the first NUL byte, if there is one.
QString scriptText(const QByteArray& content)
{
    const int nul = content.indexOf('\0');
    return QString::fromUtf8(nul < 0 ? content : content.left(nul));
}

// The script's pieces: split at every "#", empty pieces kept.
QStringList scriptPieces(const QString& text)
{
    // Two statements are written "A#B". With "A#B#" the third piece is empty, so both run and
    // executePieces still returns false. A "#" inside a string or a comment of the script splits
    // there too.
    return text.split(QLatin1Char('#'));
}

// Caller holds the lock. An empty piece counts as a failed statement.
bool executePieces(SafeSqlDatabase* db, const QStringList& pieces)
{
    bool ok = true;
    for (const QString& piece : pieces) {
        // A query of its own for each piece releases the previous statement's result before the
        // next one is sent.
        QSqlQuery query(db->handle());
        if (piece.trimmed().isEmpty()) {
            ok = false;
            continue;
        }
        // The statement stands before "&& ok" so that it runs even after an earlier piece failed;
        // the other way round, the first failure would skip the rest.
        ok = exec(query, piece, db) && ok;
    }
    return ok;
}

} // namespace

bool createDB(const QString& database, const QString& schemaFile)
{
    // The schema file's opening is not tested: an unreadable file gives one empty piece, which fails.
    QFile file(schemaFile);
    file.open(QIODevice::ReadOnly | QIODevice::Text);
    return createDBFromScript(database, scriptText(file.readAll()));
}

// An existing database of that name is dropped first and does not come back when a later step
// fails.
bool createDBFromScript(const QString& database, const QString& script)
{
    SafeSqlDatabase* db = given(nullptr);
    // One lock covers the whole sequence, because USE changes the default database of the shared
    // connection and another thread's statement in between would run in the wrong place. The
    // connection stays on the new database afterwards.
    ConnectionLock lock(db);
    {
        QSqlQuery drop(db->handle());
        // The result is ignored: if the old database could not be dropped, the CREATE below fails
        // and decides.
        exec(drop, QStringLiteral("DROP DATABASE IF EXISTS %1;").arg(identifier(database)), db);
    }
    bool ok = false;
    {
        QSqlQuery create(db->handle());
        ok = exec(create,
                  QStringLiteral("CREATE DATABASE %1 DEFAULT CHARACTER SET utf8 DEFAULT COLLATE utf8_general_ci;")
                      .arg(identifier(database)),
                  db);
    }
    {
        QSqlQuery use(db->handle());
        ok = exec(use, QStringLiteral("USE %1;").arg(identifier(database)), db) && ok;
    }
    // Without the new database selected, the script would run against whatever database the
    // connection used before.
    if (!ok)
        return false;
    return executePieces(db, scriptPieces(script));
}

// Unlike createDB, a file that cannot be opened ends the call before any statement is sent.
bool execute(const QString& scriptFile, SafeSqlDatabase* db)
{
    QFile file(scriptFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    return executeText(scriptText(file.readAll()), db);
}

bool executeText(const QString& script, SafeSqlDatabase* db)
{
    db = given(db);
    const QStringList pieces = scriptPieces(script);
    // Held over all pieces, so no other thread's statement comes between them; a long script keeps
    // other users of the connection waiting.
    ConnectionLock lock(db);
    return executePieces(db, pieces);
}

// Takes no lock itself, so it can run where the caller already holds the connection's mutex.
bool checkConnection(SafeSqlDatabase* db)
{
    QSqlQuery query(given(db)->handle());
    return exec(query, QStringLiteral("SELECT 1;"), db);
}

// Replaces double quotes by single ones, so that say "hi" becomes say 'hi'. It adds no escaping;
// text meant as an SQL string goes through literal.
QString prepareString(QString text)
{
    return text.replace(QLatin1Char('"'), QLatin1Char('\''));
}

} // namespace sql
