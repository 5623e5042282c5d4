#include "secretfile.h"

#include <QFile>

SecretFile::SecretFile(const QString& name, const QByteArray& content)
{
    if (!m_directory.isValid())
        return;
    m_path = m_directory.filePath(name);
    QFile file(m_path);
    // The directory is private (0700), so the content is never readable by others, not even
    // before the mode of the file is narrowed.
    m_valid = file.open(QIODevice::WriteOnly | QIODevice::NewOnly)
              && file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
              && file.write(content) == content.size() && file.flush();
    file.close();
}
