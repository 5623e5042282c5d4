import QtQuick 2.14

// A rounded button with an optional icon and caption; it darkens while pressed and for 300 ms after.
Item {
    id: root

    signal clicked

    property color releaseColor: "lightgray"
    property color downColor: "gray"
    property bool enable: true
    property real radius: 5
    property string icon: ""
    property real iconWidth: 48
    property real iconHeight: 48
    property string text: ""
    property real textHeight: 14
    property color textColor: "black"

    property bool down: false

    Rectangle {
        id: body
        objectName: "body"
        anchors.fill: parent
        radius: root.radius
        color: root.down ? root.downColor : root.releaseColor
        visible: root.enable
    }

    Image {
        anchors.centerIn: parent
        width: root.iconWidth
        height: root.iconHeight
        source: root.icon
        fillMode: Image.PreserveAspectFit
        visible: root.enable && root.icon.length > 0
    }

    Text {
        anchors.centerIn: parent
        text: root.text
        font.pointSize: root.textHeight
        color: root.textColor
    }

    Timer {
        id: release
        interval: 300
        onTriggered: root.down = false
    }

    MouseArea {
        anchors.fill: parent
        enabled: root.enable
        onPressed: {
            release.stop()
            root.down = true
        }
        onReleased: release.restart()
        onCanceled: release.restart()
        onClicked: root.clicked()
    }
}
