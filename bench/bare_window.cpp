// The start-up benchmark's baseline: a bare Qt Quick window with one Text, full screen, with the
// program's own first-frame probe.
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
