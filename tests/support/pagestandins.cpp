#include "pagestandins.h"

#include "database/log.h"
#include "database/user.h"
#include "qml/filedialogstate.h"
#include "qml/sortfilterproxymodel.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QUrl>
#include <QtQml>

namespace pages {

namespace {

QStringList g_warnings;
QtMessageHandler g_previousHandler = nullptr;

// Keeps every warning that comes from QML so a test can require none.
void collectWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // The source may be named in the text or only in the context, whose file can be null. Messages
    // that do not mention qrc are not kept, but still reach the previous handler below.
    if (type != QtDebugMsg && type != QtInfoMsg
        && (message.contains(QLatin1String("qrc:/")) || QByteArray(context.file ? context.file : "").startsWith("qrc:")))
        g_warnings.append(message);
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

QString argumentText(const QVariant& value)
{
    if (value.userType() == QMetaType::QUrl)
        return value.toUrl().toString();
    // Formatting as a float gives at most six significant digits, so 0.1f reads 0.1 and not the
    // longer expansion of its double value.
    if (value.userType() == QMetaType::Float)
        return QString::number(value.toFloat());
    if (value.userType() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return value.toString();
}

} // namespace

// A call is kept as one line, such as "name(1, true)", or "name()" without arguments, which tests
// can compare directly.
void CallLog::record(const QString& name, const QVariantList& arguments)
{
    QStringList texts;
    for (const QVariant& argument : arguments)
        texts.append(argumentText(argument));
    calls.append(name + QLatin1Char('(') + texts.join(QLatin1String(", ")) + QLatin1Char(')'));
}

// The QML engine creates the charts, so they cannot be handed a log; they share this pointer
// instead. It is returned by reference so that StandIns can set and clear it, and while it is null
// calls go unrecorded.
CallLog*& ChartStandIn::chartLog()
{
    static CallLog* log = nullptr;
    return log;
}

void ChartStandIn::record(const QString& name, const QVariantList& arguments)
{
    if (chartLog())
        chartLog()->record(QStringLiteral("chart.") + name, arguments);
}

void registerRecordTypes()
{
    // QML registrations last for the whole process, so the static makes them run once however many
    // harnesses are built.
    static const bool registered = [] {
        const QString reason = QStringLiteral("Not creatable as it is an enum type");
        qmlRegisterUncreatableType<User>("UserClass", 1, 0, "UserClass", reason);
        qmlRegisterUncreatableType<Log>("LogClass", 1, 0, "LogClass", reason);
        return true;
    }();
    Q_UNUSED(registered)
}

void registerChartStandIn()
{
    static const bool registered = [] {
        qmlRegisterType<ChartStandIn>("CustomPlot", 1, 0, "CustomPlotItem");
        return true;
    }();
    Q_UNUSED(registered)
}

PageHarness::PageHarness()
    : m_window(std::make_unique<QQuickWindow>())
{
    registerRecordTypes();
    SortFilterProxyModel::registerTypes();
    FileDialogState::registerTypes();
    // The file dialog keeps its layout in the user's settings, which need these names.
    if (QCoreApplication::organizationName().isEmpty())
        QCoreApplication::setOrganizationName(QStringLiteral("Strelvanix"));
    if (QCoreApplication::applicationName().isEmpty())
        QCoreApplication::setApplicationName(QStringLiteral("TALVO-mera Laptop"));
    g_warnings.clear();
    g_previousHandler = qInstallMessageHandler(collectWarnings);
    m_window->resize(1920, 980);
    m_window->show();
}

PageHarness::~PageHarness()
{
    // The page goes while its window and engine still exist. The handler is restored last, so
    // messages from this teardown still pass through it.
    delete m_page;
    m_window.reset();
    qInstallMessageHandler(g_previousHandler);
    g_previousHandler = nullptr;
}

// The context does not take ownership: the object must outlive its use by the page.
void PageHarness::publish(const QString& name, QObject* object)
{
    m_engine.rootContext()->setContextProperty(name, object);
}

void PageHarness::publish(const QString& name, const QVariant& value)
{
    m_engine.rootContext()->setContextProperty(name, value);
}

QQuickItem* PageHarness::load(const QString& name)
{
    // The old page goes before the list is cleared, so its closing warnings are not counted
    // against the new one.
    delete m_page;
    m_page = nullptr;
    g_warnings.clear();
    QQmlComponent component(&m_engine, QUrl(QStringLiteral("qrc:/pages/%1.qml").arg(name)));
    // Creation is split so that the page already has its parent and the window's size when
    // completeCreate runs the Component.onCompleted handlers.
    QObject* object = component.beginCreate(m_engine.rootContext());
    if (!object) {
        for (const QQmlError& error : component.errors())
            g_warnings.append(error.toString());
        return nullptr;
    }
    m_page = qobject_cast<QQuickItem*>(object);
    if (m_page) {
        m_page->setParentItem(m_window->contentItem());
        m_page->setSize(m_window->size());
    }
    // Needed after every successful beginCreate, even when the root is no QQuickItem and the
    // result is null.
    component.completeCreate();
    return m_page;
}

QStringList PageHarness::warnings() const
{
    return g_warnings;
}

StandIns::StandIns()
{
    registerChartStandIn();
    ChartStandIn::chartLog() = &log;
    harness.publish(QStringLiteral("app"), &app);
    harness.publish(QStringLiteral("settings"), &settings);
    harness.publish(QStringLiteral("device"), &kit);
    harness.publish(QStringLiteral("diagnostic"), &run);
    harness.publish(QStringLiteral("dataViewer"), &replay);
}

StandIns::~StandIns()
{
    // Runs before the members are destroyed, so a chart that goes with the harness cannot write to
    // a log that is already gone.
    ChartStandIn::chartLog() = nullptr;
}

QQuickItem* findItem(QQuickItem* root, const QString& name)
{
    const QList<QQuickItem*> found = findItems(root, name);
    for (QQuickItem* item : found) {
        // The search is by prefix, so "row1" also finds "row10"; only the exact name counts.
        if (item->objectName() == name)
            return item;
    }
    return nullptr;
}

// Walks the visual tree, parents before children, so delegates are found under the item that shows
// them. An empty prefix matches every item.
QList<QQuickItem*> findItems(QQuickItem* root, const QString& prefix)
{
    QList<QQuickItem*> found;
    if (!root)
        return found;
    if (root->objectName().startsWith(prefix))
        found.append(root);
    for (QQuickItem* child : root->childItems())
        found += findItems(child, prefix);
    return found;
}

void layoutLists(QQuickItem* root)
{
    // List views otherwise create delegates at a later polish. The items are gathered first, so a
    // list inside a delegate created here needs another call.
    for (QQuickItem* item : findItems(root, QString())) {
        if (item->inherits("QQuickListView"))
            QMetaObject::invokeMethod(item, "forceLayout");
    }
}

// Invokes `clicked` by name, with no mouse event, so position and visibility play no part. False
// for null or when no `clicked` without arguments exists.
bool tap(QObject* item)
{
    return item && QMetaObject::invokeMethod(item, "clicked");
}

} // namespace pages
