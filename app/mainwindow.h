#pragma once

#include <functional>

class QQmlApplicationEngine;
class QQuickItem;
class QQuickWindow;

/// The main window comes in two parts: its content (qrc:/MainContent.qml: the header, the pages, the
/// bands, the keyboard), which needs no graphics driver, and the window itself (qrc:/main.qml),
/// which does. The program makes the content, the database's first reads and the first page while
/// the driver loads on a thread of its own (GraphicsDriverPreload), and the window last.
namespace mainwindow {

/// The content, made without a window in the engine's root context. `typesLoaded` runs once its
/// types and plugins are loaded, before its objects are made. Null, with the errors printed, when it
/// cannot be made.
QQuickItem* createContent(QQmlApplicationEngine& engine, const std::function<void()>& typesLoaded = {});

/// The window (the engine's root object), given `content` as its child; null when main.qml cannot be
/// loaded, and the content is then deleted.
QQuickWindow* createWindow(QQmlApplicationEngine& engine, QQuickItem* content);

/// The content, then the window.
QQuickWindow* load(QQmlApplicationEngine& engine);

} // namespace mainwindow
