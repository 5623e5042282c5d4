#pragma once

#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QSslCertificate>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>

class QNetworkReply;

/// Looks for a newer version of the package "talvomera-laptop" in apt package indexes, without
/// blocking: start() sends the first request and `finished` reports the result once the indexes
/// have answered or been given up on; available() and newVersion() hold it afterwards.
class Updater : public QObject
{
    Q_OBJECT
public:
    /// How long one index may take before whatever arrived of it is read.
    static constexpr int REPLY_TIMEOUT = 5000;

    /// `extraAuthorities` are trusted for HTTPS besides the system's certificate authorities
    /// (empty in the installed program).
    explicit Updater(const QStringList& addresses, const QList<QSslCertificate>& extraAuthorities = {},
                     QObject* parent = nullptr);
    ~Updater() override;

    /// Fetches each index address in turn until one lists a newer version; `finished` follows,
    /// also when none answers. Deleting the updater before then abandons the check silently.
    void start();

    /// This program's version, "major.minor.patch".
    static QString runningVersion();

    bool available() const { return m_available; }
    /// The newer version found, "0.0.0" when none.
    QString newVersion() const { return m_newVersion; }

    /// Whether `candidate` is greater than `current`, comparing their dotted parts numerically over
    /// the parts both have.
    static bool newerVersion(const QString& current, const QString& candidate);
    /// The greatest version of the package's .deb files named in an index text, "0.0.0" when none.
    static QString getVersionFromHtml(const QString& text);
    /// A reply body as text: UTF-8 up to its first NUL byte.
    static QString bodyText(QByteArray body);

signals:
    /// The check has ended: whether a newer version is listed, and which ("0.0.0" when none).
    void finished(bool available, const QString& version);

private:
    void fetchNext();
    /// The running reply has finished or timed out: reads what it holds and goes on.
    void readReply();

    QString m_currentVersion;
    QString m_newVersion;
    bool m_available;
    QStringList m_addresses;
    QList<QSslCertificate> m_extraAuthorities;
    QNetworkAccessManager m_manager;
    QTimer m_timeout;
    /// Deleted before the manager; deleting a reply that has not finished aborts it.
    std::unique_ptr<QNetworkReply> m_reply;
};
