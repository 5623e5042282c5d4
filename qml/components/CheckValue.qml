import QtQuick 2.14
import "./.."

// One value of a check panel with its small caption just above it: a limit in the accent colour
// aligned left, or a measured value in white aligned right.
Text {
    id: root

    property string caption: ""
    property string value: ""
    property bool measured: false

    text: value
    font.pointSize: 24
    color: measured ? Style.general.superContrastColor : Style.general.hiContrastColor

    Text {
        anchors.bottom: parent.top
        anchors.left: root.measured ? undefined : parent.left
        anchors.right: root.measured ? parent.right : undefined
        text: root.caption
        font.pointSize: 12
        color: Style.general.loContrastColor
    }
}
