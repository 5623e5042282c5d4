#pragma once

#include <QList>
#include <QObject>

class Data;

/// The checksum stored with each sample: CRC-32/MPEG-2 (polynomial 0x04C11DB7, initial value
/// 0xFFFFFFFF, most significant bit first, no final XOR) over 32-bit words.
class Crc : public QObject
{
    Q_OBJECT
public:
    explicit Crc(QObject* parent = nullptr);

    /// Register := 0xFFFFFFFF.
    void reset();
    /// Feeds one word, most significant bit first (its four bytes big-endian).
    void push(uint word);
    /// Feeds the IEEE-754 single-precision bit pattern of each point's value, in list order.
    void push(QList<Data*>& list);
    /// The register, without a final XOR.
    uint code() const { return m_register; }

private:
    quint32 m_register = 0xFFFFFFFFu;
};
