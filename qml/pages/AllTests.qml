import QtQuick 2.15
import UserClass 1.0
import "./.."
import "../components"
import "../components/testlist.js" as TestList

// Every stored test, searchable by full name and by start or end time; a tap opens the test's
// checks.
Item {
    id: page

    function changeLanguage() {}

    // Copies the tests that match the search: the lower-cased full name contains the lower-cased
    // search text, or a written start or end time contains it as typed.
    function copy() {
        entries.clear()
        var needle = search.text.toLowerCase()
        var list = app.allTestListModel || []
        for (var i = 0; i < list.length; ++i) {
            var test = list[i]
            var start = TestList.timeText(test.date)
            var end = TestList.timeText(test.hdate)
            var fullName = test.fullName
            if (fullName.toLowerCase().indexOf(needle) < 0 && start.indexOf(search.text) < 0
                    && end.indexOf(search.text) < 0)
                continue
            var object = test.line ? test.line.object : null
            entries.append({ "id": test.id, "lineId": test.lineId || 0, "userId": test.userId || 0, "date": start,
                             "hdate": end, "fullName": fullName, "objectId": object ? object.id : 0,
                             "categoryId": object ? object.categoryId : 0 })
        }
    }

    ListModel { id: entries }

    Connections {
        target: app
        function onAllTestListModelChanged() { page.copy() }
        function onLanguageChanged() { page.changeLanguage() }
    }

    ScrollListView {
        id: list
        anchors { left: parent.left; right: parent.right; top: search.bottom; topMargin: 16; bottom: parent.bottom }
        clip: true
        model: entries
        delegate: TestEntry {
            objectName: "entry" + index
            width: ListView.view.width
            title: model.fullName
            startText: model.date
            endText: model.hdate
            removable: TestList.removable(app.currentUser, model.userId, UserClass)
            onClicked: {
                if (app.isLock())
                    return
                app.selectCategory(model.categoryId)
                app.selectObject(model.objectId)
                app.selectTest(model.id)
                app.showChecks()
            }
            onRemoveClicked: {
                if (!app.isLock())
                    app.removeTest(model.id)
            }
        }
    }

    SearchBar {
        id: search
        anchors { left: parent.left; right: parent.right; top: parent.top }
        placeholder: qsTr("Enter diagnosis name or start/end time...")
        onTextChanged: page.copy()
    }

    Component.onCompleted: {
        copy()
        changeLanguage()
    }
}
