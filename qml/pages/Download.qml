import QtQuick 2.15
import "./.."
import "../components"

// Refreshes the laptop's configuration from the base station over the network or from a
// configuration file, with the worker's status lines and a text progress bar.
Item {
    id: page

    function changeLanguage() {
        fileDialog.title = qsTr("Please choose a file")
        fileDialog.nameFilters = [qsTr("Configuration file") + " (*.tvc)"]
    }

    Connections {
        target: app
        function onNotified(text) { log.addLine(text) }
        function onLoadProgressChanged(percent) { log.setProgress(percent) }
        function onLanguageChanged() { page.changeLanguage() }
    }

    LogTextArea {
        id: log
        objectName: "log"
        anchors { fill: parent; topMargin: 20; leftMargin: 40 }
    }

    Column {
        anchors { right: parent.right; rightMargin: 30; top: parent.top; topMargin: 50 }
        spacing: 30
        ExchangeButton {
            objectName: "viaNet"
            text: qsTr("Download via net")
            onClicked: {
                if (!app.isLock())
                    app.runDownload(false)
            }
        }
        ExchangeButton {
            objectName: "viaFile"
            text: qsTr("Download via file")
            onClicked: {
                if (!app.isLock())
                    fileDialog.open()
            }
        }
    }

    DefaultFileDialog {
        id: fileDialog
        objectName: "fileDialog"
        modality: Qt.ApplicationModal
        folder: shortcuts.home
        selectExisting: true
        onAccepted: {
            close()
            app.runDownload(true, fileUrl)
        }
    }

    Component {
        id: headerCell
        BorderImage {
            height: 40
            source: "qrc:/images/header.png"
            border.left: 4
            Text {
                anchors { fill: parent; leftMargin: 12; rightMargin: 1 }
                verticalAlignment: Text.AlignVCenter
                text: styleData.value
                font.pixelSize: 18
                color: "black"
                elide: Text.ElideRight
            }
            Rectangle {
                anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
                width: 1
                color: "#ccc"
            }
        }
    }

    Component {
        id: rowCell
        Rectangle {
            readonly property color selectionColor: styleData.hasActiveFocus ? "#38d" : Qt.rgba(0, 119 / 255, 204 / 255, 1)
            height: 40
            color: styleData.alternate ? Qt.rgba(245 / 255, 245 / 255, 245 / 255, 1) : "white"
            gradient: styleData.selected ? selectedGradient : null
            Gradient {
                id: selectedGradient
                GradientStop { position: 0; color: Qt.lighter(selectionColor, 1.3) }
                GradientStop { position: 1; color: selectionColor }
            }
            Rectangle {
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                height: 1
                visible: styleData.selected
                color: Qt.darker(selectionColor, 1.4)
            }
            Rectangle {
                anchors { left: parent.left; right: parent.right; top: parent.top }
                height: 1
                visible: styleData.selected
                color: Qt.darker(selectionColor, 1.1)
            }
        }
    }

    Component {
        id: itemCell
        Item {
            height: Math.max(36, label.implicitHeight)
            Text {
                id: label
                anchors { left: parent.left; leftMargin: 12; right: parent.right; verticalCenter: parent.verticalCenter; verticalCenterOffset: 1 }
                text: styleData.value !== undefined ? styleData.value : ""
                font.pixelSize: 18
                horizontalAlignment: styleData.textAlignment
                elide: styleData.elideMode
                color: styleData.textColor
            }
        }
    }

    Component.onCompleted: {
        fileDialog.tbView.headerDelegate = headerCell
        fileDialog.tbView.rowDelegate = rowCell
        fileDialog.tbView.itemDelegate = itemCell
        changeLanguage()
    }
}
