import QtQuick 2.15
import UserClass 1.0
import "./.."
import "../components"
import "../components/testlist.js" as TestList

// The tests of the chosen object; a tap opens a test's checks, the plus button starts a new test.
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
        model: app.testListModel
        // Room under the last row for the round button, so it covers no row's remove button.
        footer: Item {
            width: 1
            height: Style.testList.buttonHeight + Style.testList.buttonBottomMargin
        }
        delegate: TestEntry {
            objectName: "entry" + index
            width: ListView.view.width
            title: modelData.line ? modelData.line.name : "[undefined]"
            startText: TestList.timeText(modelData.date)
            endText: TestList.timeText(modelData.hdate)
            faultVisible: modelData.ok === false
            removable: TestList.removable(app.currentUser, modelData.userId, UserClass)
            onClicked: {
                if (app.isLock())
                    return
                app.selectTest(modelData.id)
                app.showChecks()
            }
            onRemoveClicked: {
                if (!app.isLock())
                    app.removeTest(modelData.id)
            }
        }
    }

    CircleButton {
        objectName: "plus"
        anchors { right: parent.right; rightMargin: Style.testList.buttonRightMargin; bottom: parent.bottom; bottomMargin: Style.testList.buttonBottomMargin }
        width: Style.testList.buttonWidth
        height: Style.testList.buttonHeight
        releaseColor: Style.general.hiContrastColor
        downColor: Style.general.mediumContrastColor
        icon: "qrc:/images/plus.png"
        iconWidth: Style.testList.buttonIconWidth
        iconHeight: Style.testList.buttonIconHeight
        onClicked: {
            if (!app.isLock())
                app.showLines()
        }
    }

    Component.onCompleted: changeLanguage()
}
