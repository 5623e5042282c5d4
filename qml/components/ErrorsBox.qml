import QtQuick 2.14

// The red error band: the newest text on top; one tap clears it.
Item {
    id: root

    property alias text: label.text

    function addText(str) {
        label.text = label.text.length === 0 ? str : str + "\n" + label.text
    }

    height: label.text.length > 0 ? label.implicitHeight + 20 : 0
    visible: label.text.length > 0

    // Built when the band first shows, not with the window.
    Loader {
        anchors.fill: band
        active: root.visible
        Component.onCompleted: setSource("Shadow.qml", { source: band, horizontalOffset: 3, verticalOffset: 5,
                                                         radius: 8, samples: 17, color: "#80901010" })
    }

    Rectangle {
        id: band
        anchors.fill: parent
        color: "#901010"

        Text {
            id: label
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 10 }
            color: "white"
            font.pointSize: 12
            wrapMode: Text.Wrap
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: label.text = ""
    }
}
