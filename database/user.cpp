/*
 * Turns rows of the users table into User objects and back, and checks passwords against the
 * stored digest. One constant table description carries the column list and the conversion to
 * values; lookups, paging, counting, truncating and list inserts go through it. Deleting by login
 * and inserting a single user build their own statements and take only the table's name from it.
 */
#include "user.h"

#include "recordtable.h"
#include "sql.h"

#include <QCryptographicHash>

namespace {

const records::SqlHelperTable<User> table(
    key::users,
    {QLatin1String(key::id), QLatin1String(key::type), QLatin1String(key::login), QLatin1String(key::pass),
     QLatin1String(key::name), QLatin1String(key::description)},
    [](const User& user) {
        // The values must stay in the order of the column list above: the second value, the group
        // number, belongs to the second column, type. Changing one list means changing the other.
        return sql::Row{user.id(), quint32(user.group()), sql::prepareString(user.login()), user.hash(),
                        sql::prepareString(user.name()), sql::prepareString(user.description())};
    },
    250,
    [](User& user, SafeSqlDatabase*) {
        return User::tr("User \"%1\" will be skipped because it's in the trash.").arg(user.login());
    });

} // namespace

User::User(quint32 id, Group group, bool unused, const QString& login, const QString& digest, const QString& name,
           const QString& description, QObject* parent)
    : QObject(parent)
    , m_login(login)
    , m_pass(digest)
    , m_name(name)
    , m_description(description)
    , m_group(group)
    , m_id(id)
    , m_unused(unused)
{
}

// A column absent from the record yields an invalid QVariant, which converts to an empty text, 0
// or false. A missing type therefore reads as group 0, ASSISTENTS.
User::User(const QSqlRecord& record, QObject* parent)
    : QObject(parent)
    , m_login(record.value(QLatin1String(key::login)).toString())
    , m_pass(record.value(QLatin1String(key::pass)).toString())
    , m_name(record.value(QLatin1String(key::name)).toString())
    , m_description(record.value(QLatin1String(key::description)).toString())
    , m_group(Group(record.value(QLatin1String(key::type)).toUInt()))
    , m_id(record.value(QLatin1String(key::id)).toUInt())
    , m_unused(record.value(QLatin1String(key::unused)).toBool())
{
}

QString User::groupName() const
{
    switch (m_group) {
    case ASSISTENTS:
        return tr("Assistents");
    case TESTERS:
        return tr("Testers");
    case CONSTRUCTORS:
        return tr("Constructors");
    case SUPERVISORS:
        return tr("Supervisors");
    // Also reached by enumerators without a case here, such as DEVELOPERS or APPROVERS.
    default:
        return tr("(unknown)");
    }
}

bool User::passwordCorrect(const User* user, const QString& password)
{
    if (!user)
        return false;
    const QByteArray digest = QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Md5).toHex();
    // The comparison is case-sensitive and toHex writes lower-case digits, so a digest stored in
    // upper case would not match.
    return QString::fromLatin1(digest) == user->hash();
}

User* User::selectById(quint32 id, QObject* parent)
{
    return table.selectById(id, parent);
}

User* User::selectByLogin(const QString& login, QObject* parent)
{
    return table.selectIgnoringCase(key::login, login, parent);
}

QList<User*> User::selectByLimit(quint32 from, quint32 count, QObject* parent, SafeSqlDatabase* db)
{
    return table.selectByLimit(from, count, parent, db);
}

unsigned int User::selectCount(SafeSqlDatabase* db)
{
    return table.selectCount(db);
}

bool User::truncate()
{
    return table.truncate();
}

bool User::deleteByLogin(const QString& login)
{
    return sql::remove(table.name(), {QLatin1String(key::login), login});
}

bool User::insert(User& user)
{
    // The column unused keeps its default.
    QVariantMap columns{{QLatin1String(key::type), quint32(user.m_group)},
                        {QLatin1String(key::login), sql::prepareString(user.m_login)},
                        {QLatin1String(key::name), sql::prepareString(user.m_name)},
                        {QLatin1String(key::description), sql::prepareString(user.m_description)},
                        {QLatin1String(key::pass), user.m_pass}};
    // With id 0 the column is left out and the database assigns the number; any other id is
    // written as given.
    if (user.m_id != 0)
        columns.insert(QLatin1String(key::id), user.m_id);
    const quint32 id = sql::insert(table.name(), records::storable(columns));
    // Only a user that came without an id takes over the returned one; a user inserted with id 7
    // keeps 7. A returned 0 means the insert failed.
    if (id != 0 && user.m_id == 0)
        user.m_id = id;
    return id != 0;
}

bool User::insert(const QList<User*>& list)
{
    return table.insert(list);
}

const records::SqlHelperTable<User>& User::definition()
{
    return table;
}
