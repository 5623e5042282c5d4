import QtQuick 2.15
import QtQuick.Window 2.15

// The application window. It shows the controller's error band until the pages are in place.
Window {
    id: window
    visible: true
    visibility: Window.FullScreen
    flags: Qt.FramelessWindowHint
    title: "TALVO-mera " + APP_VERSION
    color: "#f2f4f7"

    Connections {
        target: app
        function onErrorHappend(text) { errorBand.text = text }
    }

    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: errorBand.text.length > 0 ? 48 : 0
        color: "#c62828"
        Text {
            id: errorBand
            anchors.centerIn: parent
            color: "white"
            font.pixelSize: 18
        }
    }
}
