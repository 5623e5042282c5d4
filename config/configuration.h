#pragma once

#include <QString>
#include <QStringList>

#include <optional>

/// Installation values and credentials read from one INI file: the file named by
/// TALVOMERA_LAPTOP_CONFIG, or /etc/talvomera-laptop/talvomera-laptop.conf; and, for a process
/// running as root, the administrator passwords from the root-only file beside it.
/// Nothing secret is compiled into the program; a value the file lacks disables what needs it.
class Configuration
{
public:
    static QString defaultPath();
    /// The path in use: TALVOMERA_LAPTOP_CONFIG when set, otherwise defaultPath().
    static QString path();

    /// Whether the file is there but this process cannot read it (a user outside its group).
    static bool unreadable();

    /// Re-reads the file (tests point TALVOMERA_LAPTOP_CONFIG elsewhere and reload).
    static void reload();

    /// Any value, "group/key"; `fallback` when the file lacks it.
    static QString value(const QString& key, const QString& fallback = QString());
    static bool contains(const QString& key);

    // [database]
    /// The local account's password.
    static QString databasePassword();
    static QString localSocket();
    static int localPort();   ///< 0: the client library's default
    static int remotePort();  ///< the base station's port, 3306 unless configured

    // [basestation]
    /// The account's password on the base station; the [database] password when the file has none.
    static QString basestationPassword();
    /// Certificate authority that signs the base station's certificate: with it the base station is
    /// reached over TLS only, its certificate verified; empty when not configured.
    static QString basestationCaFile();

    /// The administrator file beside the main file: "administrator.conf", root's alone.
    static QString administratorPath();

    /// Longest waits on the base station's server, in seconds: for the connection with its
    /// greeting, and for each read and each write of a statement. [database] remote_connect_timeout,
    /// remote_read_timeout, remote_write_timeout; a missing or non-positive value takes the default.
    struct Timeouts
    {
        int connect = 10;
        int read = 30;
        int write = 30;
    };
    static Timeouts remoteTimeouts();

    /// [administrator] password1, password2, ... in order; a present empty value is the empty
    /// password. Taken from the administrator file when the process runs as root and the file
    /// holds them, otherwise from the main file (older installations), which is reported.
    static QStringList administratorPasswords();

    /// [kit] access_code: the 32-bit code the kit expects after connecting, decimal or "0x" hex;
    /// empty when the file lacks it or it is not such a number.
    static std::optional<quint32> kitAccessCode();
};
