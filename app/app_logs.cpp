// The Logs page: the user filter, the filtered log rows and their export to a workbook.
#include "app.h"

#include "database/log.h"
#include "database/safesqldatabase.h"
#include "database/settings.h"
#include "database/user.h"
#include "workbook.h"

#include <QDateTime>
#include <QHash>
#include <QScopeGuard>
#include <QUrl>

#include <algorithm>
#include <memory>

namespace {

// Used both to validate the typed text and to parse it, so a time that validLogTime() accepts is
// read the same way by selectLogs(). Hours run from 00 to 23.
const QString dateFormat = QStringLiteral("dd.MM.yyyy hh:mm");

// The serial comes with a downloaded configuration; it must not lead the file out of its folder.
QString fileNamePart(QString text)
{
    // Works on its own copy of the text: "A/12" becomes "A_12", and null characters are dropped.
    return text.replace(QLatin1Char('/'), QLatin1Char('_')).remove(QChar(0));
}

} // namespace

bool App::showLogs()
{
    QList<User*> users = User::selectByLimit(0, 4294967295u, this);
    // Puts an entry for all users at the top of the filter. Its login is the translated "(all)";
    // as long as no stored user has that login, selectLogs() finds nobody and queries with user id
    // 0. setUserListModel() takes it over with the rest.
    users.prepend(new User(0, User::ASSISTENTS, true, tr("(all)"), QString(), QString(), QString(), this));
    setUserListModel(users);
    setPage(QStringLiteral("qrc:/pages/Logs.qml"));
    setTitle(tr("Logs"));
    setSubtitle(QString());
    setComment(QString());
    return true;
}

bool App::validLogTime(const QString& text)
{
    return QDateTime::fromString(text, dateFormat).isValid();
}

// `parent` settles who frees the rows: the page passes App and hands them to the list model, the
// export passes null and frees them itself. The user is needed only for the id and is gone on
// return.
QList<Log*> App::selectLogs(uchar type, const QString& user, const QString& fromDate, const QString& toDate,
                            QObject* parent)
{
    const std::unique_ptr<User> found(User::selectByLogin(user));
    // A date that does not parse stays null, and nothing lies between null dates.
    const QDateTime from = QDateTime::fromString(fromDate, dateFormat);
    const QDateTime to = QDateTime::fromString(toDate, dateFormat);
    QList<Log*> list;
    Log::selectByUserTypeDate(found ? found->id() : 0, type, from, to, list, SafeSqlDatabase::_main_db, parent);
    return list;
}

void App::sortLogs(uchar type, const QString& user, const QString& fromDate, const QString& toDate)
{
    QList<Log*> list = selectLogs(type, user, fromDate, toDate, this);
    setLogListModel(list);
}

void App::uploadLogs(uchar type, const QString& user, const QString& fromDate, const QString& toDate,
                     const QString& fileName)
{
    const QList<Log*> logs = selectLogs(type, user, fromDate, toDate, nullptr);
    // Frees the rows on every way out, including the early return for a bad folder.
    const auto freeLogs = qScopeGuard([&logs] { qDeleteAll(logs); });

    // `fileName` is the URL of a folder. toLocalFile() gives empty text for any scheme other than
    // file, and for a plain path without a scheme, so both are refused.
    const QString folder = QUrl(fileName).toLocalFile();
    if (folder.isEmpty()) {
        setError(tr("Logs are not exported: the folder \"%1\" is not a local folder.").arg(fileName));
        return;
    }
    const QString serial = m_settings ? m_settings->serial() : QString();
    // The time in the name stops at minutes, so two exports within the same minute get the same
    // path.
    const QString path = folder + QStringLiteral("/Logs_") + fileNamePart(serial) + QLatin1Char('_')
                         + QDateTime::currentDateTime().toString(QStringLiteral("yyyy.MM.dd_hh.mm"))
                         + QStringLiteral(".xlsx");

    workbook::Sheet sheet{QStringLiteral("Logs"), {tr("Type"), tr("Datetime"), tr("User"), tr("Text")}, {}, {}};
    // Caches logins so that each user is looked up once, however many rows they have. Id 0 is
    // preset to empty text and needs no query; a user that is not found is remembered as empty
    // too.
    QHash<quint32, QString> logins{{0, QString()}};
    int typeWidth = 0;
    int textWidth = 0;
    for (Log* log : logs) {
        if (!logins.contains(log->userId())) {
            const std::unique_ptr<User> owner(User::selectById(log->userId()));
            logins.insert(log->userId(), owner ? owner->login() : QString());
        }
        const QString typeText = Log::typeText(log->type());
        // The order of the cells must match the header above and the widths below.
        sheet.rows << QStringList{typeText, log->date(), logins.value(log->userId()), log->text()};
        // Keeps the longest text in characters: rows of 5 and 12 characters give a width of 12.
        // The date and user columns have a fixed 20.
        typeWidth = std::max(typeWidth, int(typeText.size()));
        textWidth = std::max(textWidth, int(log->text().size()));
    }
    sheet.columnWidths = {double(typeWidth), 20, 20, double(textWidth)};

    QString error;
    if (!workbook::write(path, sheet, &error))
        setError(tr("Logs are not exported to %1: %2").arg(path, error));
}
