import QtQuick 2.15
import UserClass 1.0
import "./.."
import "../components"

// Sends the recorded tests to the base station over the network or into a data file in a chosen
// folder; the demonstration account can also save a dump of the local database.
Item {
    id: page
    /// While the keyboard is open for one of its fields, the window ends the page at the keyboard.
    readonly property bool keptAboveKeyboard: true

    function changeLanguage() {
        folderDialog.title = qsTr("Please choose the folder")
        folderDialog.nameFilters = [qsTr("Data file") + " (*.tvd)"]
    }

    Connections {
        target: app
        function onNotified(text) { log.addLine(text) }
        function onLoadProgressChanged(percent) { log.setProgress(percent) }
        function onLanguageChanged() { page.changeLanguage() }
        function onDumpFileRequested(title, proposedPath, nameFilter) {
            const slash = proposedPath.lastIndexOf("/")
            dumpDialog.title = title
            dumpDialog.nameFilters = [nameFilter]
            dumpDialog.folder = dumpDialog.pathUrl(proposedPath.substring(0, slash))
            dumpDialog.fileName = proposedPath.substring(slash + 1)
            dumpDialog.open()
        }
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
            text: qsTr("Upload via net")
            onClicked: {
                if (!app.isLock())
                    app.runUpload(false)
            }
        }
        ExchangeButton {
            objectName: "viaFile"
            text: qsTr("Upload via file")
            onClicked: {
                if (!app.isLock())
                    folderDialog.open()
            }
        }
        ExchangeButton {
            id: dumpButton
            objectName: "dump"
            visible: false
            text: qsTr("Upload dump via file")
            onClicked: {
                if (!app.isLock())
                    app.uploadDumpFile()
            }
        }
    }

    // The chosen folder receives the data file; drawn over the page, under the window's
    // on-screen keyboard.
    DefaultFileDialog {
        id: folderDialog
        objectName: "folderDialog"
        anchors.fill: parent
        folder: shortcuts.home
        selectFolder: true
        selectExisting: true
        onAccepted: app.runUpload(true, fileUrl)
    }

    // The dump's file: a name typed on the on-screen keyboard in a chosen folder.
    DefaultFileDialog {
        id: dumpDialog
        objectName: "dumpDialog"
        anchors.fill: parent
        selectFolder: false
        selectExisting: false
        onAccepted: app.saveDumpFile(urlToPath(fileUrl))
        onRejected: app.saveDumpFile("")
    }

    Component.onCompleted: {
        dumpButton.visible = !!app.currentUser && app.currentUser.group === UserClass.DEMOS
        changeLanguage()
    }
}
