/*
 * Lets interface tests run the program's window, or a piece of QML, against objects that write
 * requests down as text in `calls` for the test to compare. loadWindow() or show() builds the
 * interface, child() and keyboardKey() find items in it, and tap() clicks them. The environment
 * has to be prepared before the application object exists, and QML types registered before any QML
 * that imports them is loaded.
 */
#include "qmlstandins.h"

#include "app/app.h"
#include "app/mainwindow.h"
#include "qml/filedialogstate.h"

#include <QDir>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

// Uses the real controller's rule, so pages get its verdict; the query is not added to `calls`.
bool RecordingController::isLogTime(const QString& text) const
{
    return App::validLogTime(text);
}

void RecordingController::setSort(int sort)
{
    // Logged even when nothing changes: with the initial 0, setSort(0) adds "sort 0" but emits no
    // signal.
    calls << QStringLiteral("sort %1").arg(sort);
    if (m_sort == sort)
        return;
    m_sort = sort;
    emit sortChanged();
}

void RecordingController::runDownload(bool viaFile, const QString& file)
{
    // The flag is written as 0 or 1, and trimming drops the space an empty file name leaves:
    // "runDownload 1".
    calls << QStringLiteral("runDownload %1 %2").arg(viaFile).arg(file).trimmed();
}

void RecordingController::runUpload(bool viaFile, const QString& folder)
{
    calls << QStringLiteral("runUpload %1 %2").arg(viaFile).arg(folder).trimmed();
}

void RecordingController::sortLogs(int type, const QString& user, const QString& from, const QString& to)
{
    // Passing the three texts in one arg() call keeps a "%3" inside a user name from being
    // replaced. Empty filters leave their spaces in the entry.
    calls << QStringLiteral("sortLogs %1 %2 %3 %4").arg(type).arg(user, from, to);
}

void RecordingController::uploadLogs(int type, const QString& user, const QString& from, const QString& to,
                                     const QString& folder)
{
    calls << QStringLiteral("uploadLogs %1 %2 %3 %4 %5").arg(type).arg(user, from, to, folder);
}

void RecordingDemoDevice::setValue(uchar index, float value)
{
    calls << QStringLiteral("setValue %1 %2").arg(index).arg(double(value));
}

namespace qmltest {

QQuickWindow* loadWindow(QQmlApplicationEngine& engine, RecordingController* controller)
{
    QQmlContext* context = engine.rootContext();
    context->setContextProperty(QStringLiteral("APP_VERSION"), QStringLiteral("v1.1.1"));
    context->setContextProperty(QStringLiteral("app"), controller);
    context->setContextProperty(QStringLiteral("question"), new RecordingQuestion(&engine));
    context->setContextProperty(QStringLiteral("laptop"), new RecordingLaptop(&engine));
    context->setContextProperty(QStringLiteral("diagnostic"), new RecordingDiagnostic(&engine));
    return mainwindow::load(engine);
}

void registerTypes()
{
    qmlRegisterType<App>("App", 1, 0, "App");
    FileDialogState::registerTypes();
}

QQuickItem* show(QQmlEngine* engine, QQuickWindow* window, const QByteArray& qml)
{
    QQmlComponent component(engine);
    component.setData(qml, QUrl(QStringLiteral("qrc:/test.qml")));
    QObject* object = component.create();
    auto* item = qobject_cast<QQuickItem*>(object);
    // create() gives null on errors, but the root may also be an object that is no item; that one
    // is deleted here.
    if (!item) {
        qWarning() << component.errors();
        delete object;
        return nullptr;
    }
    // The visual parent makes the item appear in the window; the QObject parent makes the window
    // delete it.
    item->setParentItem(window->contentItem());
    item->setParent(window);
    window->resize(1920, 1080);
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        qWarning("The test window was not exposed.");
    return item;
}

QQuickItem* child(QObject* root, const QString& objectName)
{
    return root->findChild<QQuickItem*>(objectName);
}

void prepareProgramEnvironment(const QString& home)
{
    qputenv("HOME", home.toLocal8Bit());
    // Set explicitly because an inherited XDG_CONFIG_HOME would take precedence over the new HOME.
    qputenv("XDG_CONFIG_HOME", QDir(home).filePath(QStringLiteral(".config")).toLocal8Bit());
    qputenv("QT_IM_MODULE", QByteArray("qtvirtualkeyboard"));
}

void nameApplication()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Strelvanix"));
    QCoreApplication::setApplicationName(QStringLiteral("TALVO-mera Laptop"));
}

// Searches depth first and returns the first match, or null. Requiring a `key` property rules out
// other items, such as labels, with the same text.
QQuickItem* keyboardKey(QQuickItem* keyboard, const QVariant& wanted, const char* property)
{
    // The keys are the layout's delegates: found in the visual tree, not among QObject children.
    if (keyboard->isVisible() && keyboard->width() > 0 && keyboard->property("key").isValid()
        && keyboard->property(property) == wanted)
        return keyboard;
    for (QQuickItem* child : keyboard->childItems()) {
        if (QQuickItem* key = keyboardKey(child, wanted, property))
            return key;
    }
    return nullptr;
}

void tap(QQuickItem* item)
{
    // The click needs window coordinates: an unscaled 100 by 40 item at (200, 300) is hit at (250,
    // 320).
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(item->window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}

}
