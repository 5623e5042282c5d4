/*
 * Folds words into one running register, so their order matters and reset must precede each new
 * sequence.
 */
#include "crc.h"

#include "records/results/data.h"

#include <cstring>

namespace {

const quint32 polynomial = 0x04C11DB7u;

} // namespace

Crc::Crc(QObject* parent)
    : QObject(parent)
{
    reset();
}

void Crc::reset()
{
    m_register = 0xFFFFFFFFu;
}

void Crc::push(uint word)
{
    // Word 0xFFFFFFFF right after a reset gives 0 here, and the 32 shifts keep it 0.
    m_register ^= quint32(word);
    for (int bit = 0; bit < 32; ++bit)
        m_register = (m_register & 0x80000000u) ? (m_register << 1) ^ polynomial : m_register << 1;
}

void Crc::push(QList<Data*>& list)
{
    for (const Data* point : list) {
        const float value = point->value();
        quint32 bits;
        static_assert(sizeof(bits) == sizeof(value), "a float is 32 bits");
        // Copies the bits: 1.0f is fed as 0x3F800000, where a cast would give 1.
        std::memcpy(&bits, &value, sizeof(bits));
        push(bits);
    }
}
