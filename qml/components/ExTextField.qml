import QtQuick 2.14
import QtQuick.Controls 2.14
import "./.."

// A large text field on white with the accent-coloured frame.
TextField {
    property alias radius: frame.radius

    font.pointSize: 20
    background: Rectangle {
        id: frame
        color: Style.general.superContrastColor
        border.width: Style.textField.borderWidth
        border.color: Style.general.hiContrastColor
        radius: 4
    }
}
