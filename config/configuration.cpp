/*
 * Loads INI text into one process-wide cache of "group/key" strings and answers typed questions
 * from it. The first lookup, or reload(), fills the cache under a mutex; later lookups use memory,
 * so an edited file shows only after reload(). The typed getters go through value(), which takes
 * the mutex itself. The mutex is not recursive, so code that holds it, load() included, must not
 * call value() or contains().
 */
#include "configuration.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace {

struct Store
{
    QMutex mutex;
    // Set by load() even when the file could not be opened, so a missing file is not tried again
    // before reload().
    bool loaded = false;
    QHash<QString, QString> values;
    /// The administrator file's values; read only when the process runs as root.
    QHash<QString, QString> administratorValues;
    // Limits the warning about passwords in the main file to one per load.
    bool administratorKeysInMainFileReported = false;
};

// A function-local static is built on first use, so a lookup made during another file's static
// initialisation still finds a constructed store.
Store& store()
{
    static Store s;
    return s;
}

// A plain reader rather than QSettings, so that a value is taken exactly as written (QSettings
// would turn "a,b" into a list and lose the exact text).
QHash<QString, QString> readIni(const QString& path)
{
    QHash<QString, QString> values;
    QFile file(path);
    // A file that does not open gives the same empty result as an empty one; unreadable() tells
    // the two apart.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return values;
    QString group;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        // Comments are whole lines only: "port=1 ; x" keeps "1 ; x" as its value.
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            group = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        const int equals = line.indexOf(QLatin1Char('='));
        // Drops lines without "=" and lines whose key is empty, such as "=x".
        if (equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        // Only the first "=" separates, so "password=a=b" yields "a=b".
        QString value = line.mid(equals + 1).trimmed();
        // Takes off one pair of quotes, which lets a value keep outer spaces. The size test spares
        // a lone quote, which is both first and last character.
        if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
            value = value.mid(1, value.size() - 2);
        // Under [database], "port=3307" is stored as "database/port". A repeated key overwrites
        // the earlier one.
        values.insert(group.isEmpty() ? key : group + QLatin1Char('/') + key, value);
    }
    return values;
}

// The same test as the database start-up's: the installation paths run with USER=root.
bool runsAsRoot()
{
    return qEnvironmentVariable("USER") == QLatin1String("root");
}

// Caller holds the store's mutex.
void load(Store& s)
{
    s.loaded = true;
    s.administratorKeysInMainFileReported = false;
    s.values = readIni(Configuration::path());
    // Emptied before the root test, so a reload that no longer passes it keeps no passwords from
    // the load before.
    s.administratorValues.clear();
    if (!runsAsRoot())
        return;
    const QString administratorPath = Configuration::administratorPath();
    s.administratorValues = readIni(administratorPath);
    const QFileInfo info(administratorPath);
    // Any one of these bits triggers the warning: mode 0640 is reported, 0600 is not.
    const QFile::Permissions shared = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    if (info.exists() && (info.permissions() & shared))
        qWarning().noquote() << QStringLiteral("The administrator passwords in %1 are open to others than root: "
                                               "make the file root's alone (mode 0600).")
                                    .arg(administratorPath);
}

// Numbers run from 1 and the first gap ends the list: password1, password2 and password4 give two
// entries. Presence is tested, not content, so an empty value counts.
QStringList passwordsIn(const QHash<QString, QString>& values)
{
    QStringList passwords;
    for (int i = 1;; ++i) {
        const auto found = values.constFind(QStringLiteral("administrator/password%1").arg(i));
        if (found == values.constEnd())
            break;
        passwords << found.value();
    }
    return passwords;
}

} // namespace

QString Configuration::defaultPath()
{
    return QStringLiteral("/etc/talvomera-laptop/talvomera-laptop.conf");
}

QString Configuration::path()
{
    // A variable that is set but empty counts as not set.
    const QString fromEnvironment = qEnvironmentVariable("TALVOMERA_LAPTOP_CONFIG");
    return fromEnvironment.isEmpty() ? defaultPath() : fromEnvironment;
}

bool Configuration::unreadable()
{
    QFile file(path());
    // A missing file is not "unreadable". The answer comes from the disk, not from the cache.
    return file.exists() && !file.open(QIODevice::ReadOnly);
}

void Configuration::reload()
{
    Store& s = store();
    QMutexLocker locker(&s.mutex);
    load(s);
}

QString Configuration::value(const QString& key, const QString& fallback)
{
    Store& s = store();
    QMutexLocker locker(&s.mutex);
    if (!s.loaded)
        load(s);
    // The fallback serves an absent key only; "key=" returns the empty string.
    return s.values.value(key, fallback);
}

bool Configuration::contains(const QString& key)
{
    Store& s = store();
    QMutexLocker locker(&s.mutex);
    if (!s.loaded)
        load(s);
    return s.values.contains(key);
}

QString Configuration::databasePassword()
{
    return value(QStringLiteral("database/password"));
}

QString Configuration::basestationPassword()
{
    // Older files have one password for the local server and the base station.
    const QString key = QStringLiteral("basestation/password");
    // Asks for presence rather than for a non-empty value, so "password=" under [basestation]
    // means an empty password and does not fall back.
    return contains(key) ? value(key) : databasePassword();
}

QString Configuration::basestationCaFile()
{
    return value(QStringLiteral("basestation/ssl_ca"));
}

QString Configuration::localSocket()
{
    return value(QStringLiteral("database/socket"));
}

int Configuration::localPort()
{
    // toInt() gives 0 for an absent or non-numeric value, which is the "default port" answer.
    return value(QStringLiteral("database/port")).toInt();
}

int Configuration::remotePort()
{
    bool ok = false;
    const int port = value(QStringLiteral("database/remote_port")).toInt(&ok);
    // An absent value, "abc", "0" and "-1" all end at 3306.
    return ok && port > 0 ? port : 3306;
}

QString Configuration::administratorPath()
{
    // Follows path(), so a main file /srv/a.conf is paired with /srv/administrator.conf. load()
    // calls this with the mutex held, so it must stay free of cached lookups.
    return QFileInfo(path()).absoluteDir().filePath(QStringLiteral("administrator.conf"));
}

Configuration::Timeouts Configuration::remoteTimeouts()
{
    const auto seconds = [](const char* key, int fallback) {
        bool ok = false;
        // The qualification is needed: the local variable already hides the member function inside
        // its own initialiser.
        const int value = Configuration::value(QLatin1String(key)).toInt(&ok);
        return ok && value > 0 ? value : fallback;
    };
    const Timeouts defaults;
    Timeouts timeouts;
    timeouts.connect = seconds("database/remote_connect_timeout", defaults.connect);
    timeouts.read = seconds("database/remote_read_timeout", defaults.read);
    timeouts.write = seconds("database/remote_write_timeout", defaults.write);
    return timeouts;
}

QStringList Configuration::administratorPasswords()
{
    Store& s = store();
    // Held to the end, so both lists come from the same load and the reported flag is tested and
    // set as one step.
    QMutexLocker locker(&s.mutex);
    if (!s.loaded)
        load(s);
    const QStringList fromAdministratorFile = passwordsIn(s.administratorValues);
    // The files are not merged: a single password here hides all those in the main file.
    if (!fromAdministratorFile.isEmpty())
        return fromAdministratorFile;
    // Older installations keep them in the main file, which the application's group can read.
    const QStringList fromMainFile = passwordsIn(s.values);
    if (!fromMainFile.isEmpty() && !s.administratorKeysInMainFileReported) {
        s.administratorKeysInMainFileReported = true;
        qWarning().noquote() << QStringLiteral("The administrator passwords are read from %1, which the "
                                               "application's group can read: move the [administrator] group "
                                               "to %2 (owner root, mode 0600).")
                                    .arg(path(), administratorPath());
    }
    return fromMainFile;
}

std::optional<quint32> Configuration::kitAccessCode()
{
    const QString text = value(QStringLiteral("kit/access_code")).trimmed();
    bool ok = false;
    // The base is chosen by hand, so a leading zero stays decimal: "0x1F" is 31 and "010" is 10.
    const bool hex = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
    const uint code = hex ? text.mid(2).toUInt(&ok, 16) : text.toUInt(&ok, 10);
    // Fails on empty text, a minus sign, stray characters or a value above 4294967295. Zero is a
    // valid code, hence the optional.
    if (!ok)
        return std::nullopt;
    return quint32(code);
}
