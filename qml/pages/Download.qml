import QtQuick 2.15
import "./.."
import "../components"

// Refreshes the laptop's configuration from the base station over the network or from a
// configuration file, with the worker's status lines and a text progress bar.
Item {
    id: page
    /// While the keyboard is open for one of its fields, the window ends the page at the keyboard.
    readonly property bool keptAboveKeyboard: true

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

    // Drawn over the page, under the window's on-screen keyboard.
    DefaultFileDialog {
        id: fileDialog
        objectName: "fileDialog"
        anchors.fill: parent
        folder: shortcuts.home
        selectExisting: true
        onAccepted: app.runDownload(true, fileUrl)
    }

    Component.onCompleted: changeLanguage()
}
