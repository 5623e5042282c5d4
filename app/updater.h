#pragma once

#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QString>
#include <QStringList>

/// Looks for a newer version of the package "talvomera-laptop" in apt package indexes. The
/// constructor does the whole check; the result is read with available() and newVersion().
class Updater : public QObject
{
    Q_OBJECT
public:
    /// Fetches each index address in turn until one lists a newer version. `extraAuthorities` are
    /// trusted for HTTPS besides the system's certificate authorities (empty in the installed program).
    explicit Updater(const QStringList& addresses, const QList<QSslCertificate>& extraAuthorities = {},
                     QObject* parent = nullptr);

    bool available() const { return m_available; }
    /// The newer version found, "0.0.0" when none.
    QString newVersion() const { return m_newVersion; }

    /// Whether `candidate` is greater than `current`, comparing their dotted parts numerically over
    /// the parts both have.
    static bool newerVersion(const QString& current, const QString& candidate);
    /// The greatest version of the package's .deb files named in an index text, "0.0.0" when none.
    static QString getVersionFromHtml(const QString& text);
    /// The body of a GET of `address` as UTF-8, whatever arrived within 5 s; empty on failure.
    QString getHtml(const QString& address);

private:
    QString m_currentVersion;
    QString m_newVersion;
    bool m_available;
    QList<QSslCertificate> m_extraAuthorities;
};
