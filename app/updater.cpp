#include "updater.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSslConfiguration>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

const QString noVersion = QStringLiteral("0.0.0");

} // namespace

Updater::Updater(const QStringList& addresses, const QList<QSslCertificate>& extraAuthorities, QObject* parent)
    : QObject(parent)
    , m_currentVersion(QStringLiteral("%1.%2.%3").arg(TALVOMERA_VERSION_MAJOR).arg(TALVOMERA_VERSION_MINOR).arg(TALVOMERA_VERSION_PATCH))
    , m_newVersion(noVersion)
    , m_available(false)
    , m_extraAuthorities(extraAuthorities)
{
    for (const QString& address : addresses) {
        const QString candidate = getVersionFromHtml(getHtml(address));
        if (newerVersion(m_currentVersion, candidate)) {
            m_newVersion = candidate;
            m_available = true;
            break;
        }
    }
}

bool Updater::newerVersion(const QString& current, const QString& candidate)
{
    const QStringList currentParts = current.split(QLatin1Char('.'));
    const QStringList candidateParts = candidate.split(QLatin1Char('.'));
    const int common = std::min(currentParts.size(), candidateParts.size());
    for (int i = 0; i < common; ++i) {
        // A part that is not a number counts as 0.
        const qulonglong have = currentParts.at(i).toULongLong(nullptr, 10);
        const qulonglong offered = candidateParts.at(i).toULongLong(nullptr, 10);
        if (offered != have)
            return offered > have;
    }
    return false;
}

QString Updater::getVersionFromHtml(const QString& text)
{
    static const QRegularExpression packageFile(QStringLiteral("talvomera-laptop_(\\d+\\.\\d+\\.\\d+)_amd64\\.deb"));
    QString greatest = noVersion;
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        if (!line.contains(QLatin1String("talvomera-laptop")))
            continue;
        const QRegularExpressionMatch match = packageFile.match(line);
        if (match.hasMatch() && newerVersion(greatest, match.captured(1)))
            greatest = match.captured(1);
    }
    return greatest;
}

QString Updater::getHtml(const QString& address)
{
    QNetworkAccessManager manager;
    QNetworkRequest request{QUrl(address)};
    if (address.left(5).toLower() == QLatin1String("https")) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setProtocol(QSsl::TlsV1_2);
        if (!m_extraAuthorities.isEmpty())
            tls.addCaCertificates(m_extraAuthorities);
        request.setSslConfiguration(tls);
    }
    // Deleted before the manager; deleting a reply that has not finished aborts it.
    const std::unique_ptr<QNetworkReply> reply(manager.get(request));
    if (!reply->isFinished()) {
        QEventLoop loop;
        QTimer timeout;
        timeout.setSingleShot(true);
        connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
        timeout.setTimerType(Qt::PreciseTimer); // a coarse timer may give up 5 % early
        timeout.start(5000);
        loop.exec();
    }
    QByteArray body = reply->readAll();
    const int end = body.indexOf('\0');
    if (end >= 0)
        body.truncate(end);
    return QString::fromUtf8(body);
}
