import QtQuick 2.15
import "./.."
import "../components"

// The login page: pick an account or type a login, then the password. The status box under the
// fields collects the controller's status lines.
Item {
    id: page

    function changeLanguage() {
        panel.groupWord = qsTr("Group")
        panel.loginLabel.text = qsTr("Login")
        panel.passwordLabel.text = qsTr("Password")
    }

    Connections {
        target: app
        function onNotified(text) {
            if (text === "clearLog")
                status.text = "\n"
            else
                status.text += text + "\n"
        }
        function onLanguageChanged() { page.changeLanguage() }
    }

    LoginPanel {
        id: panel
        anchors.fill: parent
        fieldHeight: 63
        onConfirmClicked: {
            if (app.isLock())
                return
            app.login(loginField.text, passwordField.text)
        }
    }

    Text {
        id: status
        parent: panel.rightHalf
        anchors { left: parent.left; leftMargin: 40; right: parent.right; rightMargin: 40; bottom: parent.bottom; bottomMargin: 20 }
        color: Style.general.hiContrastColor
        font.pointSize: Style.initialization.textFontHeight
        wrapMode: Text.WordWrap
    }

    Component.onCompleted: changeLanguage()
}
