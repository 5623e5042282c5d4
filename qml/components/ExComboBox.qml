import QtQuick 2.14
import QtQuick.Controls 2.14
import "./.."

// A large list choice over entries with the roles "text" and "value", framed like ExTextField.
ComboBox {
    textRole: "text"
    valueRole: "value"
    font.pointSize: 20
    background: Rectangle {
        color: Style.general.superContrastColor
        border.width: Style.textField.borderWidth
        border.color: Style.general.hiContrastColor
        radius: 4
    }
}
