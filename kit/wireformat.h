#pragma once

#include <QByteArray>
#include <QtGlobal>

/// Little-endian fields of the kit's frames and payloads, read and written byte by byte so that
/// neither the host's byte order nor alignment matters. Readers expect the caller to have
/// checked the payload's length.
namespace wire {

quint32 uint32At(const QByteArray& bytes, int offset);
float floatAt(const QByteArray& bytes, int offset);
quint8 byteAt(const QByteArray& bytes, int offset);

void appendUInt32(QByteArray& bytes, quint32 value);
void appendFloat(QByteArray& bytes, float value);

} // namespace wire
