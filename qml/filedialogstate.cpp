/*
 * Keeps the state behind a QML file dialog and turns typed paths and picked addresses into local
 * file URLs. The two mode flags steer the rest: m_selectExisting decides which locations the
 * places come from, and both flags decide what addSelection accepts. Changing a flag leaves the
 * addresses already selected as they are. Places are gathered from the file system and favourites
 * from QSettings at each read, so this object holds no copy of either.
 */
#include "qml/filedialogstate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QtQml>

namespace {

const QString favoritesKey = QStringLiteral("QQControlsFileDialog/favoriteFolders");

struct Place
{
    QString key;
    QString name;
    QString path;
};

// The places a file dialog offers: the first standard location of each kind that can be read
// (or its writable location when a new file is to be named), then the file-system roots.
QList<Place> standardPlaces(bool selectExisting)
{
    struct Kind
    {
        const char* key;
        const char* name;
        QStandardPaths::StandardLocation location;
    };
    // The table is built once and holds only the source texts; they are translated at each call,
    // so the names follow the translator installed at that moment.
    static const Kind kinds[] = {
        {"desktop", QT_TRANSLATE_NOOP("FileDialogState", "Desktop"), QStandardPaths::DesktopLocation},
        {"documents", QT_TRANSLATE_NOOP("FileDialogState", "Documents"), QStandardPaths::DocumentsLocation},
        {"music", QT_TRANSLATE_NOOP("FileDialogState", "Music"), QStandardPaths::MusicLocation},
        {"movies", QT_TRANSLATE_NOOP("FileDialogState", "Movies"), QStandardPaths::MoviesLocation},
        {"pictures", QT_TRANSLATE_NOOP("FileDialogState", "Pictures"), QStandardPaths::PicturesLocation},
        {"home", QT_TRANSLATE_NOOP("FileDialogState", "Home"), QStandardPaths::HomeLocation}};
    QList<Place> places;
    for (const Kind& kind : kinds) {
        // value(0) gives an empty path when the system knows no such location, and the check below
        // then drops that place.
        const QString path = selectExisting ? QStandardPaths::standardLocations(kind.location).value(0)
                                            : QStandardPaths::writableLocation(kind.location);
        if (path.isEmpty() || !QFileInfo(path).isDir() || !QFileInfo(path).isReadable())
            continue;
        // Without the user's folder of that kind the location falls back to the home folder.
        if (kind.location != QStandardPaths::HomeLocation && QDir(path) == QDir::home())
            continue;
        places.append({QLatin1String(kind.key), QCoreApplication::translate("FileDialogState", kind.name), path});
    }
    // A root has no separate name, so its path serves as key, name and path alike, for example
    // "C:/" on Windows or "/" on Unix.
    for (const QFileInfo& drive : QDir::drives())
        places.append({drive.absoluteFilePath(), drive.absoluteFilePath(), drive.absoluteFilePath()});
    return places;
}

} // namespace

void FileDialogState::registerTypes()
{
    qmlRegisterType<FileDialogState>("FileDialogState", 1, 0, "FileDialogState");
}

void FileDialogState::setFolder(const QUrl& folder)
{
    if (m_folder == folder)
        return;
    m_folder = folder;
    emit folderChanged();
}

void FileDialogState::setSelectFolder(bool selectFolder)
{
    if (m_selectFolder == selectFolder)
        return;
    m_selectFolder = selectFolder;
    emit modeChanged();
}

void FileDialogState::setSelectExisting(bool selectExisting)
{
    if (m_selectExisting == selectExisting)
        return;
    m_selectExisting = selectExisting;
    emit modeChanged();
}

void FileDialogState::setNameFilters(const QStringList& filters)
{
    m_nameFilters = filters;
    // The chosen filter survives a new list that still contains it. Otherwise the first filter
    // takes over, or an empty string when the list is empty.
    if (!m_nameFilters.contains(m_selectedNameFilter))
        m_selectedNameFilter = m_nameFilters.value(0);
    emit filterChanged();
}

void FileDialogState::selectNameFilter(const QString& filter)
{
    if (m_selectedNameFilter == filter)
        return;
    m_selectedNameFilter = filter;
    emit filterChanged();
}

QStringList FileDialogState::selectedNameFilterExtensions() const
{
    // Captures what stands in the first pair of parentheses: "Images (*.png *.jpg)" gives "*.png"
    // and "*.jpg". Empty parentheses leave no parts, so they end in "*" just like a filter without
    // any.
    static const QRegularExpression patterns(QStringLiteral("\\(([^)]*)\\)"));
    const QRegularExpressionMatch match = patterns.match(m_selectedNameFilter);
    const QStringList found = match.hasMatch()
        ? match.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts) : QStringList();
    return found.isEmpty() ? QStringList{QStringLiteral("*")} : found;
}

QVariantMap FileDialogState::shortcuts() const
{
    QVariantMap byKey;
    // The map is ordered by key, not by sidebar position; places() keeps the order.
    for (const Place& place : standardPlaces(m_selectExisting))
        byKey.insert(place.key, QUrl::fromLocalFile(place.path).toString());
    return byKey;
}

QVariantList FileDialogState::places() const
{
    QVariantList list;
    for (const Place& place : standardPlaces(m_selectExisting))
        list.append(QVariantMap{{QStringLiteral("name"), place.name},
                                {QStringLiteral("url"), QUrl::fromLocalFile(place.path).toString()}});
    return list;
}

QStringList FileDialogState::favoriteFolders() const
{
    return QSettings().value(favoritesKey).toStringList();
}

void FileDialogState::setFavoriteFolders(const QStringList& folders)
{
    // Compares with the stored list, so assigning the same folders neither writes the settings nor
    // signals a change.
    if (folders == favoriteFolders())
        return;
    QSettings().setValue(favoritesKey, folders);
    emit favoriteFoldersChanged();
}

void FileDialogState::clearSelection()
{
    if (m_selection.isEmpty())
        return;
    m_selection.clear();
    emit selectionChanged();
}

bool FileDialogState::addSelection(const QUrl& url)
{
    const QFileInfo info(url.toLocalFile());
    // A non-local address has an empty local path, which would make info meaningless, so it is
    // refused whatever the mode.
    if (!url.isLocalFile() || (m_selectExisting && !info.exists()))
        return false;
    // An existing entry must be of the kind being chosen: a folder is refused while files are
    // chosen, and a file while folders are.
    if (info.exists() && info.isDir() != m_selectFolder)
        return false;
    // Only a missing entry with m_selectExisting off gets this far. It may be the name of a new
    // file, but not of a new folder.
    if (!info.exists() && m_selectFolder)
        return false;
    // Adds to the earlier choice without consulting m_selectMultiple or looking for duplicates, so
    // a caller that wants to replace the choice calls clearSelection first.
    m_selection.append(QUrl::fromLocalFile(info.absoluteFilePath()));
    emit selectionChanged();
    return true;
}

QUrl FileDialogState::pathFolder(const QString& path) const
{
    const QFileInfo info(path);
    if (info.isDir())
        return QUrl::fromLocalFile(info.absoluteFilePath());
    // Drops the last component whether or not the entry exists: "/data/new.txt" gives "/data". A
    // relative path counts from the process's working directory here, whereas pathToUrl counts
    // from m_folder.
    return QUrl::fromLocalFile(info.absolutePath());
}

QString FileDialogState::sizeText(qint64 bytes)
{
    // The SI format divides by powers of 1000, not 1024, so 1500 bytes show as 1.5 kB.
    return QLocale().formattedDataSize(bytes, 1, QLocale::DataSizeSIFormat);
}

QUrl FileDialogState::pathToUrl(const QString& path) const
{
    const QString typed = path.trimmed();
    if (typed.startsWith(QLatin1String("file:")))
        return QUrl(typed);
    if (QDir::isAbsolutePath(typed))
        return QUrl::fromLocalFile(QDir::cleanPath(typed));
    // With the folder "/data/a", typing "../b.txt" first gives "/data/a/../b.txt", which cleanPath
    // shortens to "/data/b.txt".
    return QUrl::fromLocalFile(QDir::cleanPath(QDir(m_folder.toLocalFile()).filePath(typed)));
}
