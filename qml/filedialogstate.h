#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>

/// What the interface's file dialog keeps besides its look: the kind of selection, the name
/// filters, the chosen addresses and the standard places (desktop, documents, music, movies,
/// pictures, home and the file-system roots) that its sidebar offers.
class FileDialogState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QUrl folder READ folder WRITE setFolder NOTIFY folderChanged)
    Q_PROPERTY(QString title MEMBER m_title NOTIFY titleChanged)
    Q_PROPERTY(bool selectFolder READ selectFolder WRITE setSelectFolder NOTIFY modeChanged)
    Q_PROPERTY(bool selectExisting READ selectExisting WRITE setSelectExisting NOTIFY modeChanged)
    Q_PROPERTY(bool selectMultiple MEMBER m_selectMultiple NOTIFY modeChanged)
    Q_PROPERTY(bool sidebarVisible MEMBER m_sidebarVisible NOTIFY sidebarVisibleChanged)
    Q_PROPERTY(QStringList nameFilters READ nameFilters WRITE setNameFilters NOTIFY filterChanged)
    Q_PROPERTY(QString selectedNameFilter READ selectedNameFilter WRITE selectNameFilter NOTIFY filterChanged)
    Q_PROPERTY(QStringList selectedNameFilterExtensions READ selectedNameFilterExtensions NOTIFY filterChanged)
    Q_PROPERTY(QUrl fileUrl READ fileUrl NOTIFY selectionChanged)
    Q_PROPERTY(QList<QUrl> fileUrls READ fileUrls NOTIFY selectionChanged)
    Q_PROPERTY(QVariantMap shortcuts READ shortcuts NOTIFY modeChanged)
    Q_PROPERTY(QVariantList places READ places NOTIFY modeChanged)
    Q_PROPERTY(QStringList favoriteFolders READ favoriteFolders WRITE setFavoriteFolders NOTIFY favoriteFoldersChanged)
public:
    using QObject::QObject;

    /// Registers the type as FileDialogState 1.0 of the module "FileDialogState".
    static void registerTypes();

    QUrl folder() const { return m_folder; }
    void setFolder(const QUrl& folder);
    bool selectFolder() const { return m_selectFolder; }
    void setSelectFolder(bool selectFolder);
    bool selectExisting() const { return m_selectExisting; }
    void setSelectExisting(bool selectExisting);
    QStringList nameFilters() const { return m_nameFilters; }
    void setNameFilters(const QStringList& filters);
    QString selectedNameFilter() const { return m_selectedNameFilter; }
    /// The patterns of the chosen filter: "Configuration file (*.tvc)" gives "*.tvc"; a filter
    /// without patterns gives "*".
    QStringList selectedNameFilterExtensions() const;
    QUrl fileUrl() const { return m_selection.value(0); }
    QList<QUrl> fileUrls() const { return m_selection; }
    /// Each standard place's address by its key ("home", "documents", ...).
    QVariantMap shortcuts() const;
    /// The standard places in sidebar order, each with its shown "name" and its "url".
    QVariantList places() const;

    /// The user's favourite folders, kept in the user's settings as soon as they change, so every
    /// dialog of the program shows the same ones.
    QStringList favoriteFolders() const;
    void setFavoriteFolders(const QStringList& folders);

    Q_INVOKABLE void selectNameFilter(const QString& filter);
    Q_INVOKABLE void clearSelection();
    /// Adds an address to the choice when it suits the mode: an existing entry (unless a new file
    /// may be named) of the kind being chosen, a folder or a file. False when it does not.
    Q_INVOKABLE bool addSelection(const QUrl& url);
    /// The folder a typed path stands for: the path itself when it is a folder, else its parent.
    Q_INVOKABLE QUrl pathFolder(const QString& path) const;
    /// A typed path as an address: an address as it is, an absolute path, or a path relative to
    /// the current folder.
    Q_INVOKABLE QUrl pathToUrl(const QString& path) const;
    /// The local path of an address, for the path field.
    Q_INVOKABLE QString urlToPath(const QUrl& url) const { return url.toLocalFile(); }
    /// A file's size as people read it: "512 bytes", "1.5 kB", "23.4 MB", in the current locale.
    Q_INVOKABLE static QString sizeText(qint64 bytes);

signals:
    void folderChanged();
    void titleChanged();
    void modeChanged();
    void sidebarVisibleChanged();
    void filterChanged();
    void selectionChanged();
    void favoriteFoldersChanged();

private:
    QUrl m_folder;
    QString m_title;
    bool m_selectFolder = false;
    bool m_selectExisting = true;
    bool m_selectMultiple = false;
    bool m_sidebarVisible = true;
    QStringList m_nameFilters;
    QString m_selectedNameFilter;
    QList<QUrl> m_selection;
};
