import QtQuick 2.9
import QtQuick.Controls 2.14
import App 1.0
import "./.."

// The header: back button, title block, window and sort buttons, menu, the run's pressures and the
// two batteries, and the update hint.
Item {
    id: root

    property alias titleText: title.text
    property alias subtitleText: subtitle.text
    property alias commentText: comment.text
    property alias backButtonEnable: backButton.enable
    property alias sortButtonEnable: sortButton.enable
    property alias menuButtonEnable: menuButton.enable
    property alias powerButtonEnable: powerButton.enable
    property alias closeButtonEnable: closeButton.enable
    property alias caseBattaryLevel: caseBattary.level
    property alias caseBattaryVisible: caseBattary.enable
    property alias caseBattaryCharge: caseBattary.charge
    property alias laptopBattaryLevel: laptopBattary.level
    property alias laptopBattaryVisible: laptopBattary.enable
    property alias laptopBattaryCharge: laptopBattary.charge
    property alias pressuresVisible: pressures.visible
    property alias inputPressure: inputText.text
    property alias outputPressure: outputText.text

    // The sort choices' texts, and the menu itself once the sort button was first tapped: most
    // pages have no sorting, and the window starts faster without it.
    property var sortTexts: ["", "", ""]
    property var sortMenu: null
    property bool shadowActive: true

    signal backClicked
    signal menuClicked
    signal powerClicked
    signal hideClicked
    signal closeClicked

    function changeLanguage() {
        sortTexts = [qsTr("No sorting"), qsTr("A -> Z"), qsTr("Z -> A")]
        updateButton.text = qsTr("Update")
    }

    function showUpdateHint(visible, version) {
        updateHint.text = qsTr("Program updates available. Version: ") + version
        updateHint.visible = visible
    }

    height: Style.header.height

    Component.onCompleted: changeLanguage()

    Connections {
        target: typeof app !== "undefined" ? app : null
        ignoreUnknownSignals: true
        function onLanguageChanged() { root.changeLanguage() }
        function onAvailableUpdatesHintVisibleChanged(visible, version) { root.showUpdateHint(visible, version) }
    }

    // The shadow's blur shaders are built in the background, so the first frame does not wait;
    // the window holds it back until that frame is drawn.
    Loader {
        objectName: "headerShadow"
        anchors.fill: background
        asynchronous: true
        active: root.shadowActive
        Component.onCompleted: setSource("Shadow.qml", { source: background, horizontalOffset: 5, verticalOffset: 5,
                                                         radius: 8, samples: 17, color: Style.header.shadowColor })
    }

    Rectangle {
        id: background
        anchors.fill: parent
        color: Style.header.background
    }

    Row {
        anchors.fill: parent

        FlashButton {
            id: backButton
            objectName: "backButton"
            // A button that is not shown gives its room to the title.
            visible: enable
            width: Style.header.backButtonWidth
            height: root.height
            icon: "qrc:/images/left.png"
            iconWidth: 48
            iconHeight: 64
            flashColor: Style.header.buttonColor
            onClicked: root.backClicked()
        }

        Item {
            id: textBlock
            width: root.width - (backButton.visible ? backButton.width : 0) - buttons.width - pressuresBox.width - batteries.width - 5
            height: root.height

            Text {
                id: title
                objectName: "title"
                anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: 15; topMargin: 10 }
                color: "white"
                font.bold: true
                font.pointSize: 20
                minimumPointSize: 14
                fontSizeMode: Text.HorizontalFit
                elide: Text.ElideRight
            }
            Text {
                id: subtitle
                objectName: "subtitle"
                anchors { left: parent.left; right: parent.right; top: title.bottom; leftMargin: 40 }
                color: Style.general.hiContrastColor
                font.pointSize: 14
                elide: Text.ElideRight
            }
            Text {
                id: comment
                objectName: "comment"
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: 40; bottomMargin: 5 }
                color: Style.general.loContrastColor
                font.pointSize: 12
                elide: Text.ElideRight
            }
        }

        Row {
            id: buttons
            height: root.height

            FlashButton {
                objectName: "hideButton"
                width: Style.header.menuButtonWidth
                height: root.height
                icon: "qrc:/images/hide_dark.png"
                enable: true
                flashColor: Style.header.buttonColor
                onClicked: root.hideClicked()
            }
            FlashButton {
                id: closeButton
                objectName: "closeButton"
                visible: enable
                width: Style.header.menuButtonWidth
                height: root.height
                icon: "qrc:/images/close_dark.png"
                flashColor: Style.header.buttonColor
                onClicked: root.closeClicked()
            }
            FlashButton {
                id: powerButton
                objectName: "powerButton"
                visible: enable
                width: Style.header.menuButtonWidth
                height: root.height
                icon: "qrc:/images/power_dark.png"
                flashColor: Style.header.buttonColor
                onClicked: root.powerClicked()
            }
            FlashButton {
                id: sortButton
                objectName: "sortButton"
                visible: enable
                width: Style.header.menuButtonWidth
                height: root.height
                icon: "qrc:/images/sort.png"
                flashColor: Style.header.buttonColor
                onClicked: {
                    if (!root.sortMenu)
                        root.sortMenu = sortMenuComponent.createObject(sortButton, { "y": root.height })
                    root.sortMenu.open()
                }
            }
            FlashButton {
                id: menuButton
                objectName: "menuButton"
                visible: enable
                width: Style.header.menuButtonWidth
                height: root.height
                icon: "qrc:/images/menu.png"
                iconWidth: 35
                iconHeight: 64
                flashColor: Style.header.buttonColor
                onClicked: root.menuClicked()
            }
        }

        Item {
            id: pressuresBox
            width: pressures.visible ? pressures.width + 15 : 0
            height: root.height

            Grid {
                id: pressures
                objectName: "pressures"
                anchors.verticalCenter: parent.verticalCenter
                columns: 2
                columnSpacing: 15
                rowSpacing: 8
                verticalItemAlignment: Grid.AlignVCenter

                Image { source: pressures.visible ? "qrc:/images/input_pressure.png" : ""; width: 55; height: 36 }
                Text {
                    id: inputText
                    objectName: "inputPressure"
                    font.pointSize: 22
                    color: Style.general.mediumContrastColor
                }
                Image { source: pressures.visible ? "qrc:/images/output_pressure.png" : ""; width: 55; height: 36 }
                Text {
                    id: outputText
                    objectName: "outputPressure"
                    width: Math.max(150, implicitWidth)
                    font.pointSize: 22
                    color: Style.general.mediumContrastColor
                }
            }
        }

        Item {
            id: batteries
            width: batteryColumn.width + 15
            height: root.height

            Column {
                id: batteryColumn
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8

                Row {
                    anchors.right: parent.right
                    spacing: 5
                    Image { source: caseBattary.enable ? "qrc:/images/case.png" : ""; width: 38; height: 36; visible: caseBattary.enable }
                    BattaryLevel { id: caseBattary; objectName: "caseBattary" }
                }
                Row {
                    anchors.right: parent.right
                    spacing: 5
                    Image { source: "qrc:/images/laptop.png"; width: 48; height: 36; visible: laptopBattary.enable }
                    BattaryLevel { id: laptopBattary; objectName: "laptopBattary" }
                }
            }
        }
    }

    Component {
        id: sortMenuComponent

        PopupMenu {
            objectName: "sortMenu"
            width: 400

            PopupMenuItem {
                text: root.sortTexts[0]
                checkable: true
                checked: typeof app !== "undefined" && app && app.sort === App.SortNo
                onTriggered: app.sort = App.SortNo
            }
            PopupMenuItem {
                text: root.sortTexts[1]
                checkable: true
                checked: typeof app !== "undefined" && app && app.sort === App.SortAsc
                onTriggered: app.sort = App.SortAsc
            }
            PopupMenuItem {
                text: root.sortTexts[2]
                checkable: true
                checked: typeof app !== "undefined" && app && app.sort === App.SortDesc
                onTriggered: app.sort = App.SortDesc
            }
        }
    }

    // The update hint takes the room between the title block's texts and the buttons, and shrinks
    // its font to fit there rather than run over them.
    readonly property real hintLeft: textBlock.x + Math.max(title.x + title.contentWidth, subtitle.x + subtitle.contentWidth,
                                                            comment.x + comment.contentWidth) + 15
    readonly property bool updating: typeof app !== "undefined" && app ? !!app.updating : false
    readonly property string updateRefusal: typeof app !== "undefined" && app && app.updateRefusal ? app.updateRefusal : ""

    Text {
        id: updateHint
        objectName: "updateHint"
        x: root.hintLeft
        y: 2
        width: Math.max(0, buttons.x - 10 - x)
        height: 40
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: "red"
        font.pointSize: Style.authorization.labelFontHeight * 2
        minimumPointSize: 8
        fontSizeMode: Text.Fit
        visible: false
    }

    RectangleButton {
        id: updateButton
        objectName: "updateButton"
        anchors { horizontalCenter: updateHint.horizontalCenter; top: updateHint.bottom; topMargin: 2 }
        width: Math.min(300, updateHint.width)
        height: 54
        releaseColor: Style.general.hiContrastColor
        downColor: Style.general.mediumContrastColor
        textColor: "white"
        // While an upgrade runs a second one must not start beside it.
        enable: !root.updating
        visible: updateHint.visible && root.updateRefusal === ""
        onClicked: {
            if (!app.isLock() && !app.updating)
                app.updateApp()
        }
    }

    // Said instead of the button where this account cannot install the new version.
    Text {
        id: updateRefusalText
        objectName: "updateRefusal"
        anchors { left: updateHint.left; right: updateHint.right; top: updateHint.bottom; bottom: parent.bottom }
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
        color: "red"
        font.pointSize: Style.authorization.labelFontHeight
        minimumPointSize: 8
        fontSizeMode: Text.Fit
        text: root.updateRefusal
        visible: updateHint.visible && root.updateRefusal !== ""
    }
}
