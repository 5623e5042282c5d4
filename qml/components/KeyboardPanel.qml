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

    // The panel may complete before its keyboard has loaded a style: the background is set on
    // whichever style the keyboard ends up with.
    readonly property var keyboardStyle: keyboard.style
    onKeyboardStyleChanged: applyStyle()
    function applyStyle() {
        if (!keyboardStyle)
            return
        keyboardStyle.selectionListBackground = null
        keyboardStyle.keyboardBackground = keyboardBackground
    }

    // Called by the window once the whole panel is built: set earlier, the locale can be
    // overridden by the keyboard's own start.
    function start() {
        VirtualKeyboardSettings.locale = "ru_RU"
        applyStyle()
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
