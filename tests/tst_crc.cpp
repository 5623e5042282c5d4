// The sample checksum against a bit-by-bit reference of CRC-32/MPEG-2 written here over bytes.
#include "diagnostic/crc.h"
#include "records/results/data.h"

#include <QtTest>
#include <cstring>
#include <memory>

namespace {

/// CRC-32/MPEG-2 over bytes, one bit at a time: polynomial 0x04C11DB7, initial 0xFFFFFFFF, no
/// reflection, no final XOR.
quint32 reference(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        // The byte enters at the top of the register because the checksum is not reflected: the
        // highest bit is processed first.
        crc ^= quint32(quint8(byte)) << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}

// Lays each word out highest byte first, the order in which Crc must consume it: 0x31323334
// becomes 31 32 33 34, the text "1234".
QByteArray bigEndian(const QList<quint32>& words)
{
    QByteArray bytes;
    for (const quint32 word : words)
        bytes.append(char(word >> 24)).append(char(word >> 16)).append(char(word >> 8)).append(char(word));
    return bytes;
}

// Copies the bit pattern without converting the number: 1.0f gives 0x3F800000, not 1.
quint32 bitsOf(float value)
{
    quint32 bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

} // namespace

class TestCrc : public QObject
{
    Q_OBJECT

private slots:
    void referenceMatchesCheckValue();
    void words_data();
    void words();
    void dataPoints_data();
    void dataPoints();
    void resetStartsAgain();
};

void TestCrc::referenceMatchesCheckValue()
{
    // The published check value of CRC-32/MPEG-2, and its empty input.
    QCOMPARE(reference("123456789"), 0x0376E6E7u);
    // With no bytes the loop never runs and nothing is XORed at the end, so the initial value
    // comes back.
    QCOMPARE(reference(QByteArray()), 0xFFFFFFFFu);
}

void TestCrc::words_data()
{
    QTest::addColumn<QList<quint32>>("words");
    QTest::newRow("nothing pushed") << QList<quint32>{};
    QTest::newRow("1.0 as 3F 80 00 00") << QList<quint32>{0x3F800000u};
    QTest::newRow("\"12345678\" as two words") << QList<quint32>{0x31323334u, 0x35363738u};
    QTest::newRow("zero word") << QList<quint32>{0u};
    // The first word cancels the initial value, leaving the register at 0, and the second then
    // starts from there.
    QTest::newRow("all ones") << QList<quint32>{0xFFFFFFFFu, 0xFFFFFFFFu};
    QTest::newRow("answer id") << QList<quint32>{17u};
}

void TestCrc::words()
{
    QFETCH(QList<quint32>, words);
    Crc crc;
    for (const quint32 word : words)
        crc.push(word);
    QCOMPARE(quint32(crc.code()), reference(bigEndian(words)));
}

void TestCrc::dataPoints_data()
{
    QTest::addColumn<QList<float>>("values");
    QTest::newRow("empty list changes nothing") << QList<float>{};
    QTest::newRow("one point") << QList<float>{1.0f};
    QTest::newRow("pressures with a stored 0") << QList<float>{101.325f, 0.0f, 2.05f, 1234.57f};
    // -0.0f equals 0.0f as a number but has the bits 0x80000000, so only a checksum over bits
    // tells them apart.
    QTest::newRow("negative zero keeps its sign bit") << QList<float>{-0.0f};
}

void TestCrc::dataPoints()
{
    QFETCH(QList<float>, values);
    QList<Data*> points;
    QList<quint32> words;
    for (const float value : values) {
        // Only the third argument varies, and only its bits go into the expected words, so the
        // other arguments must not affect the checksum.
        points << new Data(7, 3, value, 0.05f, this);
        words << bitsOf(value);
    }

    Crc fromList;
    // Starting from a pushed word shows that the list continues the running checksum; an empty
    // list must leave it as it is.
    fromList.push(0xCAFEF00Du);
    fromList.push(points);
    Crc oneByOne;
    oneByOne.push(0xCAFEF00Du);
    for (const quint32 word : words)
        oneByOne.push(word);

    QCOMPARE(fromList.code(), oneByOne.code());
    QCOMPARE(quint32(fromList.code()), reference(bigEndian(QList<quint32>{0xCAFEF00Du} + words)));
    // The list and its points are left as they were.
    QCOMPARE(points.size(), values.size());
    // Compared as bits, since a float comparison would accept 0.0 in place of -0.0.
    for (int i = 0; i < values.size(); ++i)
        QCOMPARE(bitsOf(points.at(i)->value()), bitsOf(values.at(i)));
    qDeleteAll(points);
}

void TestCrc::resetStartsAgain()
{
    Crc crc;
    QCOMPARE(crc.code(), 0xFFFFFFFFu);
    crc.push(0x3F800000u);
    // Makes sure there is something for reset() to undo.
    QVERIFY(crc.code() != 0xFFFFFFFFu);
    crc.reset();
    QCOMPARE(crc.code(), 0xFFFFFFFFu);
    crc.push(0x3F800000u);
    // Only the word pushed after the reset may count, so the result equals the reference over its
    // four bytes alone.
    QCOMPARE(quint32(crc.code()), reference(QByteArray::fromHex("3F800000")));
}

QTEST_GUILESS_MAIN(TestCrc)
#include "tst_crc.moc"
