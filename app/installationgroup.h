#pragma once

#include <QString>

/// The group whose members may read the installation's configuration and so run the program, and
/// what a user who is not in it is told to do.
namespace installationgroup {

/// "talvomera", as the package creates it.
QString name();

/// Whether the account `user` belongs to the group (as its primary group or a member).
bool hasMember(const QString& user);

/// The command that adds `user` to the group ("sudo usermod -aG talvomera <user>").
QString joinCommand(const QString& user);

}
