#include "mainwindow.h"

#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>

namespace mainwindow {

namespace {

void printErrors(const QQmlComponent& component)
{
    for (const QQmlError& error : component.errors())
        qWarning("%s", qPrintable(error.toString()));
}

} // namespace

QQuickItem* createContent(QQmlApplicationEngine& engine, const std::function<void()>& typesLoaded)
{
    // From the resources, so loaded at once.
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/MainContent.qml")));
    if (component.isError()) {
        printErrors(component);
        return nullptr;
    }
    // The first picture Qt Quick reads loads every image plugin and the platform's OpenGL
    // integration. Read here, one of the header's own, they load with the QML plugins, before the
    // objects are made.
    {
        QQmlComponent picture(&engine);
        picture.setData("import QtQuick 2.6\nImage { source: \"qrc:/images/laptop.png\" }", QUrl());
        delete picture.create();
    }
    if (typesLoaded)
        typesLoaded();
    // In a context of its own, which the window deletes before the content: bindings end with
    // their context, and the content's items would otherwise still follow their parents while the
    // window takes them apart.
    auto* context = new QQmlContext(engine.rootContext());
    QObject* object = component.create(context);
    auto* content = qobject_cast<QQuickItem*>(object);
    if (!content) {
        printErrors(component);
        delete object;
        delete context;
        return nullptr;
    }
    context->setParent(content);
    return content;
}

QQuickWindow* createWindow(QQmlApplicationEngine& engine, QQuickItem* content)
{
    engine.load(QUrl(QStringLiteral("qrc:/main.qml")));
    const QList<QObject*> roots = engine.rootObjects();
    auto* window = roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(roots.constLast());
    QQmlContext* context = content->findChild<QQmlContext*>(QString(), Qt::FindDirectChildrenOnly);
    if (!window) {
        delete context;
        delete content;
        return nullptr;
    }
    // Owned by the window, and found among its children by object name; the content's context
    // first, so that it goes first.
    if (context)
        context->setParent(window);
    content->setParent(window);
    content->setParentItem(window->contentItem());
    return window;
}

QQuickWindow* load(QQmlApplicationEngine& engine)
{
    QQuickItem* content = createContent(engine);
    return content ? createWindow(engine, content) : nullptr;
}

} // namespace mainwindow
