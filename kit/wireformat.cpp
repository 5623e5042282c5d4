/*
 * Floats travel as their 32-bit patterns through the uint32 functions, so the byte order is
 * settled in one place for both kinds of field.
 */
#include "wireformat.h"

#include <cstring>

namespace wire {

quint8 byteAt(const QByteArray& bytes, int offset)
{
    Q_ASSERT(offset >= 0 && offset < bytes.size());
    return quint8(bytes.at(offset));
}

quint32 uint32At(const QByteArray& bytes, int offset)
{
    Q_ASSERT(offset >= 0 && offset + 4 <= bytes.size());
    quint32 value = 0;
    // Takes the highest byte first so that each shift makes room for the next lower one: bytes 01
    // 02 00 00 give 0x0201, or 513.
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | byteAt(bytes, offset + i);
    return value;
}

float floatAt(const QByteArray& bytes, int offset)
{
    const quint32 bits = uint32At(bytes, offset);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void appendUInt32(QByteArray& bytes, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes.append(char((value >> (8 * i)) & 0xFF));
}

void appendFloat(QByteArray& bytes, float value)
{
    quint32 bits;
    std::memcpy(&bits, &value, sizeof bits);
    appendUInt32(bytes, bits);
}

} // namespace wire
