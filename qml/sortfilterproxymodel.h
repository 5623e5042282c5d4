#pragma once

#include <QList>
#include <QObject>
#include <QQmlListProperty>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QString>

/// A row condition of `SortFilterProxyModel`; a disabled filter accepts every row.
class Filter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY changed)
public:
    using QObject::QObject;

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    /// Whether the row passes; only asked while the filter is enabled.
    virtual bool accepts(const QAbstractItemModel* model, int row, const QModelIndex& parent) const = 0;

signals:
    void changed();

private:
    bool m_enabled = true;
};

/// Accepts the rows whose role `roleName` matches the regular expression `pattern` anywhere in its
/// text; an empty pattern accepts every row, an invalid one none.
class RegExpFilter : public Filter
{
    Q_OBJECT
    Q_PROPERTY(QString roleName READ roleName WRITE setRoleName NOTIFY changed)
    Q_PROPERTY(QString pattern READ pattern WRITE setPattern NOTIFY changed)
    Q_PROPERTY(Qt::CaseSensitivity caseSensitivity READ caseSensitivity WRITE setCaseSensitivity NOTIFY changed)
public:
    using Filter::Filter;

    QString roleName() const { return m_roleName; }
    void setRoleName(const QString& roleName);
    QString pattern() const { return m_expression.pattern(); }
    void setPattern(const QString& pattern);
    Qt::CaseSensitivity caseSensitivity() const;
    void setCaseSensitivity(Qt::CaseSensitivity sensitivity);

    bool accepts(const QAbstractItemModel* model, int row, const QModelIndex& parent) const override;

private:
    QString m_roleName;
    QRegularExpression m_expression;
};

/// Accepts the rows that at least one of its enabled filters accepts (every row when it has none).
class AnyOf : public Filter
{
    Q_OBJECT
    Q_PROPERTY(QQmlListProperty<Filter> filters READ filters)
    Q_CLASSINFO("DefaultProperty", "filters")
public:
    using Filter::Filter;

    QQmlListProperty<Filter> filters();
    void append(Filter* filter);

    bool accepts(const QAbstractItemModel* model, int row, const QModelIndex& parent) const override;

private:
    QList<Filter*> m_filters;
};

/// A proxy model for QML lists: shows the rows of `sourceModel` that every enabled filter accepts.
class SortFilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(QQmlListProperty<Filter> filters READ filters)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    explicit SortFilterProxyModel(QObject* parent = nullptr);

    QQmlListProperty<Filter> filters();
    void append(Filter* filter);
    int count() const { return rowCount(); }
    /// The source's roles, so delegates read them by name.
    QHash<int, QByteArray> roleNames() const override;

    /// Registers the QML module "SortFilterProxyModel" 0.2 with these types.
    static void registerTypes();

signals:
    void countChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    QList<Filter*> m_filters;
};
