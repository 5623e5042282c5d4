#pragma once

#include <QByteArray>
#include <QMutex>
#include <QObject>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QThread>

class QTcpServer;
class QTcpSocket;

/// A false base station on 127.0.0.1: it speaks a MariaDB server's greeting to one client and then
/// either asks the client to switch to another login method (what an impostor does to learn the
/// password), refusing whatever the client answers to that, or accepts the login and answers every command with OK; with a certificate it offers
/// TLS. It runs on a thread of its own, so that a test can open a connection to it on the test's
/// thread, and keeps every byte the client sent (after decryption).
class FakeBaseStation : public QObject
{
    Q_OBJECT
public:
    /// `switchTo`: the login method asked for after the client's first answer; empty: accept.
    explicit FakeBaseStation(const QByteArray& switchTo);
    ~FakeBaseStation() override;

    /// Offers TLS with this certificate and key; call before start().
    void offerTls(const QSslCertificate& certificate, const QSslKey& key);
    /// Listens on a free loopback port; 0 when that failed.
    quint16 start();

    /// Everything the client sent, packet headers included.
    QByteArray received() const;
    /// What the client sent after the request to switch methods.
    QByteArray receivedAfterSwitch() const;
    bool switchRequested() const;
    /// Whether the client has closed its connection.
    bool clientGone() const;

private:
    void listen(quint16* port);
    void accept(QTcpSocket* socket);
    void read(QTcpSocket* socket);
    void take(QTcpSocket* socket, const QByteArray& bytes);
    void answer(QTcpSocket* socket, const QByteArray& payload);

    QByteArray m_switchTo;
    QSslCertificate m_certificate;
    QSslKey m_key;
    bool m_encrypting = false;
    bool m_answeredLogin = false;
    QThread m_thread;
    QTcpServer* m_server = nullptr;
    mutable QMutex m_mutex;
    QByteArray m_received;
    QByteArray m_pending;
    int m_switchOffset = -1;
    bool m_clientGone = false;
    quint8 m_sequence = 0;
};
