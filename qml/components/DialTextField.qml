import QtQuick 2.14
import QtQuick.Controls 2.14

// A number field over a dial's value text: it opens the keyboard and, once the keyboard hides,
// writes its number into the dial and goes away.
TextField {
    id: root

    property Item dial: null
    property Item textfield: null
    property var regExpPattern: /.*/
    property string placeHolder: ""

    property bool applied: false

    function apply() {
        if (applied)
            return
        applied = true
        const number = parseFloat(text)
        if (dial && isFinite(number))
            dial.value = number
        root.destroy()
    }

    width: 130
    font.pointSize: 12
    // Digits with a point, on the keyboard's number layout.
    inputMethodHints: Qt.ImhFormattedNumbersOnly | Qt.ImhNoPredictiveText
    validator: RegExpValidator { regExp: root.regExpPattern }
    background: Rectangle {
        color: "#00bbbb"
        border.color: "#333333"
    }

    Component.onCompleted: {
        text = dial && dial.value !== 0 ? dial.value.toFixed(2) : placeHolder
        forceActiveFocus()
        // What is typed replaces the shown value instead of being appended to it.
        selectAll()
    }
    onAccepted: apply()

    Connections {
        target: Qt.inputMethod
        function onVisibleChanged() {
            if (!Qt.inputMethod.visible)
                root.apply()
        }
    }
}
