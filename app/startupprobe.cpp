#include "startupprobe.h"

#include <QCoreApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>

namespace startupprobe {

void watch(QQmlApplicationEngine& engine)
{
    if (qEnvironmentVariableIsEmpty("TALVOMERA_STARTUP_PROBE") || engine.rootObjects().isEmpty())
        return;
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    if (!window)
        return;
    // Queued into the GUI thread: the render thread swaps.
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [window] {
        // The main window's page loader fills in while the event loop starts; a frame without
        // the page is not yet the one the user waits for.
        const QObject* loader = window->findChild<QObject*>(QStringLiteral("pageLoader"));
        if (loader && !loader->property("item").value<QQuickItem*>())
            return;
        QObject::disconnect(window, &QQuickWindow::frameSwapped, window, nullptr);
        std::fputs("first frame\n", stdout);
        std::fflush(stdout);
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    });
}

} // namespace startupprobe
