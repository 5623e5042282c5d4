import QtQuick 2.15
import QtQuick.Window 2.15
import LogClass 1.0
import "./.."
import "../components"

// The activity log filtered by type, user and time span, and its export to a workbook.
Item {
    id: page
    /// While the keyboard is open for one of its fields, the window ends the page at the keyboard.
    readonly property bool keptAboveKeyboard: true
    /// Whether the screen leaves room for the two buttons side by side.
    property bool wide: Screen.desktopAvailableWidth > 1400
    /// The time fields take digits, points, a colon and a space.
    readonly property int timeHints: Qt.ImhPreferNumbers | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText

    function changeLanguage() {
        typeLabel.text = qsTr("Type:")
        userLabel.text = qsTr("User:")
        fromLabel.text = qsTr("From:")
        toLabel.text = qsTr("To:")
        types.model = [{ "text": qsTr("(all)"), "value": -1 }, { "text": qsTr("Information"), "value": 0 },
                       { "text": qsTr("Warning"), "value": 1 }, { "text": qsTr("Error"), "value": 2 }]
        types.currentIndex = 0
        updateButton.text = qsTr("Update")
        downloadButton.text = qsTr("Download")
        folderDialog.title = qsTr("Please choose the folder")
        folderDialog.nameFilters = [qsTr("Data file") + " (*.xlsx)"]
    }

    // A time that cannot be read selects nothing: the field is marked, so an empty list is not
    // taken for "no entries".
    function request() {
        from.invalid = !app.isLogTime(from.text)
        to.invalid = !app.isLogTime(to.text)
        app.sortLogs(types.currentIndex - 1, users.currentText, from.text, to.text)
    }

    Connections {
        target: app
        function onLanguageChanged() { page.changeLanguage() }
    }

    Item {
        id: strip
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 150

        Row {
            y: 50
            x: 20
            Column {
                Text { id: typeLabel; color: Style.general.hiContrastColor; font.pointSize: Style.itemParamerter.smallFontSize }
                ExComboBox { id: types; objectName: "types"; width: 250; height: 45 }
            }
            Item { width: 20; height: 1 }
            Column {
                Text { id: userLabel; color: Style.general.hiContrastColor; font.pointSize: Style.itemParamerter.smallFontSize }
                ExComboBox {
                    id: users
                    objectName: "users"
                    width: 250
                    height: 45
                    textRole: "login"
                    valueRole: "login"
                    model: app.userListModel
                }
            }
            Item { width: 60; height: 1 }
            Column {
                Text { id: fromLabel; color: Style.general.hiContrastColor; font.pointSize: Style.itemParamerter.smallFontSize }
                ExTextField {
                    id: from
                    objectName: "from"
                    property bool invalid: false
                    width: 280
                    height: 45
                    placeholderText: "dd.MM.yyyy hh:mm"
                    inputMethodHints: page.timeHints
                    color: invalid ? Style.general.badContrastColor : "black"
                    onTextEdited: invalid = false
                }
            }
            Item { width: 20; height: 1 }
            Column {
                Text { id: toLabel; color: Style.general.hiContrastColor; font.pointSize: Style.itemParamerter.smallFontSize }
                ExTextField {
                    id: to
                    objectName: "to"
                    property bool invalid: false
                    width: 280
                    height: 45
                    placeholderText: "dd.MM.yyyy hh:mm"
                    inputMethodHints: page.timeHints
                    color: invalid ? Style.general.badContrastColor : "black"
                    onTextEdited: invalid = false
                }
            }
        }

        RectangleButton {
            id: updateButton
            objectName: "update"
            // Beside "Download" on a wide screen; on a narrow one the two stand one above the
            // other, both at full touch height, inside the strip.
            anchors { right: parent.right; rightMargin: 20 }
            y: page.wide ? (strip.height - height) / 2 : (strip.height - 2 * height - 10) / 2
            width: 150
            height: 56
            releaseColor: Style.general.hiContrastColor
            downColor: Style.general.mediumContrastColor
            textColor: Style.general.superContrastColor
            onClicked: {
                if (!app.isLock())
                    page.request()
            }
        }
        RectangleButton {
            id: downloadButton
            objectName: "download"
            x: page.wide ? updateButton.x - 20 - width : updateButton.x
            y: page.wide ? (strip.height - height) / 2 : updateButton.y + updateButton.height + 10
            width: 150
            height: updateButton.height
            releaseColor: Style.general.hiContrastColor
            downColor: Style.general.mediumContrastColor
            textColor: Style.general.superContrastColor
            onClicked: {
                if (!app.isLock())
                    folderDialog.open()
            }
        }
    }

    ScrollListView {
        id: list
        anchors { left: parent.left; right: parent.right; top: strip.bottom; bottom: parent.bottom }
        clip: true
        model: app.logListModel
        delegate: Rectangle {
            objectName: "row" + index
            width: ListView.view.width
            height: 40
            color: index % 2 === 0 ? "#1000deec" : "black"

            Image {
                objectName: "icon"
                x: 5
                anchors.verticalCenter: parent.verticalCenter
                height: 32
                width: 32
                fillMode: Image.PreserveAspectFit
                source: modelData.type === LogClass.WARNING ? "qrc:/images/warning.png"
                      : modelData.type === LogClass.ERROR ? "qrc:/images/error.png" : "qrc:/images/info.png"
            }
            Row {
                x: 64
                y: 10
                spacing: 10
                Text {
                    width: 250
                    text: modelData.date
                    color: Style.general.hiContrastColor
                    font.pointSize: Style.itemParamerter.smallFontSize
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                Text {
                    width: 200
                    text: modelData.user ? modelData.user.login : ""
                    color: Style.general.mediumContrastColor
                    font.pointSize: Style.itemParamerter.smallFontSize
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                Text {
                    objectName: "text"
                    // To the row's end, where a long text ends in "…".
                    width: Math.max(0, list.width - 64 - 250 - 200 - 2 * 10 - 10)
                    text: modelData.text
                    color: Style.general.superContrastColor
                    font.pointSize: Style.itemParamerter.smallFontSize
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
        }
    }

    // The chosen folder receives the workbook; drawn over the page, under the window's
    // on-screen keyboard.
    DefaultFileDialog {
        id: folderDialog
        objectName: "folderDialog"
        anchors.fill: parent
        folder: shortcuts.home
        selectFolder: true
        selectExisting: true
        onAccepted: app.uploadLogs(types.currentIndex - 1, users.currentText, from.text, to.text, fileUrl)
    }

    Component.onCompleted: {
        changeLanguage()
        var today = Qt.formatDate(new Date(), "dd.MM.yyyy")
        from.text = today + " 00:00"
        to.text = today + " 23:59"
        request()
    }
}
