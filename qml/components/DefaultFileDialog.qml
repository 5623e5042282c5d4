import QtQuick 2.14
import QtQuick.Controls 1.2 as Controls1
import QtQuick.Dialogs 1.2
import QtQuick.Layouts 1.3
import Qt.labs.folderlistmodel 2.1
import Qt.labs.settings 1.0

// A touch-sized file dialog: folder path with an "up" button, shortcuts and favourite folders, a
// table of the folder's entries that pages may restyle through `tbView`, and the filter and
// accept buttons. It offers the file dialog's own properties (folder, name filters, the kind of
// selection, the chosen addresses) on a plain dialog, so it looks the same on every platform.
Dialog {
    id: root

    property url folder
    property var nameFilters: []
    property string selectedNameFilter: nameFilters.length > 0 ? nameFilters[0] : ""
    readonly property var selectedNameFilterExtensions: extensionsOf(selectedNameFilter)
    property bool selectFolder: false
    property bool selectExisting: true
    property bool selectMultiple: false
    property bool sidebarVisible: true
    readonly property url fileUrl: fileUrls.length > 0 ? fileUrls[0] : ""
    property var fileUrls: []
    // The standard places (home, documents, ...) as the platform's file dialog knows them.
    readonly property var shortcuts: standardPlaces.shortcuts
    property alias tbView: view
    property var favoriteFolders: []
    property bool modelCreated: false
    property QtObject standardPlaces: FileDialog {}

    // "Configuration file (*.tvc)" gives ["*.tvc"]; no pattern gives every file.
    function extensionsOf(filter) {
        const match = /\(([^)]*)\)/.exec(filter)
        return match ? match[1].split(" ").filter(function(pattern) { return pattern.length > 0 }) : ["*"]
    }

    function selectNameFilter(filter) {
        selectedNameFilter = filter
    }

    function clearSelection() {
        fileUrls = []
    }

    // Adds an address that the folder list shows (a folder or a file of the chosen kind).
    function addSelection(url) {
        const text = url.toString()
        for (let row = 0; row < folderModel.count; ++row) {
            if (folderModel.get(row, "fileURL").toString() === text
                    && (!selectExisting || folderModel.isFolder(row) === selectFolder)) {
                fileUrls = fileUrls.concat([text])
                return true
            }
        }
        if (selectFolder && text === folder.toString()) {
            fileUrls = fileUrls.concat([text])
            return true
        }
        return false
    }

    function parentFolder(url) {
        const text = url.toString().replace(/\/+$/, "")
        const cut = text.lastIndexOf("/")
        return cut > "file://".length ? text.substring(0, cut) : "file:///"
    }

    function enterFolder(url) {
        folder = url
        view.selection.clear()
    }

    // The address typed into the path field: accepted when it names a valid selection, else the
    // dialog goes to its folder.
    function acceptPath() {
        const typed = pathField.text.indexOf("file://") === 0 ? pathField.text : "file://" + pathField.text
        clearSelection()
        if (addSelection(typed))
            accept()
        else
            enterFolder(typed)
    }

    function acceptSelection() {
        clearSelection()
        if (selectFolder && view.selection.count === 0) {
            fileUrls = [folder.toString()]
        } else {
            let chosen = []
            view.selection.forEach(function(row) {
                if (folderModel.isFolder(row) === selectFolder)
                    chosen.push(folderModel.get(row, "fileURL").toString())
            })
            fileUrls = chosen
        }
        accept()
    }

    function activate(row) {
        if (folderModel.isFolder(row) && view.selection.count > 0)
            enterFolder(folderModel.get(row, "fileURL"))
        else
            acceptSelection()
    }

    function acceptButtonClicked() {
        const row = view.currentRow
        if (!selectFolder && row >= 0 && folderModel.isFolder(row))
            enterFolder(folderModel.get(row, "fileURL"))
        else if (!selectExisting)
            acceptPath()
        else
            acceptSelection()
    }

    function addFavorite() {
        const current = folder.toString()
        if (favoriteFolders.indexOf(current) < 0)
            favoriteFolders = favoriteFolders.concat([current])
    }

    function removeFavorite(index) {
        const copy = favoriteFolders.slice()
        copy.splice(index, 1)
        favoriteFolders = copy
    }

    onVisibleChanged: {
        if (!visible)
            return
        modelCreated = true
        view.selection.clear()
        view.forceActiveFocus()
        fitColumns.restart()
    }
    onFolderChanged: pathField.text = folder.toString().replace(/^file:\/\//, "")

    contentItem: Rectangle {
        id: content
        implicitWidth: 1000
        implicitHeight: 700
        color: "white"
        focus: true

        Settings {
            id: remembered
            category: "QQControlsFileDialog"
            property alias width: root.width
            property alias height: root.height
            property alias sidebarWidth: sidebar.width
            property alias sidebarSplit: shortcutsView.height
            property alias sidebarVisible: root.sidebarVisible
            property var favoriteFolders: []
        }

        Component.onCompleted: favoriteFolders = remembered.favoriteFolders || []
        Component.onDestruction: remembered.favoriteFolders = favoriteFolders

        FolderListModel {
            id: folderModel
            folder: root.modelCreated ? root.folder : ""
            showFiles: !root.selectFolder
            nameFilters: root.selectedNameFilterExtensions
            sortField: view.sortIndicatorColumn === 0 ? FolderListModel.Name
                     : view.sortIndicatorColumn === 1 ? FolderListModel.Type
                     : view.sortIndicatorColumn === 2 ? FolderListModel.Size : FolderListModel.LastModified
            sortReversed: view.sortIndicatorOrder === Qt.DescendingOrder
            onFolderChanged: if (root.modelCreated) root.folder = folder
            onCountChanged: fitColumns.restart()
        }

        Timer {
            id: fitColumns
            interval: 0
            onTriggered: if (folderModel.count > 0) view.resizeColumnsToContents()
        }

        Keys.onBackPressed: root.reject()
        Keys.onEscapePressed: root.reject()

        RowLayout {
            id: titleBar
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 4 }

            Controls1.Button {
                objectName: "upButton"
                text: "\ue810"
                style: IconButtonStyle {}
                tooltip: qsTr("Go up to the folder containing this one")
                Layout.minimumHeight: 40
                Layout.maximumWidth: height * 1.5
                onClicked: root.enterFolder(root.parentFolder(root.folder))
                Controls1.Action { shortcut: "Ctrl+U"; onTriggered: root.enterFolder(root.parentFolder(root.folder)) }
            }
            Controls1.TextField {
                id: pathField
                objectName: "pathField"
                Layout.fillWidth: true
                Layout.minimumHeight: 34
                onAccepted: root.acceptPath()
            }
        }

        Controls1.SplitView {
            anchors { left: parent.left; right: parent.right; top: titleBar.bottom; bottom: bottomBar.top; margins: 4 }

            Controls1.SplitView {
                id: sidebar
                orientation: Qt.Vertical
                width: 250
                visible: root.sidebarVisible

                ListView {
                    id: shortcutsView
                    height: parent.height / 2
                    clip: true
                    model: root.__shortcuts ? root.__shortcuts : []
                    delegate: Text {
                        width: ListView.view.width
                        height: font.pixelSize * 1.5
                        font.pixelSize: 18
                        text: modelData.name
                        elide: Text.ElideLeft
                        MouseArea { anchors.fill: parent; onClicked: root.enterFolder(modelData.url) }
                    }
                }
                Item {
                    ListView {
                        anchors { fill: parent; bottomMargin: 44 }
                        clip: true
                        model: root.favoriteFolders
                        delegate: Text {
                            id: favorite
                            width: ListView.view.width
                            height: font.pixelSize * 1.5
                            font.pixelSize: 18
                            text: modelData.replace(/^file:\/\//, "")
                            elide: Text.ElideLeft
                            MouseArea {
                                anchors.fill: parent
                                acceptedButtons: Qt.LeftButton | Qt.RightButton
                                hoverEnabled: true
                                onClicked: {
                                    if (mouse.button === Qt.RightButton)
                                        favoriteMenu.popup()
                                    else
                                        root.enterFolder(modelData)
                                }
                                Controls1.Menu {
                                    id: favoriteMenu
                                    Controls1.MenuItem {
                                        text: qsTr("Remove favorite")
                                        onTriggered: root.removeFavorite(index)
                                    }
                                }
                            }
                            Controls1.Label {
                                visible: parent.truncated && tipTimer.fired
                                text: favorite.text
                                y: favorite.height
                                Timer { id: tipTimer; property bool fired: false; interval: 1000; onTriggered: fired = true }
                            }
                        }
                    }
                    Controls1.Button {
                        anchors { right: parent.right; bottom: parent.bottom }
                        width: 40
                        height: 40
                        text: "\ue83e"
                        style: IconButtonStyle {}
                        tooltip: qsTr("Add the current directory as a favorite")
                        onClicked: root.addFavorite()
                    }
                }
            }

            Controls1.TableView {
                id: view
                objectName: "tableView"
                Layout.fillWidth: true
                model: folderModel
                sortIndicatorVisible: true
                selectionMode: root.selectMultiple ? Controls1.SelectionMode.ExtendedSelection
                                                   : Controls1.SelectionMode.SingleSelection
                onClicked: pathField.text = folderModel.get(row, "filePath")
                onActivated: root.activate(row)

                Controls1.TableViewColumn {
                    role: "fileName"
                    title: qsTr("Filename")
                    delegate: Row {
                        spacing: 4
                        IconGlyph {
                            height: 24
                            unicode: folderModel.isFolder(styleData.row) ? "\ue804" : "\ue802"
                        }
                        Text { text: styleData.value; font.pixelSize: 18; elide: styleData.elideMode }
                    }
                }
                Controls1.TableViewColumn {
                    role: "fileSuffix"
                    title: qsTr("Type", "file type (extension)")
                    delegate: Text {
                        text: folderModel.isFolder(styleData.row) ? "folder" : styleData.value
                        font.pixelSize: 18
                    }
                }
                Controls1.TableViewColumn {
                    role: "fileSize"
                    title: qsTr("Size")
                    horizontalAlignment: Text.AlignRight
                }
                Controls1.TableViewColumn { role: "fileModified"; title: qsTr("Modified") }
                Controls1.TableViewColumn { role: "fileAccessed"; title: qsTr("Accessed") }
            }
        }

        RowLayout {
            id: bottomBar
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 4 }
            spacing: 4

            Item { Layout.fillWidth: !filterList.visible }
            Controls1.Button {
                text: "\u25E7"
                checkable: true
                checked: root.sidebarVisible
                style: IconButtonStyle {}
                onClicked: root.sidebarVisible = checked
            }
            Controls1.ComboBox {
                id: filterList
                Layout.fillWidth: true
                Layout.preferredHeight: 40
                visible: !root.selectFolder
                model: root.nameFilters
                onActivated: root.selectNameFilter(root.nameFilters[index])
            }
            Controls1.Button {
                objectName: "cancelButton"
                Layout.preferredHeight: 40
                text: qsTr("Cancel")
                onClicked: root.reject()
            }
            Controls1.Button {
                objectName: "acceptButton"
                Layout.preferredHeight: 40
                text: root.selectFolder ? qsTr("Choose") : root.selectExisting ? qsTr("Open") : qsTr("Save")
                onClicked: root.acceptButtonClicked()
            }
        }
    }
}
