import QtQuick 2.15
import "./.."

// The search strip above a list: a field whose text filters the list and a button that empties it.
Item {
    id: bar
    property alias text: field.text
    property alias placeholder: field.placeholderText
    property alias field: field
    height: Style.testList.imageHeight

    ExTextField {
        id: field
        anchors { left: parent.left; leftMargin: 24; top: parent.top; topMargin: 16; right: clear.left; rightMargin: 24 }
        height: 60
        radius: 4
    }

    ItemFrame {
        id: clear
        anchors { right: parent.right; top: parent.top }
        width: Style.testList.subItemWidth + 2 * Style.itemParamerter.horizontalMargin
        height: field.height + 2 * Style.itemParamerter.verticalMargin
        onClicked: field.text = ""

        Image {
            anchors.centerIn: parent
            height: Style.testList.imageHeight / 1.5
            width: height
            fillMode: Image.PreserveAspectFit
            source: "qrc:/images/close.png"
        }
    }
}
