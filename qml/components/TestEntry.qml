import QtQuick 2.15
import "./.."

// One entry of the test lists: the framed title with the start and end times, and at the right the
// remove button, lit only when the test may be removed.
Item {
    id: entry
    property string title
    property string startText
    property string endText
    property bool faultVisible: false
    property bool removable: false
    signal clicked()
    signal removeClicked()
    height: Style.testList.itemHeight

    ItemFrame {
        id: body
        objectName: "body"
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom; right: remove.left; rightMargin: -(2 * Style.itemParamerter.horizontalMargin + Style.itemParamerter.borderWidth) }
        onClicked: entry.clicked()

        Text {
            id: title
            anchors { left: parent.left; leftMargin: 10; right: parent.right; rightMargin: 10; top: parent.top; topMargin: 6 }
            objectName: "name"
            text: entry.title
            color: Style.general.superContrastColor
            font.pointSize: Style.itemParamerter.bigFontSize
            minimumPointSize: Style.itemParamerter.bigFontSizeMin
            fontSizeMode: Text.HorizontalFit
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Row {
            id: times
            anchors { left: parent.left; leftMargin: 30; top: title.bottom; topMargin: 5 }
            spacing: 30
            Text { text: entry.startText; color: Style.general.mediumContrastColor; font.pointSize: Style.itemParamerter.smallFontSize }
            Text { objectName: "dash"; text: "—"; visible: entry.endText.length > 0; color: Style.general.mediumContrastColor; font.pointSize: Style.itemParamerter.smallFontSize }
            Text { text: entry.endText; color: Style.general.mediumContrastColor; font.pointSize: Style.itemParamerter.smallFontSize }
        }
        Text {
            objectName: "fault"
            anchors { left: times.right; leftMargin: 20; verticalCenter: times.verticalCenter }
            visible: entry.faultVisible
            text: "НЕИСПРАВНОСТЬ"
            color: Style.general.badContrastColor
            font.pointSize: Style.itemParamerter.smallFontSize
        }
    }

    ItemFrame {
        id: remove
        objectName: "remove"
        anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
        width: Style.testList.subItemWidth + 2 * Style.itemParamerter.horizontalMargin
        frame.color: entry.removable && pressed ? Style.itemParamerter.activeColor : Style.itemParamerter.background
        onClicked: if (entry.removable) entry.removeClicked()

        Image {
            objectName: "trash"
            anchors.centerIn: parent
            height: Style.testList.imageHeight
            width: height
            fillMode: Image.PreserveAspectFit
            source: entry.removable ? "qrc:/images/trash.png" : "qrc:/images/trash_inactive.png"
        }
    }
}
