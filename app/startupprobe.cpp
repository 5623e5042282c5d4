#include "startupprobe.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <atomic>
#include <cstdio>
#include <memory>

namespace startupprobe {

void watch(QQmlApplicationEngine& engine)
{
    if (qEnvironmentVariableIsEmpty("TALVOMERA_STARTUP_PROBE") || engine.rootObjects().isEmpty())
        return;
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    if (!window)
        return;
    // The frame is timed when it is swapped, on the thread that swaps: work the GUI thread takes
    // up after the first frame (whatever waits for it) does not delay what the user already sees.
    // Whether the frame holds the page is read while it is synchronised, when the GUI thread is
    // held: the main window's page loader fills in while the event loop starts, and a frame
    // without the page is not yet the one the user waits for.
    const QObject* loader = window->findChild<QObject*>(QStringLiteral("pageLoader"));
    auto pageInFrame = std::make_shared<std::atomic<bool>>(loader == nullptr);
    auto printed = std::make_shared<std::atomic<bool>>(false);
    QObject::connect(window, &QQuickWindow::afterSynchronizing, window, [loader, pageInFrame] {
        if (loader && loader->property("item").value<QQuickItem*>())
            pageInFrame->store(true);
    }, Qt::DirectConnection);
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [pageInFrame, printed] {
        if (!pageInFrame->load() || printed->exchange(true))
            return;
        std::fputs("first frame\n", stdout);
        std::fflush(stdout);
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    }, Qt::DirectConnection);
}

} // namespace startupprobe
