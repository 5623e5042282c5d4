#pragma once

#include <QList>
#include <QObject>
#include <QSqlRecord>
#include <QString>

namespace records {
template <class R>
class SqlHelperTable;
}
class SafeSqlDatabase;

/// One account of the users table: login, password digest, display name, description, group.
/// The digest is the lower-case hex MD5 of the UTF-8 password; it is never a property.
class User : public QObject
{
    Q_OBJECT
    Q_PROPERTY(quint32 id READ id CONSTANT)
    Q_PROPERTY(Group group READ group CONSTANT)
    Q_PROPERTY(QString groupName READ groupName CONSTANT)
    Q_PROPERTY(bool unused READ unused CONSTANT)
    Q_PROPERTY(QString login READ login CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString description READ description CONSTANT)
public:
    enum Group : quint32 {
        DEVELOPERS = 255,
        VERIFICATORS = 254,
        DEMOS = 253,
        RESTORERS = 252,
        APPROVERS = 5,
        SUPERVISORS = 3,
        CONSTRUCTORS = 2,
        TESTERS = 1,
        ASSISTENTS = 0,
        UNKNOWN = 4294967295u
    };
    Q_ENUM(Group)

    User(quint32 id, Group group, bool unused, const QString& login, const QString& digest, const QString& name,
         const QString& description, QObject* parent = nullptr);
    User(const QSqlRecord& record, QObject* parent = nullptr);

    quint32 id() const { return m_id; }
    bool unused() const { return m_unused; }
    Group group() const { return m_group; }
    QString groupName() const;
    const QString& login() const { return m_login; }
    const QString& name() const { return m_name; }
    const QString& hash() const { return m_pass; }
    const QString& description() const { return m_description; }

    static bool passwordCorrect(const User* user, const QString& password);

    static User* selectById(quint32 id, QObject* parent = nullptr);
    static User* selectByLogin(const QString& login, QObject* parent = nullptr);
    static QList<User*> selectByLimit(quint32 from, quint32 count, QObject* parent = nullptr,
                                      SafeSqlDatabase* db = nullptr);
    static unsigned int selectCount(SafeSqlDatabase* db = nullptr);
    static bool truncate();
    static bool deleteByLogin(const QString& login);
    /// Inserts one user; a user with id 0 gets the new row's id.
    static bool insert(User& user);
    static bool insert(const QList<User*>& list);
    /// The table: name, columns, values, page size and skip warning, for the download's copy.
    static const records::SqlHelperTable<User>& definition();

private:
    QString m_login;
    QString m_pass;
    QString m_name;
    QString m_description;
    Group m_group;
    quint32 m_id;
    bool m_unused;
};
