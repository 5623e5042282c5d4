import QtQuick 2.15
import "./.."
import "../components"

// The page on which the assistants of a new test log in one after another before the run.
Item {
    id: page

    function changeLanguage() {
        panel.groupWord = qsTr("Group")
        panel.loginLabel.text = qsTr("Login")
        panel.passwordLabel.text = qsTr("Password")
    }

    function addAssistant(clearFields) {
        if (app.isLock())
            return
        app.addAssistant(panel.loginField.text, panel.passwordField.text)
        if (clearFields) {
            panel.loginField.text = ""
            panel.passwordField.text = ""
        }
    }

    Connections {
        target: app
        function onLanguageChanged() { page.changeLanguage() }
    }

    LoginPanel {
        id: panel
        anchors.fill: parent
        onConfirmClicked: page.addAssistant(true)
        onPasswordEnterPressed: page.addAssistant(false)
    }

    Component.onCompleted: changeLanguage()
}
