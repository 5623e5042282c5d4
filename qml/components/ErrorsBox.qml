import QtQuick 2.14

// The red error band: the newest text on top; one tap clears it. Its texts arrive translated, so
// a band raised in one language is dropped when the interface changes to another.
Item {
    id: root

    property alias text: label.text
    /// The language the interface shows; empty until one is applied.
    property string language: ""
    /// The band never grows past this; the oldest texts, at its bottom, are cut off.
    property real maximumHeight: Infinity
    property string raisedIn: ""

    function addText(str) {
        if (label.text.length === 0)
            raisedIn = language
        label.text = label.text.length === 0 ? str : str + "\n" + label.text
    }

    // Texts raised before any language was applied are the start's own and stay.
    onLanguageChanged: {
        if (label.text.length > 0 && raisedIn.length > 0 && raisedIn !== language)
            label.text = ""
    }

    height: label.text.length > 0 ? Math.min(label.implicitHeight + 20, maximumHeight) : 0
    visible: label.text.length > 0
    clip: true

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
