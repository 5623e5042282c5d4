#include "mysqlstatement.h"

#include "safesqldatabase.h"

#include <mysql.h>

#include <vector>

namespace sql {

namespace {

MYSQL* libraryHandle(SafeSqlDatabase* db)
{
    return db ? static_cast<MYSQL*>(db->libraryHandle("QMYSQL", "MYSQL*")) : nullptr;
}

} // namespace

/// What the bound values point at while the statement runs, kept from run to run.
struct MysqlStatement::Buffers
{
    std::vector<MYSQL_BIND> binds;
    /// One number per value, whatever its kind: a bind points at its own slot.
    union Number
    {
        qint32 i32;
        quint32 u32;
        qint64 i64;
        quint64 u64;
        double real;
    };
    std::vector<Number> numbers;
    std::vector<QByteArray> texts;
    std::vector<unsigned long> lengths;
};

MysqlStatement::MysqlStatement(SafeSqlDatabase* db, const QString& text)
    : m_buffers(std::make_unique<Buffers>())
{
    MYSQL* link = libraryHandle(db);
    if (!link) {
        m_error = QSqlError(QStringLiteral("No MySQL connection"), QString(), QSqlError::ConnectionError);
        return;
    }
    m_statement = mysql_stmt_init(link);
    if (!m_statement) {
        m_error = QSqlError(QStringLiteral("Unable to prepare statement"), QString::fromUtf8(mysql_error(link)),
                            QSqlError::StatementError, QString::number(mysql_errno(link)));
        return;
    }
    const QByteArray utf8 = text.toUtf8();
    if (mysql_stmt_prepare(m_statement, utf8.constData(), utf8.size()) != 0) {
        fail(QStringLiteral("Unable to prepare statement"));
        mysql_stmt_close(m_statement);
        m_statement = nullptr;
    }
}

MysqlStatement::~MysqlStatement()
{
    // A statement whose link was closed meanwhile is only freed: the library detached it then.
    if (m_statement)
        mysql_stmt_close(m_statement);
}

bool MysqlStatement::isAvailable(SafeSqlDatabase* db)
{
    return libraryHandle(db) != nullptr;
}

bool MysqlStatement::bindsNatively(const QVariant& value)
{
    switch (value.userType()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::QString:
        return true;
    default:
        return value.isNull();
    }
}

bool MysqlStatement::run(int count, const std::function<const QVariant&(int)>& value)
{
    if (!m_statement)
        return false;
    if (count < 0 || static_cast<unsigned long>(count) != mysql_stmt_param_count(m_statement)) {
        m_error = QSqlError(QStringLiteral("Parameter count mismatch"), QString(), QSqlError::StatementError);
        return false;
    }
    Buffers& b = *m_buffers;
    const size_t n = size_t(count);
    b.binds.assign(n, MYSQL_BIND());
    b.numbers.resize(n);
    b.texts.resize(n);
    b.lengths.resize(n);
    // As Qt's driver binds: null first, whole numbers as 32 or 64 bits with their sign, floats as
    // doubles, texts as UTF-8 in the link's character set.
    for (size_t i = 0; i < n; ++i) {
        const QVariant& v = value(int(i));
        MYSQL_BIND& bind = b.binds[i];
        if (v.isNull()) {
            bind.buffer_type = MYSQL_TYPE_NULL;
            continue;
        }
        switch (v.userType()) {
        case QMetaType::Int:
            b.numbers[i].i32 = v.toInt();
            bind.buffer_type = MYSQL_TYPE_LONG;
            bind.buffer = &b.numbers[i];
            break;
        case QMetaType::UInt:
            b.numbers[i].u32 = v.toUInt();
            bind.buffer_type = MYSQL_TYPE_LONG;
            bind.buffer = &b.numbers[i];
            bind.is_unsigned = 1;
            break;
        case QMetaType::LongLong:
            b.numbers[i].i64 = v.toLongLong();
            bind.buffer_type = MYSQL_TYPE_LONGLONG;
            bind.buffer = &b.numbers[i];
            break;
        case QMetaType::ULongLong:
            b.numbers[i].u64 = v.toULongLong();
            bind.buffer_type = MYSQL_TYPE_LONGLONG;
            bind.buffer = &b.numbers[i];
            bind.is_unsigned = 1;
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            b.numbers[i].real = v.toDouble();
            bind.buffer_type = MYSQL_TYPE_DOUBLE;
            bind.buffer = &b.numbers[i];
            break;
        case QMetaType::QString:
            b.texts[i] = static_cast<const QString*>(v.constData())->toUtf8();
            b.lengths[i] = static_cast<unsigned long>(b.texts[i].size());
            bind.buffer_type = MYSQL_TYPE_STRING;
            bind.buffer = const_cast<char*>(b.texts[i].constData());
            bind.buffer_length = b.lengths[i];
            bind.length = &b.lengths[i];
            break;
        default:
            m_error = QSqlError(QStringLiteral("Unable to bind value"), QString(), QSqlError::StatementError);
            return false;
        }
    }
    if (mysql_stmt_bind_param(m_statement, b.binds.data()) != 0) {
        fail(QStringLiteral("Unable to bind value"));
        return false;
    }
    const bool ran = mysql_stmt_execute(m_statement) == 0;
    if (!ran)
        fail(QStringLiteral("Unable to execute statement"));
    return ran;
}

void MysqlStatement::fail(const QString& what)
{
    m_error = QSqlError(what, QString::fromUtf8(mysql_stmt_error(m_statement)), QSqlError::StatementError,
                        QString::number(mysql_stmt_errno(m_statement)));
}

} // namespace sql
