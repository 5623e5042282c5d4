import QtQuick 2.15
import SortFilterProxyModel 0.2
import "./.."
import "../components"

// The objects of the chosen category, searchable by name, address and description; a tap opens the
// object's tests.
Item {
    id: page

    function changeLanguage() {}

    // A local copy, made again when the controller reorders or reloads its list.
    function copy() {
        entries.clear()
        var list = app.objectListModel || []
        for (var i = 0; i < list.length; ++i)
            entries.append({ "id": list[i].id, "name": list[i].name, "address": list[i].address,
                             "description": list[i].description })
    }

    ListModel { id: entries }

    SortFilterProxyModel {
        id: shown
        sourceModel: entries
        filters: AnyOf {
            RegExpFilter { roleName: "name"; pattern: search.text; caseSensitivity: Qt.CaseInsensitive }
            RegExpFilter { roleName: "address"; pattern: search.text; caseSensitivity: Qt.CaseInsensitive }
            RegExpFilter { roleName: "description"; pattern: search.text; caseSensitivity: Qt.CaseInsensitive }
        }
    }

    Connections {
        target: app
        function onObjectListModelChanged() { page.copy() }
        function onLanguageChanged() { page.changeLanguage() }
    }

    ScrollListView {
        id: list
        anchors { left: parent.left; right: parent.right; top: search.bottom; topMargin: 16; bottom: parent.bottom }
        clip: true
        model: shown
        delegate: ItemFrame {
            objectName: "entry" + index
            height: Math.max(Style.objectList.itemHeight, name.height + address.height + description.height + 64)
            onClicked: {
                if (app.isLock())
                    return
                app.selectObject(model.id)
                app.showTests()
            }

            Text {
                id: name
                anchors { left: parent.left; leftMargin: 10; top: parent.top; topMargin: 6; right: parent.right; rightMargin: 15 }
                objectName: "name"
                text: model.name
                color: Style.general.superContrastColor
                font.pointSize: Style.itemParamerter.bigFontSize
                minimumPointSize: Style.itemParamerter.bigFontSizeMin
                fontSizeMode: Text.HorizontalFit
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Text {
                id: address
                anchors { left: parent.left; leftMargin: 30; top: name.bottom; topMargin: 5; right: parent.right; rightMargin: 15 }
                text: model.address
                color: Style.general.mediumContrastColor
                font.pointSize: Style.itemParamerter.smallFontSize
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Text {
                id: description
                anchors { left: parent.left; leftMargin: 30; top: address.bottom; topMargin: 5; right: parent.right; rightMargin: 15 }
                text: model.description
                color: Style.general.loContrastColor
                font.pointSize: Style.itemParamerter.smallFontSize
                wrapMode: Text.WordWrap
                elide: Text.ElideRight
                maximumLineCount: 2
            }
        }
    }

    SearchBar {
        id: search
        anchors { left: parent.left; right: parent.right; top: parent.top }
        placeholder: qsTr("Enter object name,address or description...")
    }

    Component.onCompleted: {
        copy()
        changeLanguage()
    }
}
