import QtQuick 2.15
import "./.."

// The framed entry of the list pages: a black rounded box inset in its delegate, lit while
// pressed; children are placed inside the box.
Item {
    id: item
    signal clicked()
    property alias pressed: area.pressed
    property alias frame: box
    default property alias content: box.data

    Rectangle {
        id: box
        anchors.fill: parent
        anchors.topMargin: Style.itemParamerter.verticalMargin
        anchors.bottomMargin: Style.itemParamerter.verticalMargin
        anchors.leftMargin: Style.itemParamerter.horizontalMargin
        anchors.rightMargin: Style.itemParamerter.horizontalMargin
        color: area.pressed ? Style.itemParamerter.activeColor : Style.itemParamerter.background
        radius: Style.itemParamerter.borderRadius
        border.width: Style.itemParamerter.borderWidth
        border.color: Style.itemParamerter.borderColor

        MouseArea {
            id: area
            anchors.fill: parent
            onClicked: item.clicked()
        }
    }

    Component.onCompleted: if (ListView.view) width = Qt.binding(function() { return ListView.view ? ListView.view.width : width })
}
