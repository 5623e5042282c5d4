/*
 * Reads a text file of grouped "key=value" lines into one table shared by the whole process, and
 * answers look-ups from it under a mutex. The first look-up loads the file; later ones use the
 * table until reload() reads the file again. The typed getters all go through value(), and several
 * replace unusable text with a default.
 */
#include "configuration.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QFile>

namespace {

struct Store
{
    // Guards both members below. It is not recursive, so load(), which runs under it, must not
    // call value(), contains() or reload().
    QMutex mutex;
    // Tells "not read yet" from "read, but empty", so a file that cannot be opened is not tried
    // again at each look-up.
    bool loaded = false;
    QHash<QString, QString> values;
};

Store& store()
{
    static Store s;
    return s;
}

// Caller holds the store's mutex. A plain reader rather than QSettings, so that a value is
// taken exactly as written (QSettings would turn "a,b" into a list and lose the exact text).
void load(Store& s)
{
    // Cleared before the file is opened: if opening fails, the table is left empty rather than
    // holding the previous file's values.
    s.values.clear();
    s.loaded = true;
    QFile file(Configuration::path());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QString group;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            group = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        // The first "=" splits the line, so "password=a=b" gives the value "a=b". A line without
        // "=" or with nothing before it is skipped.
        const int equals = line.indexOf(QLatin1Char('='));
        if (equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        QString value = line.mid(equals + 1).trimmed();
        // Quotes go after the trimming, so they can protect outer spaces. The size check keeps a
        // lone quote from counting as both ends.
        if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
            value = value.mid(1, value.size() - 2);
        // Under "[database]", "port=3307" is stored as "database/port". A repeated key replaces
        // the earlier value.
        s.values.insert(group.isEmpty() ? key : group + QLatin1Char('/') + key, value);
    }
}

} // namespace

QString Configuration::defaultPath()
{
    return QStringLiteral("/etc/talvomera-laptop/talvomera-laptop.conf");
}

QString Configuration::path()
{
    const QString fromEnvironment = qEnvironmentVariable("TALVOMERA_LAPTOP_CONFIG");
    return fromEnvironment.isEmpty() ? defaultPath() : fromEnvironment;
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
    // The fallback serves only an absent key; a key written with nothing after "=" yields an empty
    // string.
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

QString Configuration::localSocket()
{
    return value(QStringLiteral("database/socket"));
}

int Configuration::localPort()
{
    // Absent or non-numeric text gives 0, for which DumpWorker::optionFile() writes no port line.
    return value(QStringLiteral("database/port")).toInt();
}

int Configuration::remotePort()
{
    bool ok = false;
    const int port = value(QStringLiteral("database/remote_port")).toInt(&ok);
    return ok && port > 0 ? port : 3306;
}

Configuration::Timeouts Configuration::remoteTimeouts()
{
    const auto seconds = [](const char* key, int fallback) {
        bool ok = false;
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
    QStringList passwords;
    // Numbering must start at 1 and have no gaps: with password1, password2 and password4 in the
    // file, the first two are returned.
    for (int i = 1;; ++i) {
        const QString key = QStringLiteral("administrator/password%1").arg(i);
        if (!contains(key))
            break;
        passwords << value(key);
    }
    return passwords;
}

std::optional<quint32> Configuration::kitAccessCode()
{
    const QString text = value(QStringLiteral("kit/access_code")).trimmed();
    bool ok = false;
    // "0x1F" and "31" both give 31. Empty text, a sign of minus or a number beyond 32 bits fails
    // the conversion and yields no code.
    const bool hex = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
    const uint code = hex ? text.mid(2).toUInt(&ok, 16) : text.toUInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return quint32(code);
}
