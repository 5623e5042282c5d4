/*
 * Asks the package indexes one after another, with a single request running at a time. fetchNext()
 * sends it, and either the reply's end or the timeout leads to readReply(), which reads what has
 * arrived and calls fetchNext() again. The chain ends with the finished signal once a newer
 * version is found or the address list, used up along the way, is empty.
 */
#include "updater.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSslConfiguration>
#include <QTimer>

#include <algorithm>

namespace {

const QString noVersion = QStringLiteral("0.0.0");

} // namespace

Updater::Updater(const QStringList& addresses, const QList<QSslCertificate>& extraAuthorities, QObject* parent)
    : QObject(parent)
    , m_currentVersion(runningVersion())
    , m_newVersion(noVersion)
    , m_available(false)
    , m_addresses(addresses)
    , m_extraAuthorities(extraAuthorities)
{
    m_timeout.setSingleShot(true);
    m_timeout.setTimerType(Qt::PreciseTimer); // a coarse timer may give up 5 % early
    m_timeout.setInterval(REPLY_TIMEOUT);
    connect(&m_timeout, &QTimer::timeout, this, &Updater::readReply);
}

Updater::~Updater() = default;

QString Updater::runningVersion()
{
    return QStringLiteral("%1.%2.%3").arg(TALVOMERA_VERSION_MAJOR).arg(TALVOMERA_VERSION_MINOR).arg(TALVOMERA_VERSION_PATCH);
}

void Updater::start()
{
    fetchNext();
}

void Updater::fetchNext()
{
    // With an empty address list the signal is emitted inside start() itself, so a receiver has to
    // be connected before that call.
    if (m_available || m_addresses.isEmpty()) {
        emit finished(m_available, m_newVersion);
        return;
    }
    const QString address = m_addresses.takeFirst();
    QNetworkRequest request{QUrl(address)};
    if (address.left(5).toLower() == QLatin1String("https")) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setProtocol(QSsl::TlsV1_2);
        if (!m_extraAuthorities.isEmpty())
            tls.addCaCertificates(m_extraAuthorities);
        request.setSslConfiguration(tls);
    }
    m_reply.reset(m_manager.get(request));
    connect(m_reply.get(), &QNetworkReply::finished, this, &Updater::readReply);
    m_timeout.start();
}

void Updater::readReply()
{
    m_timeout.stop();
    if (!m_reply)
        return;
    // This may run inside the reply's own `finished`: it goes later, and aborting it (when it
    // timed out) must not bring us back here.
    QNetworkReply* reply = m_reply.release();
    disconnect(reply, nullptr, this, nullptr);
    // The reply's error state plays no part here: a body that names no package, or an empty one,
    // gives 0.0.0, which is newer than nothing, so the next address gets its turn.
    const QString candidate = getVersionFromHtml(bodyText(reply->readAll()));
    reply->abort();
    reply->deleteLater();
    if (newerVersion(m_currentVersion, candidate)) {
        m_newVersion = candidate;
        m_available = true;
    }
    fetchNext();
}

bool Updater::newerVersion(const QString& current, const QString& candidate)
{
    const QStringList currentParts = current.split(QLatin1Char('.'));
    const QStringList candidateParts = candidate.split(QLatin1Char('.'));
    // Extra parts are ignored: 1.2 and 1.2.5 agree in the two parts they share, so neither is
    // newer than the other.
    const int common = std::min(currentParts.size(), candidateParts.size());
    for (int i = 0; i < common; ++i) {
        // A part that is not a number counts as 0.
        const qulonglong have = currentParts.at(i).toULongLong(nullptr, 10);
        const qulonglong offered = candidateParts.at(i).toULongLong(nullptr, 10);
        // The first part that differs decides: 1.10.0 is newer than 1.9.7 because 10 is greater
        // than 9.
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
        // The lines may come in any order: after 1.10.0 a line with 1.9.0 changes nothing. Only
        // the first file name in a line is read.
        if (match.hasMatch() && newerVersion(greatest, match.captured(1)))
            greatest = match.captured(1);
    }
    return greatest;
}

QString Updater::bodyText(QByteArray body)
{
    const int end = body.indexOf('\0');
    if (end >= 0)
        body.truncate(end);
    return QString::fromUtf8(body);
}
