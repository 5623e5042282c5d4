import QtQuick 2.15
import QtQuick.Controls 2.15
import "./.."

// The two halves of the login pages: the accounts list on the left, the login and password fields
// with the round confirm button on the right. A tap on an account fills the login field and moves
// to the password field; the page decides what the button does.
Item {
    id: panel
    objectName: "panel"
    property alias loginField: loginField
    property alias passwordField: passwordField
    property alias loginLabel: loginLabel
    property alias passwordLabel: passwordLabel
    property alias rightHalf: rightHalf
    property alias userList: users
    property int fieldHeight: Style.authorization.textFiledHeight
    /// The translated word before each account's group, set by the page.
    property string groupWord
    signal confirmClicked()
    /// The keypad Enter key in the password field.
    signal passwordEnterPressed()

    ScrollListView {
        id: users
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
        width: panel.width / 2
        clip: true
        model: app ? app.userListModel : []
        delegate: ItemFrame {
            objectName: "entry" + index
            height: 200
            onClicked: {
                loginField.text = modelData.login
                passwordField.text = ""
                passwordField.forceActiveFocus()
                passwordField.cursorPosition = 0
            }

            Image {
                id: picture
                x: 5
                anchors.verticalCenter: parent.verticalCenter
                width: 100
                height: 100
                source: "qrc:/images/user.png"
            }
            Text {
                id: login
                anchors { left: picture.right; leftMargin: 10; right: parent.right; rightMargin: 10; top: parent.top; topMargin: 10 }
                text: modelData.login
                color: Style.general.hiContrastColor
                font.pointSize: Style.itemParamerter.bigFontSize
                minimumPointSize: Style.itemParamerter.bigFontSizeMin
                fontSizeMode: Text.HorizontalFit
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Column {
                anchors { left: picture.right; leftMargin: 40; right: parent.right; rightMargin: 10; top: login.bottom; bottom: parent.bottom; bottomMargin: 5 }
                Text {
                    width: parent.width
                    text: panel.groupWord + ": " + modelData.groupName
                    color: Style.general.loContrastColor
                    font.pointSize: Style.itemParamerter.smallFontSize
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
                Text {
                    width: parent.width
                    text: modelData.name
                    color: Style.general.superContrastColor
                    font.pointSize: Style.itemParamerter.smallFontSize
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
                Text {
                    width: parent.width
                    text: Style.cutLine(modelData.description, 75)
                    color: Style.general.mediumContrastColor
                    font.pointSize: Style.itemParamerter.smallFontSize
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
            }
        }
    }

    Item {
        id: rightHalf
        anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
        width: panel.width / 2

        ExTextField {
            id: loginField
            anchors { left: parent.left; leftMargin: 50; right: button.left; rightMargin: 60; top: parent.top; topMargin: 100 }
            height: panel.fieldHeight
            font.pointSize: Style.authorization.textFontHeight
            // Logins are Latin and typed as they are.
            inputMethodHints: Qt.ImhLatinOnly | Qt.ImhNoAutoUppercase | Qt.ImhPreferLowercase | Qt.ImhNoPredictiveText
        }
        Text {
            id: loginLabel
            anchors { left: loginField.left; leftMargin: 10; bottom: loginField.top; bottomMargin: 5 }
            color: Style.general.hiContrastColor
            font.pointSize: Style.authorization.labelFontHeight
        }
        ExTextField {
            id: passwordField
            anchors { left: loginField.left; right: loginField.right; top: loginField.bottom; topMargin: 40 }
            height: panel.fieldHeight
            font.pointSize: Style.authorization.textFontHeight
            echoMode: TextInput.Password
            inputMethodHints: Qt.ImhLatinOnly | Qt.ImhHiddenText | Qt.ImhSensitiveData | Qt.ImhNoAutoUppercase
                              | Qt.ImhNoPredictiveText
            Keys.onEnterPressed: panel.passwordEnterPressed()
        }
        Text {
            id: passwordLabel
            anchors { left: passwordField.left; leftMargin: 10; bottom: passwordField.top; bottomMargin: 5 }
            color: Style.general.hiContrastColor
            font.pointSize: Style.authorization.labelFontHeight
        }
        CircleButton {
            id: button
            anchors { right: parent.right; rightMargin: 40; verticalCenter: passwordField.verticalCenter }
            width: Style.authorization.buttonWidth
            height: Style.authorization.buttonHeight
            releaseColor: Style.general.hiContrastColor
            downColor: Style.general.mediumContrastColor
            icon: "qrc:/images/right.png"
            iconWidth: 120
            iconHeight: 120
            onClicked: panel.confirmClicked()
        }
    }
}
