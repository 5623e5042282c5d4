import QtQuick 2.15
import SortFilterProxyModel 0.2
import "./.."
import "../components"

// The lines of the chosen object, searchable by name; a tap starts a diagnostic of the line.
Item {
    id: page

    function changeLanguage() {}

    function copy() {
        entries.clear()
        var list = app.lineListModel || []
        for (var i = 0; i < list.length; ++i)
            entries.append({ "id": list[i].id, "name": list[i].name })
    }

    ListModel { id: entries }

    SortFilterProxyModel {
        id: shown
        sourceModel: entries
        filters: AnyOf {
            RegExpFilter { roleName: "name"; pattern: search.text; caseSensitivity: Qt.CaseInsensitive }
        }
    }

    Connections {
        target: app
        function onLanguageChanged() { page.changeLanguage() }
    }

    ScrollListView {
        id: list
        anchors { left: parent.left; right: parent.right; top: search.bottom; topMargin: 16; bottom: parent.bottom }
        clip: true
        model: shown
        delegate: ItemFrame {
            objectName: "entry" + index
            height: Style.lineList.itemHeight
            onClicked: {
                if (app.isLock())
                    return
                app.selectLine(model.id)
                app.runDiagnostic()
            }

            Text {
                anchors { left: parent.left; leftMargin: 20; right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
                objectName: "name"
                text: model.name
                color: Style.general.superContrastColor
                font.pointSize: Style.itemParamerter.bigFontSize
                minimumPointSize: Style.itemParamerter.bigFontSizeMin
                fontSizeMode: Text.HorizontalFit
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
    }

    SearchBar {
        id: search
        anchors { left: parent.left; right: parent.right; top: parent.top }
        placeholder: qsTr("Enter line name...")
    }

    Component.onCompleted: {
        copy()
        changeLanguage()
    }
}
