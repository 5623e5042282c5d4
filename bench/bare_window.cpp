// The start-up benchmark's baseline: a bare Qt Quick window with one Text, full screen, with the
// program's own first-frame probe. Its geometry is the screen's, as the program's window is:
// without a window manager nothing else makes it fill the screen, and a small window draws and
// swaps a fraction of the pixels.
#include "app/startupprobe.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData(R"(
import QtQuick 2.6
import QtQuick.Window 2.2
Window {
    x: Screen.virtualX
    y: Screen.virtualY
    width: Screen.width
    height: Screen.height
    visible: true
    visibility: Window.FullScreen
    Text { anchors.centerIn: parent; text: "TALVO-mera"; font.pointSize: 20 }
}
)");
    if (engine.rootObjects().isEmpty())
        return 1;
    startupprobe::watch(engine);
    return application.exec();
}
