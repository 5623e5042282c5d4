/*
 * Filters the rows of a source model through filter objects declared in QML. The proxy keeps a row
 * when no enabled filter rejects it, while AnyOf groups filters of which one acceptance is enough.
 * A filter that changes emits changed(); AnyOf passes its children's signal on as its own, and the
 * proxy answers by filtering again, so a change deep inside nested groups still reaches the rows.
 */
#include "sortfilterproxymodel.h"

#include <QQmlEngine>

namespace {

/// A list property over `list` whose appends go through `owner->append`.
template <class Owner>
QQmlListProperty<Filter> filterList(Owner* owner, QList<Filter*>* list)
{
    // Appending must go through the owner, since that is where the filter's changed() gets
    // connected. The clear function is null, so QML can add filters to the list but not empty it.
    return QQmlListProperty<Filter>(
        owner, list,
        [](QQmlListProperty<Filter>* property, Filter* filter) { static_cast<Owner*>(property->object)->append(filter); },
        [](QQmlListProperty<Filter>* property) { return static_cast<QList<Filter*>*>(property->data)->size(); },
        [](QQmlListProperty<Filter>* property, int index) { return static_cast<QList<Filter*>*>(property->data)->at(index); },
        nullptr);
}

}

void Filter::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    emit changed();
}

void RegExpFilter::setRoleName(const QString& roleName)
{
    if (m_roleName == roleName)
        return;
    m_roleName = roleName;
    emit changed();
}

void RegExpFilter::setPattern(const QString& pattern)
{
    if (m_expression.pattern() == pattern)
        return;
    m_expression.setPattern(pattern);
    emit changed();
}

Qt::CaseSensitivity RegExpFilter::caseSensitivity() const
{
    return m_expression.patternOptions() & QRegularExpression::CaseInsensitiveOption ? Qt::CaseInsensitive
                                                                                     : Qt::CaseSensitive;
}

void RegExpFilter::setCaseSensitivity(Qt::CaseSensitivity sensitivity)
{
    if (caseSensitivity() == sensitivity)
        return;
    m_expression.setPatternOptions(sensitivity == Qt::CaseInsensitive ? QRegularExpression::CaseInsensitiveOption
                                                                      : QRegularExpression::NoPatternOption);
    emit changed();
}

bool RegExpFilter::accepts(const QAbstractItemModel* model, int row, const QModelIndex& parent) const
{
    // This test comes first, so an empty pattern accepts every row even when the role name is
    // unknown. After it, an invalid pattern or unknown role rejects every row.
    if (m_expression.pattern().isEmpty())
        return true;
    if (!m_expression.isValid())
        return false;
    // Filters name the role as text while data() needs its number, so the name is looked up in
    // reverse; -1 means the model has no such role.
    const int role = model->roleNames().key(m_roleName.toUtf8(), -1);
    if (role < 0)
        return false;
    // The match is not anchored: the pattern "ab" accepts "cable". Only column 0 is examined.
    return m_expression.match(model->index(row, 0, parent).data(role).toString()).hasMatch();
}

QQmlListProperty<Filter> AnyOf::filters()
{
    return filterList(this, &m_filters);
}

void AnyOf::append(Filter* filter)
{
    m_filters.append(filter);
    connect(filter, &Filter::changed, this, &Filter::changed);
    emit changed();
}

bool AnyOf::accepts(const QAbstractItemModel* model, int row, const QModelIndex& parent) const
{
    bool anyEnabled = false;
    for (const Filter* filter : m_filters) {
        if (!filter->enabled())
            continue;
        anyEnabled = true;
        if (filter->accepts(model, row, parent))
            return true;
    }
    // A group that is empty or wholly disabled accepts the row instead of hiding everything. With
    // one enabled child that rejects and one disabled, anyEnabled is true and the row is refused.
    return !anyEnabled;
}

SortFilterProxyModel::SortFilterProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
    // Refiltering shows up as inserted or removed rows, so these connections also cover count
    // changes caused by filters.
    connect(this, &QAbstractItemModel::rowsInserted, this, &SortFilterProxyModel::countChanged);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &SortFilterProxyModel::countChanged);
    connect(this, &QAbstractItemModel::modelReset, this, &SortFilterProxyModel::countChanged);
    connect(this, &QAbstractItemModel::layoutChanged, this, &SortFilterProxyModel::countChanged);
}

QQmlListProperty<Filter> SortFilterProxyModel::filters()
{
    return filterList(this, &m_filters);
}

void SortFilterProxyModel::append(Filter* filter)
{
    m_filters.append(filter);
    connect(filter, &Filter::changed, this, &SortFilterProxyModel::invalidateFilter);
    invalidateFilter();
}

QHash<int, QByteArray> SortFilterProxyModel::roleNames() const
{
    // Takes the names straight from the source, so delegates use the same roles with or without
    // the proxy in between.
    return sourceModel() ? sourceModel()->roleNames() : QSortFilterProxyModel::roleNames();
}

bool SortFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    // The row and parent are positions in the source model, so filters must be given sourceModel()
    // and not the proxy.
    for (const Filter* filter : m_filters) {
        if (filter->enabled() && !filter->accepts(sourceModel(), sourceRow, sourceParent))
            return false;
    }
    return true;
}

void SortFilterProxyModel::registerTypes()
{
    const char* uri = "SortFilterProxyModel";
    qmlRegisterType<SortFilterProxyModel>(uri, 0, 2, "SortFilterProxyModel");
    qmlRegisterType<RegExpFilter>(uri, 0, 2, "RegExpFilter");
    qmlRegisterType<AnyOf>(uri, 0, 2, "AnyOf");
    // Registering the abstract base makes the type known to QML, for instance for the filter
    // lists, while creating one there reports this message.
    qmlRegisterUncreatableType<Filter>(uri, 0, 2, "Filter", QStringLiteral("Filter is abstract"));
}
