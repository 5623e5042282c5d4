// User accounts against the private MariaDB server, copied from a `talvomera_kit` database and
// from a real SQLite configuration file.
#include "database/safesqldatabase.h"
#include "database/sql.h"
#include "database/user.h"
#include "exchange/downloader.h"
#include "exchange/tablecopy.h"
#include "support/recordfixture.h"
#include "support/testdatabase.h"

#include <QMetaProperty>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

const QString secretDigest = QStringLiteral("e5e86212b9af265ceaa0d65f329d0f32"); // "secret1"
const QString cyrillicDigest = QStringLiteral("e242f36f4f95f12966da8fa2efd59992"); // "пароль" in UTF-8
const QString emptyDigest = QStringLiteral("d41d8cd98f00b204e9800998ecf8427e");
// The order here must match the values in userRow(), because fixture::fill() receives the names
// and the rows as separate lists.
const QStringList userColumns{QStringLiteral("id"), QStringLiteral("type"), QStringLiteral("login"),
                              QStringLiteral("pass"), QStringLiteral("name"), QStringLiteral("description")};

// Builds one users row in userColumns order, with type fixed at 1. The description is derived from
// the id, so id 2 gives "description 2". The default name is an empty string rather than a null
// QString, which Qt would bind as SQL NULL.
QVariantList userRow(unsigned int id, const QString& login, const QString& digest,
                     const QString& name = QStringLiteral(""))
{
    return {id, 1, login, digest, name, QStringLiteral("description %1").arg(id)};
}

} // namespace

// Qt Test runs each private slot as a test, and a slot with a _data partner once per row of that
// table. The slots that touch the database begin by preparing the local users table, so none
// depends on rows left by another. groupName() and digestIsNotAProperty() work on objects in
// memory alone.
class TestUser : public QObject
{
    Q_OBJECT

private:
    // Holds the configuration file that copy() uses as a source. Members are destroyed in reverse
    // order, so both database objects are gone before the directory is removed.
    QTemporaryDir m_dir;
    SafeSqlDatabase m_kit{QStringLiteral("sourceMySql")};
    SafeSqlDatabase m_file{QStringLiteral("sourceSqlite")};

private slots:
    void login_data();
    void login();
    void insertOne();
    void lookupsAndRemoval();
    void groupName_data();
    void groupName();
    void digestIsNotAProperty();
    void copy_data();
    void copy();
};

void TestUser::login_data()
{
    QTest::addColumn<QString>("storedLogin");
    QTest::addColumn<QString>("storedDigest");
    QTest::addColumn<QString>("typedLogin");
    QTest::addColumn<QString>("typedPassword");
    QTest::addColumn<bool>("found");
    QTest::addColumn<bool>("correct");
    QTest::newRow("same login") << "tester" << secretDigest << "tester" << "secret1" << true << true;
    QTest::newRow("upper-case login") << "tester" << secretDigest << "TESTER" << "secret1" << true << true;
    QTest::newRow("mixed-case stored login") << "Tester" << secretDigest << "tESTER" << "secret1" << true << true;
    QTest::newRow("wrong password") << "tester" << secretDigest << "tester" << "Secret1" << true << false;
    // The digest comparison is case-sensitive, unlike the login lookup: the user is found, but the
    // right password is refused.
    QTest::newRow("upper-case stored digest") << "tester" << secretDigest.toUpper() << "tester" << "secret1" << true
                                              << false;
    QTest::newRow("empty password, its digest") << "blank" << emptyDigest << "blank" << "" << true << true;
    QTest::newRow("empty password, other digest") << "tester" << secretDigest << "tester" << "" << true << false;
    QTest::newRow("non-Latin login and password") << "оператор" << cyrillicDigest << "ОПЕРАТОР" << "пароль" << true
                                                  << true;
    // Nothing is found here, so login() passes a null user to the password check and expects
    // false.
    QTest::newRow("unknown login") << "tester" << secretDigest << "nobody" << "secret1" << false << false;
}

void TestUser::login()
{
    QFETCH(QString, storedLogin);
    QFETCH(QString, storedDigest);
    QFETCH(QString, typedLogin);
    QFETCH(QString, typedPassword);
    QFETCH(bool, found);
    QFETCH(bool, correct);
    QVERIFY(fixture::localDatabase({QLatin1String(fixture::localUsers)}));
    // The typed login has to select the second row. A lookup that simply took the first one would
    // return id 1 and fail the id comparison.
    QVERIFY(fixture::fill(SafeSqlDatabase::_main_db, QStringLiteral("users"), userColumns,
                          {userRow(1, QStringLiteral("other"), emptyDigest), userRow(2, storedLogin, storedDigest)}));

    std::unique_ptr<User> user(User::selectByLogin(typedLogin));
    QCOMPARE(bool(user), found);
    if (user)
        QCOMPARE(user->id(), 2u);
    // user.get() is null when the lookup found nothing, and passwordCorrect() must answer false
    // for it instead of dereferencing it.
    QCOMPARE(User::passwordCorrect(user.get(), typedPassword), correct);
}

void TestUser::insertOne()
{
    QVERIFY(fixture::localDatabase({QLatin1String(fixture::localUsers)}));
    QVERIFY(fixture::fill(SafeSqlDatabase::_main_db, QStringLiteral("users"), userColumns,
                          {userRow(1, QStringLiteral("a"), emptyDigest), userRow(2, QStringLiteral("b"), emptyDigest)}));

    // Id 0 asks insert() to assign one. With 1 and 2 taken the user gets 3, which is written back
    // into the object. The double quotes and the upper-case digest are there for the read-back
    // below.
    User counted(0, User::TESTERS, false, QStringLiteral("new"), secretDigest.toUpper(), QStringLiteral("Name \"Q\""),
                 QStringLiteral("say \"hi\""));
    QVERIFY(User::insert(counted));
    QCOMPARE(counted.id(), 3u);
    User fixed(12, User::SUPERVISORS, true, QStringLiteral("boss"), secretDigest, QString(), QString());
    QVERIFY(User::insert(fixed));
    QCOMPARE(fixed.id(), 12u);
    // Id 12 is now taken, so a second insert must report failure.
    QVERIFY(!User::insert(fixed));

    std::unique_ptr<User> stored(User::selectById(3));
    QVERIFY(stored);
    // Double quotes come back as single quotes in the name and description, while the digest keeps
    // its upper case.
    QCOMPARE(stored->name(), QStringLiteral("Name 'Q'"));
    QCOMPARE(stored->description(), QStringLiteral("say 'hi'"));
    QCOMPARE(stored->hash(), secretDigest.toUpper());
    QCOMPARE(stored->group(), User::TESTERS);
    stored.reset(User::selectById(12));
    QVERIFY(stored);
    QCOMPARE(stored->group(), User::SUPERVISORS);
    // The true given to the constructor does not survive the round trip, and userColumns has no
    // column for it.
    QCOMPARE(stored->unused(), false);
}

void TestUser::lookupsAndRemoval()
{
    QVERIFY(fixture::localDatabase({QLatin1String(fixture::localUsers)}));
    QList<User*> list;
    // Id 7 goes in before id 3 so that the select below can show that it orders by id and not by
    // insertion.
    list << new User(7, User::TESTERS, false, QStringLiteral("Seven"), secretDigest, QStringLiteral("\"7\""), QString())
         << new User(3, User::RESTORERS, false, QStringLiteral("three"), emptyDigest, QString(), QString());
    QVERIFY(User::insert(list));
    // insert() leaves ownership with the caller, so the objects are deleted here, before list is
    // reused.
    qDeleteAll(list);
    // An empty list counts as success and adds no rows, so the count stays at 2.
    QVERIFY(User::insert(QList<User*>()));
    QCOMPARE(User::selectCount(), 2u);

    QObject owner;
    // The limit is the largest 32-bit unsigned value, so both rows are returned. They become
    // children of owner, which deletes them at the end of the slot.
    list = User::selectByLimit(0, 4294967295u, &owner);
    QCOMPARE(list.size(), 2);
    QCOMPARE(list.at(0)->id(), 3u);
    QCOMPARE(list.at(0)->group(), User::RESTORERS);
    QCOMPARE(list.at(1)->name(), QStringLiteral("'7'"));
    QCOMPARE(list.at(1)->parent(), &owner);
    QVERIFY(!User::selectById(99));

    // The stored login is "Seven": deletion ignores case, as the login lookup does. Only id 3
    // remains.
    QVERIFY(User::deleteByLogin(QStringLiteral("SEVEN")));
    QCOMPARE(User::selectCount(), 1u);
    QVERIFY(User::truncate());
    QCOMPARE(User::selectCount(), 0u);
}

void TestUser::groupName_data()
{
    QTest::addColumn<quint32>("group");
    QTest::addColumn<QString>("name");
    QTest::newRow("assistant") << quint32(User::ASSISTENTS) << "Assistents";
    QTest::newRow("tester") << quint32(User::TESTERS) << "Testers";
    QTest::newRow("constructor") << quint32(User::CONSTRUCTORS) << "Constructors";
    QTest::newRow("supervisor") << quint32(User::SUPERVISORS) << "Supervisors";
    // Only the four groups above have a display name. This one and the next two are enumerators
    // too, yet share the text used for UNKNOWN.
    QTest::newRow("restorer") << quint32(User::RESTORERS) << "(unknown)";
    QTest::newRow("developer") << quint32(User::DEVELOPERS) << "(unknown)";
    QTest::newRow("approver") << quint32(User::APPROVERS) << "(unknown)";
    QTest::newRow("unknown") << quint32(User::UNKNOWN) << "(unknown)";
}

void TestUser::groupName()
{
    QFETCH(quint32, group);
    QFETCH(QString, name);
    const User user(0, User::Group(group), false, QString(), QString(), QString(), QString());
    QCOMPARE(user.groupName(), name);
    QCOMPARE(user.property("groupName").toString(), name);
}

void TestUser::digestIsNotAProperty()
{
    const User user(1, User::TESTERS, false, QStringLiteral("tester"), secretDigest, QString(), QString());
    const QMetaObject* meta = user.metaObject();
    // Starting at propertyOffset() limits the loop to properties User declares itself, leaving out
    // those inherited from QObject. A failure prints the name of the property that exposes the
    // digest.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
        QVERIFY2(meta->property(i).read(&user).toString() != secretDigest, meta->property(i).name());
    // keyToValue() returns -1 for a key the enumerator does not have.
    QCOMPARE(meta->enumerator(meta->indexOfEnumerator("Group")).keyToValue("UNKNOWN"), -1);
}

void TestUser::copy_data()
{
    QTest::addColumn<bool>("kit");
    QTest::newRow("base-station database") << true;
    QTest::newRow("configuration file") << false;
}

void TestUser::copy()
{
    QFETCH(bool, kit);
    QVERIFY(fixture::localDatabase({QLatin1String(fixture::localUsers)}));
    // The local table already holds id 4, which the source has as well. After the copy that id
    // must appear exactly once.
    QVERIFY(fixture::fill(SafeSqlDatabase::_main_db, QStringLiteral("users"), userColumns,
                          {userRow(4, QStringLiteral("restorer"), emptyDigest)}));
    const QStringList tables{QLatin1String(fixture::sourceUsers), QLatin1String(fixture::sourceDeletedData)};
    SafeSqlDatabase* source = kit ? &m_kit : &m_file;
    // Both kinds of source get the same two tables, so everything after this line is identical for
    // the two data rows.
    QVERIFY(kit ? fixture::kitSource(m_kit, tables)
                : fixture::fileSource(m_file, m_dir.filePath(QStringLiteral("users.tvc")), tables));
    QList<QVariantList> rows;
    for (unsigned int id = 1; id <= 251; ++id)
        rows << userRow(id, QStringLiteral("user%1").arg(id), secretDigest, id == 2 ? QStringLiteral("Ann \"A\"") : QStringLiteral(""));
    QVERIFY(fixture::fill(source, QStringLiteral("users"), userColumns, rows));
    // Only id 3 is in the trash for users. "Users" with 4 does not match because the table name is
    // compared case-sensitively, and 5 belongs to categories. The repeated entry for 3 must not
    // produce a second warning.
    QVERIFY(fixture::fill(source, QStringLiteral("deleteddata"),
                          {QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("value")},
                          {{1, QStringLiteral("users"), 3}, {2, QStringLiteral("Users"), 4},
                           {3, QStringLiteral("users"), 3}, {4, QStringLiteral("categories"), 5}}));
    Downloader worker;
    // The spy has to be connected before the copy, since it records only signals emitted from then
    // on.
    QSignalSpy warnings(&worker, &Downloader::logged);

    QVERIFY(records::copy(User::definition(), source, &worker));

    // Ids 1 to 251 without 3 leave 250 users.
    QList<unsigned int> expected = fixture::sequence(1, 251);
    expected.removeOne(3);
    QCOMPARE(fixture::ids(SafeSqlDatabase::_main_db, QStringLiteral("users")), expected);
    QCOMPARE(warnings.count(), 1);
    QCOMPARE(warnings.at(0).at(0).toString(), QStringLiteral("User \"user3\" will be skipped because it's in the trash."));
    QCOMPARE(warnings.at(0).at(1).value<Log::Types>(), Log::WARNING);
    std::unique_ptr<User> copied(User::selectById(2));
    QVERIFY(copied);
    // The copy replaces double quotes just as insert() does. The digest arrives unchanged, so the
    // original password still works.
    QCOMPARE(copied->name(), QStringLiteral("Ann 'A'"));
    QCOMPARE(copied->hash(), secretDigest);
    QVERIFY(User::passwordCorrect(copied.get(), QStringLiteral("secret1")));
}

// Creates a QCoreApplication, so the test runs without a display. The moc include below is needed
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestUser)
#include "tst_user.moc"
