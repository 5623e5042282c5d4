#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

/// A secret handed to another program through a file that only this user can read: a 0600 file
/// in a private temporary directory, both removed when the object goes.
class SecretFile
{
public:
    SecretFile(const QString& name, const QByteArray& content);

    /// False when the directory or the file could not be written.
    bool isValid() const { return m_valid; }
    QString path() const { return m_path; }
    /// The private directory that holds the file; other files put there go with it.
    QString directory() const { return m_directory.path(); }

private:
    QTemporaryDir m_directory;
    QString m_path;
    bool m_valid = false;
};
