import QtQuick 2.14
import QtQuick.Controls 2.14
import "./.."

// A large list choice over entries with the roles "text" and "value", framed like ExTextField.
ComboBox {
    id: control
    textRole: "text"
    valueRole: "value"
    font.pointSize: 20
    background: Rectangle {
        color: Style.general.superContrastColor
        border.width: Style.textField.borderWidth
        border.color: Style.general.hiContrastColor
        radius: 4
    }
    // The opened list in the box's own large font, not the popup's small default.
    delegate: ItemDelegate {
        width: control.width
        text: control.textRole ? (Array.isArray(control.model) ? modelData[control.textRole] : model[control.textRole])
                               : modelData
        font: control.font
        highlighted: control.highlightedIndex === index
    }
}
