#include "recordtable.h"

#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlResult>
#include <QVector>

#include <charconv>
#include <cmath>

namespace records {

bool run(SafeSqlDatabase* db, const QString& text, const QVariantMap& binds, Failures failures,
         const std::function<void(QSqlQuery&)>& readRows, QSqlError* error)
{
    if (!db)
        return false;
    const bool reported = failures == Failures::Reported;
    ConnectionLock lock(db);
    QSqlQuery query(db->handle());
    bool ran = false;
    if (binds.isEmpty())
        ran = reported ? sql::exec(query, text, db) : sql::execQuietly(query, text, db);
    else if (sql::prepare(query, text, storable(binds), db, reported))
        ran = reported ? sql::exec(query, db) : sql::execQuietly(query, db);
    if (!ran) {
        if (error)
            *error = query.lastError();
        return false;
    }
    if (readRows)
        readRows(query);
    return true;
}

bool isMissingTable(const QSqlError& error)
{
    // ER_NO_SUCH_TABLE on the servers; SQLite reports it only in its message.
    return error.nativeErrorCode() == QLatin1String("1146")
        || error.databaseText().contains(QLatin1String("no such table"), Qt::CaseInsensitive);
}

unsigned int insertReturningId(SafeSqlDatabase* db, const QString& text, const QVariantMap& binds)
{
    unsigned int id = 0;
    run(db, text, binds, Failures::Silent, [&](QSqlQuery& query) { id = query.lastInsertId().toUInt(); });
    return id;
}

QVariant storable(const QVariant& value)
{
    if (value.userType() == QMetaType::QString && value.toString().isNull())
        return QString(QLatin1String(""));
    return value;
}

QVariantMap storable(QVariantMap values)
{
    for (QVariant& value : values)
        value = storable(value);
    return values;
}

sql::Row storable(sql::Row values)
{
    for (QVariant& value : values)
        value = storable(value);
    return values;
}

namespace {

/// The rounding as printf's "%.6g" and a read back do it, without a string object per value.
double roundedThroughText(double value)
{
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
    double rounded = value;
    std::from_chars(text, written.ptr, rounded);
    return rounded;
}

// The powers of ten that a double holds exactly.
constexpr double exactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int largestExactPower = 22;

} // namespace

double roundedToSixDigits(double value)
{
    if (!std::isfinite(value) || value == 0)
        return value;
    // The upload rounds every point: scale the value to six digits before the point, round there
    // and scale back, each by an exact power of ten, so that every step rounds once. The result
    // is then the double nearest to the six-digit decimal, as reading the printed text gives;
    // only a value whose scaled form lies too near a half to tell which way the text would round
    // goes the slow way.
    const double magnitude = std::fabs(value);
    // The binary exponent times log10(2) gives the decimal exponent, or one less.
    int shift = 5 - int(std::floor(std::ilogb(magnitude) * 0.30102999566398120));
    double scaled = 0;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (shift > largestExactPower || shift < -largestExactPower)
            return roundedThroughText(value);
        scaled = shift >= 0 ? magnitude * exactPowersOfTen[shift] : magnitude / exactPowersOfTen[-shift];
        if (scaled >= 1e6)
            --shift;
        else if (scaled < 1e5)
            ++shift;
        else
            break;
    }
    if (scaled >= 1e6 || scaled < 1e5)
        return roundedThroughText(value);
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    // The scaled value is off the exact one by at most half a unit in its last place, about 6e-11.
    if (std::fabs(fraction - 0.5) < 1e-9)
        return roundedThroughText(value);
    const double digits = fraction > 0.5 ? whole + 1 : whole;
    const double rounded = shift >= 0 ? digits / exactPowersOfTen[shift] : digits * exactPowersOfTen[-shift];
    return value < 0 ? -rounded : rounded;
}

sql::InsertForm statementForm()
{
    sql::InsertForm form;
    form.separator = QStringLiteral(",");
    form.terminator = QStringLiteral(";");
    form.reported = false;
    return form;
}

QList<sql::Row> storedRows(QList<sql::Row> rounded)
{
    for (sql::Row& row : rounded) {
        for (QVariant& value : row) {
            const int type = value.userType();
            if (type == QMetaType::Float || type == QMetaType::Double)
                value = roundedToSixDigits(value.toDouble());
            else
                value = storable(value);
        }
    }
    return rounded;
}

bool insertRows(SafeSqlDatabase* db, const QString& table, const QStringList& columns, const QList<sql::Row>& rows)
{
    if (!db)
        return false;
    return sql::insert(table, columns, storedRows(rows), db, statementForm());
}

namespace {

QMutex spannedMutex;
// The server session in which each open spanning transaction began, by connection.
QHash<const SafeSqlDatabase*, QVariant> spanned;

/// The server's id of the session on `db`; 0 on an SQLite file, invalid when it cannot be read.
QVariant sessionOf(SafeSqlDatabase* db)
{
    if (db->handle().driverName() != QLatin1String("QMYSQL"))
        return 0;
    QVariant id;
    run(db, QStringLiteral("SELECT CONNECTION_ID();"), {}, Failures::Silent, [&](QSqlQuery& query) {
        if (query.next())
            id = query.value(0);
    });
    return id;
}
} // namespace

SpanningTransaction::SpanningTransaction(SafeSqlDatabase* db)
    : m_db(db)
    , m_transaction(db, false)
{
}

SpanningTransaction::~SpanningTransaction()
{
    release();
}

bool SpanningTransaction::begin()
{
    if (!m_db || isOpenOn(m_db) || !m_transaction.begin())
        return false;
    const QVariant session = sessionOf(m_db);
    if (!session.isValid())
        return false;
    QMutexLocker locker(&spannedMutex);
    spanned.insert(m_db, session);
    m_registered = true;
    return true;
}

bool SpanningTransaction::commit()
{
    const bool committed = isIntact(m_db) && m_transaction.commit();
    release();
    return committed;
}

bool SpanningTransaction::isIntact(SafeSqlDatabase* db)
{
    const QVariant session = sessionOf(db);
    QMutexLocker locker(&spannedMutex);
    return session.isValid() && spanned.value(db) == session;
}

bool SpanningTransaction::isOpenOn(const SafeSqlDatabase* db)
{
    QMutexLocker locker(&spannedMutex);
    return spanned.contains(db);
}

void SpanningTransaction::release()
{
    if (!m_registered)
        return;
    QMutexLocker locker(&spannedMutex);
    spanned.remove(m_db);
    m_registered = false;
}

QSqlRecord rowById(const char* table, unsigned int id, SafeSqlDatabase* db)
{
    return sql::select(QLatin1String(table), {QLatin1String(key::id), id}, db).value(0);
}

} // namespace records
