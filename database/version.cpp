/*
 * Turns dotted text into a list of numbers and back.
 */
#include "version.h"

#include <QStringList>

Version::Version(const QString& text)
{
    // Empty pieces vanish and non-numeric ones become 0: "1..6" gives [1, 6], "1.x" gives [1, 0].
    const QStringList pieces = text.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    for (const QString& piece : pieces)
        m_parts << piece.toUInt(nullptr, 10);
}

bool Version::operator==(const Version& other) const
{
    return m_parts == other.m_parts;
}

bool Version::operator!=(const Version& other) const
{
    return !(*this == other);
}

QString Version::toString() const
{
    QStringList pieces;
    for (quint32 part : m_parts)
        pieces << QString::number(part);
    return pieces.join(QLatin1Char('.'));
}
