#pragma once

#include <QList>
#include <QPair>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <QVariantMap>

#include <functional>
#include <memory>

class QSqlError;
class SafeSqlDatabase;
namespace sql {
class MysqlStatement;
class SqliteStatement;
}

/// Shared names: tables, columns, databases, hosts and the application's database account.
namespace key {
extern const char* const users;
extern const char* const settings;
extern const char* const categories;
extern const char* const objects;
extern const char* const objectlines;
extern const char* const steps;
extern const char* const tests;
extern const char* const deleteddata;
extern const char* const id;
extern const char* const owner;
extern const char* const category;
extern const char* const object;
extern const char* const template_;
extern const char* const name;
extern const char* const value;
extern const char* const type;
extern const char* const login;
extern const char* const pass;
extern const char* const unused;
extern const char* const label;
extern const char* const latitude;
extern const char* const longitude;
extern const char* const address;
extern const char* const description;
extern const char* const repeat_type;
extern const char* const repeat_value;
extern const char* const identify;
extern const char* const hdate;
extern const char* const input_pressure;
extern const char* const input_deviation;
extern const char* const output_pressure;
extern const char* const output_deviation;
extern const char* const sett_database_version;
extern const char* const talvomera_laptop;
extern const char* const talvomera_kit;
extern const char* const mysql;
extern const char* const root;
extern const char* const localhost;
extern const char* const db_host;
extern const char* const db_user;
/// The application account's password: an installation value, read from the configuration.
QString db_password();
} // namespace key

/// Statement helpers. Each runs one statement under the connection's lock, reads what it needs
/// and returns plain values. Table and column names are written as quoted identifiers; every
/// value is bound. A failed statement is reported on the diagnostic output only.
namespace sql {

/// (column, value): "column=:column" with the value bound.
using Condition = QPair<QString, QVariant>;
using Row = QList<QVariant>;

/// `name` as an identifier: in backticks, inner backticks doubled.
QString identifier(const QString& name);
/// `text` as a string literal written by the connection's driver: quoted and escaped.
QString literal(SafeSqlDatabase* db, const QString& text);

/// Executes a prepared query, or `text` on an unprepared one; writes the six-line report on
/// failure. Lost server links are remembered on `db` so that its next lock reconnects.
bool exec(QSqlQuery& query, SafeSqlDatabase* db = nullptr);
bool exec(QSqlQuery& query, const QString& text, SafeSqlDatabase* db = nullptr);
/// As exec, but prints nothing: for statements whose callers learn of a failure only from the
/// result. Lost server links are still remembered on `db`.
bool execQuietly(QSqlQuery& query, SafeSqlDatabase* db = nullptr);
bool execQuietly(QSqlQuery& query, const QString& text, SafeSqlDatabase* db = nullptr);
/// Prepares `text` and binds `binds` by placeholder name. When the driver or the server refuses
/// the text, returns false with the refusal in query.lastError(), reported when `reported`.
bool prepare(QSqlQuery& query, const QString& text, const QVariantMap& binds, SafeSqlDatabase* db, bool reported);
void report(const QSqlError& error);

/// Most positional values one statement may carry on the connection's driver.
int placeholderLimit(SafeSqlDatabase* db);

QList<QSqlRecord> select(const QString& table, const Condition& condition);
QList<QSqlRecord> select(const QString& table, const Condition& condition, SafeSqlDatabase* db);
QSqlRecord selectFirst(const QString& table, const Condition& condition);
QList<QSqlRecord> selectAsc(const QString& table, const Condition& condition, const QString& orderColumn);
QList<QSqlRecord> selectDesc(const QString& table, const Condition& condition, const QString& orderColumn);
QList<QSqlRecord> selectIgnoreCaseSensivity(const QString& table, const Condition& condition);
/// `failed` (optional), here and in `count`, tells a failed statement from one that found nothing.
QList<QSqlRecord> selectByLimit(const QString& table, unsigned int from, unsigned int count, SafeSqlDatabase* db,
                                bool* failed = nullptr);
unsigned int count(const QString& table, SafeSqlDatabase* db);
unsigned int count(const QString& table, const Condition& condition, bool* failed = nullptr);
unsigned int insert(const QString& table, const QVariantMap& columns);
/// How a multi-row insert spells its statements and whether a failure is reported.
struct InsertForm
{
    QString separator = QStringLiteral(", "); ///< between the placeholders of a row, and between rows
    QString terminator;                       ///< after the last row of a statement
    bool reported = true;
};
/// Rows go in statements of whole rows under the placeholder limit, in list order; an empty list
/// succeeds without a statement.
bool insert(const QString& table, const QStringList& columns, const QList<Row>& rows, SafeSqlDatabase* db,
            const InsertForm& form = InsertForm());
/// The multi-row insert of `insert` into one table, for a caller that inserts many lists: the
/// statement of a full chunk is prepared once and executed again for every later full chunk. The
/// kept statement belongs to this object alone; the connection's lock is taken for each chunk.
class RowInserter
{
public:
    /// `maxRows` (0: none) caps the rows of one statement below the placeholder limit.
    RowInserter(SafeSqlDatabase* db, const QString& table, const QStringList& columns,
                const InsertForm& form = InsertForm(), int maxRows = 0);
    ~RowInserter();
    RowInserter(const RowInserter&) = delete;
    RowInserter& operator=(const RowInserter&) = delete;

    bool insert(const QList<Row>& rows);
    /// The same for rows held one after another in one flat list of values, in column order.
    bool insert(const QVector<QVariant>& values);
    int rowsPerStatement() const { return m_rowsPerStatement; }

private:
    using ValueAt = std::function<const QVariant&(int row, int column)>;
    /// Sends `rows` rows in chunks, the values read by row and column.
    bool insertRows(int rows, const ValueAt& value);
    /// One chunk through SQLite's own statements: a full chunk by the kept statement of full
    /// chunks, a shorter one row by row through a kept statement of one row.
    bool insertNatively(int first, int rows, const ValueAt& value);
    /// One chunk through the MariaDB client library's own statement: a full chunk by the kept
    /// statement of full chunks, a shorter one by a statement of its own.
    bool insertThroughClient(int first, int rows, const ValueAt& value);
    bool failed(const QSqlError& error) const;
    QString statement(int rows) const;

    SafeSqlDatabase* m_db;
    int m_columns;
    InsertForm m_form;
    QString m_group;
    QString m_head;
    int m_rowsPerStatement = 1;
    std::unique_ptr<QSqlQuery> m_full;
    bool m_native = false;
    std::unique_ptr<SqliteStatement> m_nativeFull;
    std::unique_ptr<SqliteStatement> m_nativeSingle;
    bool m_client = false;
    std::unique_ptr<MysqlStatement> m_clientFull;
};
bool update(const QString& table, const Condition& keyCondition, const QVariantMap& columns);
bool remove(const QString& table, const Condition& condition);
bool removeAll(const QString& table, SafeSqlDatabase* db);
bool addColumn(const QString& table, const QString& column, const QString& columnType, const QString& preceding);
bool removeColumn(const QString& table, const QString& column);
QStringList columns(const QString& table);
QStringList tables();
bool renameTables(const QList<QPair<QString, QString>>& names);
unsigned int autoIncrement(const QString& schema, const QString& table);
bool setAutoIncrement(const QString& table, unsigned int counter);
bool setEngine(const QString& table, const QString& engine);
bool createUser(const QString& account, const QString& password, const QString& database, const QString& host);
bool checkAllRights(const QString& account, const QString& host);
bool setAllRights(const QString& account, const QString& database, const QString& host, SafeSqlDatabase* db);
bool createDB(const QString& database, const QString& schemaFile);
/// createDB with the schema given as text (the local schema with its configured values filled in).
bool createDBFromScript(const QString& database, const QString& script);
bool execute(const QString& scriptFile, SafeSqlDatabase* db);
/// `execute` for a script already in memory: the same pieces, run the same way.
bool executeText(const QString& script, SafeSqlDatabase* db);
/// Runs "SELECT 1;" without locking: only for SafeSqlDatabase::lock, which holds the lock.
bool checkConnection(SafeSqlDatabase* db);
QString prepareString(QString text);

} // namespace sql
