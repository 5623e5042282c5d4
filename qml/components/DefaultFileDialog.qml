import QtQuick 2.14
import QtQuick.Controls 1.2 as Controls1
import QtQuick.Controls.Styles 1.2
import QtQuick.Layouts 1.3
import Qt.labs.folderlistmodel 2.1
import Qt.labs.settings 1.0
import FileDialogState 1.0
import "./.."

// A touch-sized file dialog drawn inside the page that opens it, so the window's on-screen
// keyboard types into its path field: the folder path with an "up" button, the standard places
// and favourite folders, a table of the folder's entries that pages may restyle through
// `tbView`, and the filter and accept buttons. `FileDialogState` keeps the folder, the filters,
// the kind of selection, the chosen addresses and the standard places.
FocusScope {
    id: root

    property alias folder: chosen.folder
    property alias nameFilters: chosen.nameFilters
    property alias selectedNameFilter: chosen.selectedNameFilter
    property alias selectFolder: chosen.selectFolder
    property alias selectExisting: chosen.selectExisting
    property alias selectMultiple: chosen.selectMultiple
    property alias sidebarVisible: chosen.sidebarVisible
    property alias title: chosen.title
    readonly property url fileUrl: chosen.fileUrl
    readonly property var fileUrls: chosen.fileUrls
    // The standard places by name ("home", "documents", ...), as addresses.
    readonly property var shortcuts: chosen.shortcuts
    property alias tbView: view
    property alias favoriteFolders: chosen.favoriteFolders
    /// Saving (neither existing files nor folders): the new file's name in the chosen folder,
    /// typed in its own field.
    readonly property bool saving: !selectExisting && !selectFolder
    property alias fileName: nameField.text
    // Whether the columns have been fitted to the rows of this showing and folder.
    property bool columnsFitted: false

    signal accepted()
    signal rejected()

    function open() {
        visible = true
    }

    function close() {
        visible = false
    }

    function accept() {
        close()
        accepted()
    }

    function reject() {
        close()
        rejected()
    }

    function urlToPath(url) {
        return chosen.urlToPath(url)
    }

    function pathUrl(path) {
        return chosen.pathToUrl(path)
    }

    function enterFolder(url) {
        view.selection.clear()
        view.currentRow = -1
        folder = url
    }

    function goUp() {
        if (folderModel.parentFolder.toString() !== "")
            enterFolder(folderModel.parentFolder)
    }

    // Enter in the path field: the typed path is chosen when it names a valid selection, else
    // the dialog goes to its folder.
    function acceptPath() {
        const url = chosen.pathToUrl(pathField.text)
        chosen.clearSelection()
        if (chosen.addSelection(url))
            accept()
        else
            enterFolder(chosen.pathFolder(urlToPath(url)))
    }

    function acceptSelection() {
        chosen.clearSelection()
        if (selectFolder && view.selection.count === 0) {
            chosen.addSelection(folder)
        } else {
            view.selection.forEach(function(row) {
                if (folderModel.isFolder(row) === selectFolder)
                    chosen.addSelection(folderModel.get(row, "fileURL"))
            })
        }
        // Nothing of the kind being chosen is selected: the dialog stays open.
        if (chosen.fileUrls.length > 0)
            accept()
    }

    function activate(row) {
        if (view.selection.count > 0 && folderModel.isFolder(row))
            enterFolder(folderModel.get(row, "fileURL"))
        else
            acceptSelection()
    }

    // The typed name in the shown folder; a name that is a path of its own stands for itself.
    function acceptFileName() {
        const name = nameField.text.trim()
        if (name.length === 0)
            return
        const path = name.startsWith("/") ? name : urlToPath(folder) + "/" + name
        chosen.clearSelection()
        if (chosen.addSelection(chosen.pathToUrl(path)))
            accept()
    }

    function acceptButtonClicked() {
        const row = view.currentRow
        if (!selectFolder && row >= 0 && folderModel.isFolder(row))
            enterFolder(folderModel.get(row, "fileURL"))
        else if (saving)
            acceptFileName()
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
        const kept = favoriteFolders.slice()
        kept.splice(index, 1)
        favoriteFolders = kept
    }

    // Fits the columns to what they show, each at least as wide as its title; the file name
    // takes at most half the table, so the type column stays in view.
    function fitColumns() {
        view.resizeColumnsToContents()
        for (let index = 0; index < view.columnCount; ++index) {
            const column = view.getColumn(index)
            column.width = Math.max(column.width, headerMetrics.advanceWidth(column.title) + 40)
        }
        const name = view.getColumn(0)
        name.width = Math.min(name.width, Math.max(view.viewport.width / 2, headerMetrics.advanceWidth(name.title) + 40))
    }

    visible: false
    z: 100

    onVisibleChanged: {
        if (!visible)
            return
        columnsFitted = false
        view.selection.clear()
        view.forceActiveFocus()
        fitTimer.restart()
    }
    onFolderChanged: {
        pathField.text = urlToPath(folder)
        columnsFitted = false
        fitTimer.restart()
    }

    Keys.onPressed: {
        if (event.key === Qt.Key_Back || event.key === Qt.Key_Escape) {
            event.accepted = true
            reject()
        }
    }

    FileDialogState {
        id: chosen
    }

    // A table cell: an optional glyph and a text, 18 px, vertically centred and cut at the
    // column's edge; white on a selected row.
    component FileCell: Item {
        property string text
        property string glyph
        property bool selected
        property int alignment: Text.AlignLeft
        implicitWidth: Math.ceil(label.anchors.leftMargin + label.implicitWidth) + 10
        implicitHeight: Math.max(36, label.implicitHeight)
        clip: true
        IconGlyph {
            id: icon
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            height: 24
            visible: parent.glyph.length > 0
            unicode: parent.glyph
            color: parent.selected ? "white" : "black"
        }
        Text {
            id: label
            objectName: "label"
            anchors {
                left: parent.left
                leftMargin: icon.visible ? icon.x + icon.width + 6 : 12
                right: parent.right
                rightMargin: 8
                verticalCenter: parent.verticalCenter
                verticalCenterOffset: 1
            }
            text: parent.text
            font.pixelSize: 18
            horizontalAlignment: parent.alignment
            elide: Text.ElideRight
            color: parent.selected ? "white" : "black"
        }
    }

    Settings {
        id: remembered
        category: "QQControlsFileDialog"
        property alias sidebarWidth: sidebar.width
        property alias sidebarSplit: shortcutsView.height
        property alias sidebarVisible: chosen.sidebarVisible
    }

    FolderListModel {
        id: folderModel
        folder: root.folder
        showFiles: !root.selectFolder
        nameFilters: chosen.selectedNameFilterExtensions
        sortField: view.sortIndicatorColumn === 0 ? FolderListModel.Name
                 : view.sortIndicatorColumn === 1 ? FolderListModel.Type
                 : view.sortIndicatorColumn === 2 ? FolderListModel.Size : FolderListModel.LastModified
        sortReversed: view.sortIndicatorOrder === Qt.DescendingOrder
    }

    // The table makes its cells after the rows arrive; each new name cell asks for the fitting.
    Timer {
        id: fitTimer
        interval: 50
        onTriggered: {
            if (root.columnsFitted || !root.visible || folderModel.count === 0)
                return
            root.fitColumns()
            root.columnsFitted = true
        }
    }

    FontMetrics {
        id: headerMetrics
        font.pixelSize: 18
    }

    // Taps outside the dialog's controls stop here.
    MouseArea {
        anchors.fill: parent
        onWheel: wheel.accepted = true
    }

    Rectangle {
        anchors.fill: parent
        color: "white"
    }

    Component {
        id: textButtonStyle
        ButtonStyle {
            label: Text {
                text: control.text
                font.pixelSize: 18
                color: control.enabled ? "black" : "grey"
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }
    }

    Text {
        id: titleText
        objectName: "title"
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 8 }
        visible: text.length > 0
        text: root.title
        font.pixelSize: 20
        font.bold: true
        elide: Text.ElideRight
    }

    RowLayout {
        id: titleBar
        anchors {
            left: parent.left
            right: parent.right
            top: titleText.visible ? titleText.bottom : parent.top
            margins: 4
        }

        Controls1.Button {
            objectName: "upButton"
            text: "\ue810"
            style: IconButtonStyle {}
            tooltip: qsTr("Go up to the folder containing this one")
            Layout.minimumHeight: 40
            Layout.preferredHeight: 48
            Layout.preferredWidth: 60
            Layout.maximumWidth: height * 1.5
            onClicked: root.goUp()
            Controls1.Action { shortcut: "Ctrl+U"; enabled: root.visible; onTriggered: root.goUp() }
        }
        Controls1.TextField {
            id: pathField
            objectName: "pathField"
            Layout.fillWidth: true
            Layout.minimumHeight: 34
            Layout.preferredHeight: 48
            font.pixelSize: 18
            inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
            onAccepted: root.acceptPath()
        }
    }

    Controls1.SplitView {
        id: splitter
        anchors { left: parent.left; right: parent.right; top: titleBar.bottom; bottom: bottomBar.top; margins: 4 }

        Item {
            id: sidebar
            objectName: "sidebar"
            width: 250
            Layout.minimumWidth: 120
            visible: root.sidebarVisible

            Controls1.SplitView {
                anchors { left: parent.left; right: parent.right; top: parent.top; bottom: addFavoriteButton.top }
                orientation: Qt.Vertical

                ListView {
                    id: shortcutsView
                    objectName: "places"
                    height: 200
                    Layout.minimumHeight: 54
                    clip: true
                    model: chosen.places
                    delegate: Text {
                        objectName: "place" + index
                        readonly property url url: modelData.url
                        width: ListView.view.width
                        height: font.pixelSize * 1.5
                        leftPadding: 4
                        font.pixelSize: 18
                        verticalAlignment: Text.AlignVCenter
                        text: modelData.name
                        elide: Text.ElideLeft
                        MouseArea { anchors.fill: parent; onClicked: root.enterFolder(parent.url) }
                    }
                }
                ListView {
                    id: favoritesView
                    objectName: "favorites"
                    Layout.minimumHeight: 54
                    clip: true
                    model: root.favoriteFolders
                    delegate: Text {
                        id: favorite
                        objectName: "favorite" + index
                        width: ListView.view.width
                        height: font.pixelSize * 1.5
                        leftPadding: 4
                        font.pixelSize: 18
                        verticalAlignment: Text.AlignVCenter
                        text: root.urlToPath(modelData)
                        elide: Text.ElideLeft

                        MouseArea {
                            id: favoriteArea
                            objectName: "favoriteArea"
                            anchors.fill: parent
                            acceptedButtons: Qt.LeftButton | Qt.RightButton
                            hoverEnabled: true
                            onClicked: {
                                if (mouse.button === Qt.RightButton)
                                    favoriteMenu.openFor(index)
                                else
                                    root.enterFolder(modelData)
                            }
                            onPressAndHold: favoriteMenu.openFor(index)
                        }
                        // The full path of a shortened favourite, after a second over it.
                        Timer {
                            interval: 1000
                            repeat: true
                            running: (favoriteArea.containsMouse || favoriteArea.pressed) && favorite.truncated
                            onTriggered: favoriteTip.showFor(favorite, root.urlToPath(modelData))
                            onRunningChanged: if (!running) favoriteTip.hideFor(favorite)
                        }
                    }
                }
            }
            Controls1.Button {
                id: addFavoriteButton
                objectName: "addFavorite"
                anchors { right: parent.right; bottom: parent.bottom }
                width: 40
                height: 40
                text: "\ue83e"
                style: IconButtonStyle {}
                tooltip: qsTr("Add the current directory as a favorite")
                onClicked: root.addFavorite()
            }
        }

        Controls1.TableView {
            id: view
            objectName: "tableView"
            Layout.fillWidth: true
            Layout.minimumWidth: 200
            model: folderModel
            sortIndicatorVisible: true
            selectionMode: root.selectMultiple ? Controls1.SelectionMode.MultiSelection
                                               : Controls1.SelectionMode.SingleSelection
            // A finger's drag scrolls the list (it would select rows on a screen without touch
            // input); the scroll bar is wide enough for a finger.
            Component.onCompleted: {
                __listView.interactive = true
                __mouseArea.preventStealing = false
            }
            style: TableViewStyle {
                handle: Rectangle {
                    implicitWidth: 25
                    implicitHeight: 40
                    radius: 4
                    color: styleData.pressed ? "#888" : "#bbb"
                }
                scrollBarBackground: Rectangle {
                    implicitWidth: 25
                    implicitHeight: 40
                    color: "#eee"
                }
                incrementControl: Item {}
                decrementControl: Item {}
            }

            onClicked: {
                pathField.text = folderModel.get(row, "filePath")
                if (root.saving && !folderModel.isFolder(row))
                    nameField.text = folderModel.get(row, "fileName")
            }
            onActivated: {
                if (root.saving && !folderModel.isFolder(row))
                    root.acceptFileName()
                else
                    root.activate(row)
            }

            headerDelegate: BorderImage {
                height: 40
                source: "qrc:/images/header.png"
                border.left: 4
                Text {
                    anchors { fill: parent; leftMargin: 12; rightMargin: 20 }
                    verticalAlignment: Text.AlignVCenter
                    text: styleData.value
                    font.pixelSize: 18
                    color: "black"
                    elide: Text.ElideRight
                }
                Text {
                    anchors { right: parent.right; rightMargin: 6; verticalCenter: parent.verticalCenter }
                    visible: view.sortIndicatorColumn === styleData.column
                    text: view.sortIndicatorOrder === Qt.AscendingOrder ? "\u25b4" : "\u25be"
                    font.pixelSize: 14
                    color: "#666"
                }
                Rectangle {
                    anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
                    width: 1
                    color: "#ccc"
                }
            }

            rowDelegate: Rectangle {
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

            itemDelegate: FileCell {
                selected: styleData.selected
                alignment: styleData.textAlignment
                text: styleData.value === undefined ? ""
                    : styleData.value instanceof Date ? Qt.formatDateTime(styleData.value, "dd.MM.yyyy hh:mm")
                    : styleData.value
            }

            Controls1.TableViewColumn {
                role: "fileName"
                title: qsTr("Filename")
                delegate: FileCell {
                    objectName: "nameCell"
                    selected: styleData.selected
                    Component.onCompleted: fitTimer.restart()
                    glyph: folderModel.isFolder(styleData.row) ? "\ue804" : "\ue802"
                    text: styleData.value
                }
            }
            Controls1.TableViewColumn {
                role: "fileSuffix"
                title: qsTr("Type", "file type (extension)")
                delegate: FileCell {
                    objectName: "typeCell"
                    selected: styleData.selected
                    text: folderModel.isFolder(styleData.row) ? "folder" : styleData.value
                }
            }
            Controls1.TableViewColumn {
                role: "fileSize"
                title: qsTr("Size")
                horizontalAlignment: Text.AlignRight
                delegate: FileCell {
                    objectName: "sizeCell"
                    selected: styleData.selected
                    alignment: Text.AlignRight
                    text: styleData.value === undefined || folderModel.isFolder(styleData.row) ? ""
                                                                                              : chosen.sizeText(styleData.value)
                }
            }
            Controls1.TableViewColumn { role: "fileModified"; title: qsTr("Modified") }
            Controls1.TableViewColumn { role: "fileAccessed"; title: qsTr("Accessed") }
        }
    }

    RowLayout {
        id: bottomBar
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 4 }
        spacing: 4

        Item { Layout.fillWidth: !filterList.visible && !nameField.visible; height: 1 }
        Text {
            visible: nameField.visible
            text: qsTr("File name:")
            font.pixelSize: 18
        }
        Controls1.TextField {
            id: nameField
            objectName: "nameField"
            visible: root.saving
            Layout.fillWidth: true
            Layout.preferredHeight: 48
            font.pixelSize: 18
            inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
            onAccepted: root.acceptFileName()
        }
        Controls1.Button {
            objectName: "sidebarToggle"
            text: "\u25E7"
            checkable: true
            checked: root.sidebarVisible
            style: IconButtonStyle {}
            Layout.preferredHeight: 40
            Layout.preferredWidth: 40
            onClicked: root.sidebarVisible = checked
        }
        Controls1.ComboBox {
            id: filterList
            objectName: "filterList"
            Layout.fillWidth: true
            Layout.preferredHeight: 40
            visible: !root.selectFolder
            model: root.nameFilters
            style: ComboBoxStyle { font: Qt.font({ "pixelSize": 18 }) }
            onActivated: chosen.selectNameFilter(root.nameFilters[index])
        }
        Controls1.Button {
            objectName: "cancelButton"
            Layout.preferredHeight: 40
            Layout.preferredWidth: 150
            text: qsTr("Cancel")
            style: textButtonStyle
            onClicked: root.reject()
        }
        Controls1.Button {
            objectName: "acceptButton"
            Layout.preferredHeight: 40
            Layout.preferredWidth: 150
            text: root.selectFolder ? qsTr("Choose") : root.selectExisting ? qsTr("Open") : qsTr("Save")
            style: textButtonStyle
            onClicked: root.acceptButtonClicked()
        }
    }

    // The remove choice of a favourite: a right click, or holding a finger on it.
    PopupMenu {
        id: favoriteMenu
        objectName: "favoriteMenu"
        property int favorite: -1
        function openFor(index) {
            favorite = index
            popup()
        }
        width: 400
        PopupMenuItem {
            objectName: "removeFavorite"
            text: qsTr("Remove favorite")
            onTriggered: root.removeFavorite(favoriteMenu.favorite)
        }
    }

    Rectangle {
        id: favoriteTip
        objectName: "favoriteTip"
        property Item owner: null
        property alias text: tipText.text
        function showFor(item, path) {
            owner = item
            text = path
            const place = item.mapToItem(root, 0, item.height)
            x = Math.max(0, Math.min(place.x, root.width - width))
            y = place.y
            visible = true
        }
        function hideFor(item) {
            if (owner === item)
                visible = false
        }
        visible: false
        width: tipText.implicitWidth + 12
        height: tipText.implicitHeight + 8
        color: "#ffffe1"
        border.color: "#999"
        Text {
            id: tipText
            anchors.centerIn: parent
            font.pixelSize: 16
        }
    }
}
