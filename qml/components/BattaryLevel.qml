import QtQuick 2.14

// A battery picture by charge level; an almost empty battery blinks.
Item {
    id: root

    property bool enable: false
    property bool charge: false
    property real level: 100

    readonly property bool empty: enable && !charge && level < 7

    width: 15
    height: 36

    function pictureName() {
        if (charge)
            return "battary_charge"
        if (level >= 75)
            return "battary100"
        if (level >= 50)
            return "battary75"
        if (level >= 25)
            return "battary50"
        if (level >= 7)
            return "battary25"
        return "battary0"
    }

    Image {
        id: picture
        objectName: "picture"
        anchors.fill: parent
        source: root.enable ? "qrc:/images/" + root.pictureName() + ".png" : ""
        visible: root.enable
    }

    SequentialAnimation {
        running: root.empty
        loops: Animation.Infinite
        NumberAnimation { target: picture; property: "opacity"; to: 0.1; duration: 1000 }
        PropertyAction { target: picture; property: "opacity"; value: 1.0 }
    }

    onEmptyChanged: if (!empty) picture.opacity = 1.0
}
