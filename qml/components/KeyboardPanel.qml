import QtQuick 2.14
import QtQuick.Controls 2.14
import QtQuick.VirtualKeyboard 2.2
import QtQuick.VirtualKeyboard.Styles 2.2
import QtQuick.VirtualKeyboard.Settings 2.2

// The on-screen keyboard: Russian first, on a translucent black background whose opacity the
// slider at its right edge sets.
InputPanel {
    id: inputPanel
    objectName: "inputPanel"

    Component.onCompleted: {
        VirtualKeyboardSettings.locale = "ru_RU"
        keyboard.style.selectionListBackground = null
        keyboard.style.keyboardBackground = keyboardBackground
    }

    Component {
        id: keyboardBackground
        Rectangle {
            color: "black"
            opacity: 0.7
        }
    }

    Slider {
        id: opacitySlider
        anchors { right: parent.right; top: parent.top; bottom: parent.bottom; topMargin: 16; bottomMargin: 16 }
        orientation: Qt.Vertical
        focusPolicy: Qt.NoFocus
        from: 0.1
        to: 1
        value: 1
    }
    opacity: opacitySlider.value
}
