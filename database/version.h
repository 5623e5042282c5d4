#pragma once

#include <QString>
#include <QVector>

/// A dotted version number ("1.6" is [1, 6]); compared for equality only.
class Version
{
public:
    explicit Version(const QString& text = QString());

    bool operator==(const Version& other) const;
    bool operator!=(const Version& other) const;
    QString toString() const;
    const QVector<quint32>& parts() const { return m_parts; }

private:
    QVector<quint32> m_parts;
};
