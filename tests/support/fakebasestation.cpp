#include "fakebasestation.h"

#include <QHostAddress>
#include <QMetaObject>
#include <QMutexLocker>
#include <QSslSocket>
#include <QTcpServer>

#include <functional>

namespace {

// Client capabilities the greeting offers: protocol 4.1, secure connection, login plugins,
// connect attributes and the rest a MariaDB server announces, without TLS; and the TLS flag.
constexpr quint32 capabilities = 0xa3ff77ffu;
constexpr quint32 tlsCapability = 0x800u;

// Packets: a 3-byte little-endian payload length, a sequence number, the payload.
int packetLength(const QByteArray& header)
{
    return quint8(header[0]) | quint8(header[1]) << 8 | quint8(header[2]) << 16;
}

// Hands every connection over as a QSslSocket, which stays plain until asked to encrypt.
class SslServer : public QTcpServer
{
public:
    std::function<void(QTcpSocket*)> accepted;

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto* socket = new QSslSocket(this);
        // Unbuffered: a read takes no more from the connection than asked for, which leaves a TLS
        // handshake that follows the request for TLS in the socket for the TLS layer.
        socket->setSocketDescriptor(descriptor, QAbstractSocket::ConnectedState,
                                    QIODevice::ReadWrite | QIODevice::Unbuffered);
        accepted(socket);
    }
};

void appendLittleEndian(QByteArray& bytes, quint32 value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.append(char((value >> (8 * i)) & 0xff));
}

// Protocol 10 greeting: version, connection id, the two parts of the 20-byte challenge around the
// capabilities, character set and status, and the login method the server starts with.
QByteArray greeting(quint32 capabilities)
{
    const QByteArray challenge("abcdefghijklmnopqrst");
    QByteArray payload;
    payload.append(char(10));
    payload.append("5.5.5-10.11.0-MariaDB").append('\0');
    appendLittleEndian(payload, 7, 4);
    payload.append(challenge.left(8)).append('\0');
    appendLittleEndian(payload, capabilities & 0xffff, 2);
    payload.append(char(33));
    appendLittleEndian(payload, 2, 2);
    appendLittleEndian(payload, capabilities >> 16, 2);
    payload.append(char(21));
    payload.append(QByteArray(10, '\0'));
    payload.append(challenge.mid(8)).append('\0');
    payload.append("mysql_native_password").append('\0');
    return payload;
}

constexpr char comQuit = 0x01;
constexpr char comStatementPrepare = 0x16;
constexpr char comStatementClose = 0x19;

// Error 1045, state 28000.
QByteArray accessDenied()
{
    static const char packet[] = "\xff\x15\x04#28000Access denied";
    return QByteArray(packet, sizeof packet - 1);
}

QByteArray okPacket()
{
    return QByteArray("\x00\x00\x00\x02\x00\x00\x00", 7);
}

} // namespace

FakeBaseStation::FakeBaseStation(const QByteArray& switchTo)
    : m_switchTo(switchTo)
{
    moveToThread(&m_thread);
    m_thread.start();
}

FakeBaseStation::~FakeBaseStation()
{
    QMetaObject::invokeMethod(
        this, [this] { delete m_server; m_server = nullptr; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

quint16 FakeBaseStation::start()
{
    quint16 port = 0;
    QMetaObject::invokeMethod(this, [this, &port] { listen(&port); }, Qt::BlockingQueuedConnection);
    return port;
}

void FakeBaseStation::offerTls(const QSslCertificate& certificate, const QSslKey& key)
{
    m_certificate = certificate;
    m_key = key;
}

void FakeBaseStation::listen(quint16* port)
{
    auto* server = new SslServer;
    server->accepted = [this](QTcpSocket* socket) { accept(socket); };
    m_server = server;
    *port = m_server->listen(QHostAddress::LocalHost, 0) ? m_server->serverPort() : 0;
}

void FakeBaseStation::accept(QTcpSocket* socket)
{
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
        QMutexLocker locker(&m_mutex);
        m_clientGone = true;
        socket->deleteLater();
    });
    m_sequence = 0;
    answer(socket, greeting(m_certificate.isNull() ? capabilities : capabilities | tlsCapability));
}

void FakeBaseStation::read(QTcpSocket* socket)
{
    // Until TLS starts, bytes are taken one packet at a time: the client's TLS handshake may come
    // in the same segment as its request for TLS, and must stay in the socket for the TLS layer.
    while (!m_certificate.isNull() && !m_encrypting) {
        const int have = m_pending.size();
        const int wanted = have < 4 ? 4 - have : 4 + packetLength(m_pending) - have;
        const QByteArray bytes = socket->read(wanted);
        if (bytes.isEmpty())
            return;
        take(socket, bytes);
    }
    const QByteArray bytes = socket->readAll();
    if (!bytes.isEmpty())
        take(socket, bytes);
}

void FakeBaseStation::take(QTcpSocket* socket, const QByteArray& bytes)
{
    {
        QMutexLocker locker(&m_mutex);
        m_received += bytes;
    }
    m_pending += bytes;
    while (m_pending.size() >= 4) {
        const int length = packetLength(m_pending);
        if (m_pending.size() < 4 + length)
            return;
        m_sequence = quint8(m_pending[3]) + 1;
        const char command = length > 0 ? m_pending[4] : char(0);
        m_pending.remove(0, 4 + length);
        // A client that takes the offered TLS first sends a short request (capabilities, packet
        // size, character set, filler: 32 bytes), then the handshake, then its login inside.
        if (!m_certificate.isNull() && !m_encrypting && length == 32) {
            m_encrypting = true;
            auto* secure = static_cast<QSslSocket*>(socket);
            secure->setLocalCertificate(m_certificate);
            secure->setPrivateKey(m_key);
            secure->startServerEncryption();
            continue;
        }
        if (!m_switchTo.isEmpty()) {
            QMutexLocker locker(&m_mutex);
            const bool switched = m_switchOffset >= 0;
            if (!switched)
                m_switchOffset = m_received.size() - m_pending.size();
            locker.unlock();
            // Whatever answers the switch is refused, as a server refuses a wrong password.
            answer(socket, switched ? accessDenied()
                                    : QByteArray(1, char(0xfe)) + m_switchTo + '\0'
                                          + QByteArray("abcdefghijklmnopqrst") + '\0');
            continue;
        }
        // The login, then every command: OK. Prepared statements are refused, which the driver
        // takes as a server without them; closing a statement and quitting get no answer.
        if (m_answeredLogin && (command == comStatementClose || command == comQuit))
            continue;
        const bool prepare = m_answeredLogin && command == comStatementPrepare;
        m_answeredLogin = true;
        answer(socket, prepare ? accessDenied() : okPacket());
    }
}

void FakeBaseStation::answer(QTcpSocket* socket, const QByteArray& payload)
{
    QByteArray packet;
    appendLittleEndian(packet, quint32(payload.size()), 3);
    packet.append(char(m_sequence));
    packet.append(payload);
    socket->write(packet);
}

QByteArray FakeBaseStation::received() const
{
    QMutexLocker locker(&m_mutex);
    return m_received;
}

QByteArray FakeBaseStation::receivedAfterSwitch() const
{
    QMutexLocker locker(&m_mutex);
    return m_switchOffset < 0 ? QByteArray() : m_received.mid(m_switchOffset);
}

bool FakeBaseStation::switchRequested() const
{
    QMutexLocker locker(&m_mutex);
    return m_switchOffset >= 0;
}

bool FakeBaseStation::clientGone() const
{
    QMutexLocker locker(&m_mutex);
    return m_clientGone;
}
