import QtQuick 2.15
import "./.."
import "../components"

// The checks of the chosen test; a tap opens the check's stored data.
Item {
    id: page

    function changeLanguage() {}

    Connections {
        target: app
        function onLanguageChanged() { page.changeLanguage() }
    }

    ScrollListView {
        id: list
        anchors.fill: parent
        clip: true
        model: app.sampleListModel
        delegate: ItemFrame {
            objectName: "entry" + index
            height: Style.sampleList.itemHeight
            onClicked: {
                if (app.isLock())
                    return
                app.selectCheck(modelData.checkId)
                app.showCheckData()
            }

            Image {
                id: picture
                anchors { left: parent.left; leftMargin: Style.sampleList.imageMargins; verticalCenter: parent.verticalCenter }
                height: Style.sampleList.imageHeight
                width: height
                fillMode: Image.PreserveAspectFit
                source: "qrc:/images/diagram.png"
            }
            Text {
                objectName: "name"
                anchors { left: picture.right; leftMargin: 20; right: parent.right; rightMargin: 10; top: parent.top; topMargin: 6 }
                text: modelData.check ? modelData.check.name : "[undefined]"
                color: Style.general.superContrastColor
                font.pointSize: Style.itemParamerter.bigFontSize
                minimumPointSize: Style.itemParamerter.bigFontSizeMin
                fontSizeMode: Text.HorizontalFit
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Text {
                objectName: "fault"
                anchors { left: picture.right; leftMargin: 40; bottom: parent.bottom; bottomMargin: 25 }
                visible: modelData.ok === false
                text: "НЕИСПРАВНОСТЬ"
                color: Style.general.badContrastColor
                font.pointSize: Style.itemParamerter.smallFontSize
            }
        }
    }

    Component.onCompleted: changeLanguage()
}
