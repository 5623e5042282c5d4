import QtQuick 2.14

// An icon button that glows while pressed and for a moment after; inert and empty unless enabled.
Item {
    id: root

    signal clicked

    property color flashColor: "yellow"
    property bool enable: false
    property string icon: ""
    property real iconWidth: 48
    property real iconHeight: 48

    // The glow is built only while it shows: a window full of buttons starts without its shaders.
    Loader {
        id: glow
        objectName: "glow"
        anchors.fill: image
        active: root.enable && (area.pressed || afterglow.running)
        Component.onCompleted: setSource("Shadow.qml", { source: image, radius: 15, samples: 25, horizontalOffset: 0,
                                                         verticalOffset: 0, color: root.flashColor })
    }

    Image {
        id: image
        objectName: "icon"
        anchors.centerIn: parent
        width: root.iconWidth
        height: root.iconHeight
        // Read when the button is shown: the window starts with several of them hidden.
        source: root.enable ? root.icon : ""
        fillMode: Image.PreserveAspectFit
        visible: root.enable
    }

    Timer {
        id: afterglow
        interval: 300
    }

    MouseArea {
        id: area
        anchors.fill: parent
        enabled: root.enable
        onReleased: afterglow.restart()
        onClicked: root.clicked()
    }
}
