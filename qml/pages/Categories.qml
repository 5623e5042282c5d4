import QtQuick 2.15
import SortFilterProxyModel 0.2
import "./.."
import "../components"

// The categories of objects, searchable by name; a tap opens the category's objects.
Item {
    id: page

    function changeLanguage() {}

    // A local copy, made again when the controller reorders or reloads its list.
    function copy() {
        entries.clear()
        var list = app.categoryListModel || []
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
        function onCategoryListModelChanged() { page.copy() }
        function onLanguageChanged() { page.changeLanguage() }
    }

    ScrollListView {
        id: list
        anchors { left: parent.left; right: parent.right; top: search.bottom; topMargin: 16; bottom: parent.bottom }
        clip: true
        model: shown
        delegate: ItemFrame {
            objectName: "entry" + index
            height: Style.objectList.itemHeight
            onClicked: {
                if (app.isLock())
                    return
                app.selectCategory(model.id)
                app.showObjects()
            }

            Text {
                anchors { left: parent.left; leftMargin: 10; top: parent.top; topMargin: 6; right: picture.left; rightMargin: 15 }
                objectName: "name"
                text: model.name
                color: Style.general.superContrastColor
                font.pointSize: Style.itemParamerter.bigFontSize
                minimumPointSize: Style.itemParamerter.bigFontSizeMin
                fontSizeMode: Text.HorizontalFit
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Image {
                id: picture
                anchors { right: parent.right; rightMargin: 30; verticalCenter: parent.verticalCenter }
                width: 32
                height: 50
                source: "qrc:/images/category.png"
            }
        }
    }

    SearchBar {
        id: search
        anchors { left: parent.left; right: parent.right; top: parent.top }
        placeholder: qsTr("Enter category name...")
    }

    Component.onCompleted: {
        copy()
        changeLanguage()
    }
}
