import QtQuick 2.9
import QtQuick.Controls 2.14
import "./.."

// A tall menu entry with a dot when checked, highlighted in black with accent text.
MenuItem {
    id: item

    height: Style.popupMenu.itemHeight
    width: parent ? parent.width : implicitWidth
    leftPadding: 50
    rightPadding: 5
    font.pointSize: Style.popupMenu.fontSize

    indicator: Item {
        width: 50
        height: item.height
        Rectangle {
            anchors.centerIn: parent
            width: 15
            height: 15
            radius: 7.5
            color: item.highlighted ? Style.popupMenu.textHighlightedColor : Style.popupMenu.textColor
            visible: item.checked
        }
    }
    contentItem: Text {
        text: item.text
        font: item.font
        color: item.highlighted ? Style.popupMenu.textHighlightedColor : Style.popupMenu.textColor
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    background: Rectangle {
        color: item.highlighted ? Style.popupMenu.highlightedColor : "transparent"
    }
}
