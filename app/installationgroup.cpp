/*
 * Looks users up in the system's account and group databases, not in the running process's
 * credentials, so a newly added user counts before logging in again.
 */
#include "installationgroup.h"

#include <grp.h>
#include <pwd.h>
#include <sys/types.h>

#include <vector>

namespace installationgroup {

QString name()
{
    return QStringLiteral("talvomera");
}

bool hasMember(const QString& user)
{
    const QByteArray login = user.toLocal8Bit();
    const group* entry = getgrnam(name().toLocal8Bit().constData());
    const passwd* account = getpwnam(login.constData());
    if (!entry || !account)
        return false;
    const gid_t wanted = entry->gr_gid;
    int count = 32;
    std::vector<gid_t> groups(count);
    // A negative result means the 32 slots were too few; count then holds the number needed, say
    // 40, and the second call fills that many.
    if (getgrouplist(login.constData(), account->pw_gid, groups.data(), &count) < 0) {
        groups.resize(count);
        if (getgrouplist(login.constData(), account->pw_gid, groups.data(), &count) < 0)
            return false;
    }
    groups.resize(count);
    for (gid_t id : groups) {
        if (id == wanted)
            return true;
    }
    return false;
}

QString joinCommand(const QString& user)
{
    return QStringLiteral("sudo usermod -aG %1 %2").arg(name(), user);
}

}
