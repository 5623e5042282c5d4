import QtQuick 2.6
import QtQuick.Window 2.3

// The one window, full screen on the primary screen. What it shows (MainContent.qml) is made before
// it and handed over by app/mainwindow: the window is the part that needs the graphics driver.
Window {
    id: window
    objectName: "window"

    // The primary screen's geometry from the start: without a window manager nothing maximises
    // the window, and the pages are laid out for the whole screen.
    x: Screen.virtualX
    y: Screen.virtualY
    width: Screen.width
    height: Screen.height
    visible: true
    visibility: Window.Maximized
    flags: Qt.Window | Qt.FramelessWindowHint
    title: "TALVO-mera " + APP_VERSION

    onVisibilityChanged: {
        if (visibility !== Window.Minimized && visibility !== Window.Hidden && visibility !== Window.FullScreen)
            window.visibility = Window.FullScreen
    }

    Connections {
        target: app
        function onWindowHid() { window.visibility = Window.Minimized }
    }
}
