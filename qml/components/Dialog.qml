import QtQuick 2.14
import "./.."

// The yes/no dialog over a shade that swallows every tap; its buttons do nothing while locked.
Rectangle {
    id: root

    property string questionText: ""
    property string confirmText: ""
    property string cancelText: ""
    property bool lock: false
    property real windowRadius: 10

    signal clicked(bool confirm)

    function answer(confirm) {
        if (lock)
            return
        visible = false
        clicked(confirm)
    }

    color: "#B0101010"
    visible: false

    MouseArea {
        anchors.fill: parent
    }

    Rectangle {
        id: box
        readonly property real gap: (width - cancelButton.width - confirmButton.width) / 4

        anchors.centerIn: parent
        width: root.width / 2
        height: root.height / 1.8
        color: Style.dialog.windowColor
        border.width: Style.dialog.windowBorderWidth
        border.color: Style.dialog.windowBorderColor
        radius: root.windowRadius

        Text {
            anchors.fill: parent
            anchors.margins: box.width / 10
            text: root.questionText
            color: Style.dialog.questionFontColor
            font.pointSize: Style.dialog.questionFontHeight
            wrapMode: Text.WordWrap
        }

        RectangleButton {
            id: cancelButton
            objectName: "cancel"
            anchors { left: parent.left; bottom: parent.bottom; leftMargin: box.gap; bottomMargin: box.gap }
            width: root.width / 5
            height: Style.dialog.buttonHeight
            radius: Style.dialog.buttonRadius
            releaseColor: Style.dialog.buttonReleaseColor
            downColor: Style.dialog.buttonDownColor
            text: root.cancelText
            textColor: Style.dialog.buttonFontColor
            textHeight: Style.dialog.buttonFontHeight
            onClicked: root.answer(false)
        }

        RectangleButton {
            id: confirmButton
            objectName: "confirm"
            anchors { right: parent.right; bottom: parent.bottom; rightMargin: box.gap; bottomMargin: box.gap }
            width: root.width / 5
            height: Style.dialog.buttonHeight
            radius: Style.dialog.buttonRadius
            releaseColor: Style.dialog.buttonReleaseColor
            downColor: Style.dialog.buttonDownColor
            text: root.confirmText
            textColor: Style.dialog.buttonFontColor
            textHeight: Style.dialog.buttonFontHeight
            onClicked: root.answer(true)
        }
    }
}
