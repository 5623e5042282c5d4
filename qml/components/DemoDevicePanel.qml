import QtQuick 2.14
import QtQuick.Controls 2.14

// Three dials that set the pressures of the simulated kit's sensors. The two output dials follow
// each other up to the fine sensor's 6.5 kPa; a double tap on a value opens a field to type it.
Rectangle {
    id: root

    readonly property real fineLimit: 6.5

    /// The simulated kit the dials drive; a new login brings a new one, which starts at 0.
    readonly property var kit: typeof demodevice !== "undefined" ? demodevice : null
    onKitChanged: {
        inputDial.value = 0
        coarseDial.value = 0
        fineDial.value = 0
    }

    function changeLanguage() {
        inputCaption.text = qsTr("Input 1.2M sensor")
        coarseCaption.text = qsTr("Output 1M sensor")
        fineCaption.text = qsTr("Output 6k sensor")
        inputValue.text = withUnit(inputValue.text)
        coarseValue.text = withUnit(coarseValue.text)
        fineValue.text = withUnit(fineValue.text)
    }

    function sendValue(index, value) {
        if (kit)
            kit.setValue(index, value)
    }

    function valueText(value, decimals) {
        return value.toFixed(decimals) + " " + qsTr("kPa")
    }

    // The number as shown ("0" before any change), with the unit of the current language.
    function withUnit(shown) {
        return (shown.length > 0 ? shown.split(" ")[0] : "0") + " " + qsTr("kPa")
    }

    function editValue(dial, valueLabel, pattern, placeHolder) {
        const component = Qt.createComponent("DialTextField.qml")
        const field = component.createObject(root, { dial: dial, textfield: valueLabel,
                                                     regExpPattern: pattern, placeHolder: placeHolder })
        const centre = valueLabel.mapToItem(root, valueLabel.width / 2, valueLabel.height / 2)
        field.x = centre.x - field.width / 2
        field.y = centre.y - field.height / 2
        return field
    }

    width: 615
    height: 220
    radius: 10
    color: "#AA00bbbb"
    visible: false

    Component.onCompleted: changeLanguage()

    Connections {
        target: typeof app !== "undefined" ? app : null
        ignoreUnknownSignals: true
        function onLanguageChanged() { root.changeLanguage() }
    }

    component Caption: Text {
        width: 180
        y: 10
        font.pointSize: 12
        color: "#333333"
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
    }

    component ValueText: Text {
        property var edit
        anchors.centerIn: parent
        font.pointSize: 12
        color: "#333333"
        MouseArea {
            anchors.fill: parent
            onDoubleClicked: parent.edit()
        }
    }

    Caption { id: inputCaption; anchors.horizontalCenter: inputDial.horizontalCenter }
    Caption { id: coarseCaption; anchors.horizontalCenter: coarseDial.horizontalCenter }
    Caption { id: fineCaption; anchors.horizontalCenter: fineDial.horizontalCenter }

    Dial {
        id: inputDial
        objectName: "inputDial"
        width: 150
        height: 150
        anchors { left: parent.left; leftMargin: 25; bottom: parent.bottom; bottomMargin: 10 }
        from: 0
        to: 1200
        stepSize: 3
        onValueChanged: {
            root.sendValue(0, value)
            inputValue.text = root.valueText(value, 2)
        }
        ValueText {
            id: inputValue
            objectName: "inputValue"
            edit: function() { return root.editValue(inputDial, inputValue, /^(\d{1,4}(\.\d{1,2})?|\.\d{1,2})$/, "0.00") }
        }
    }

    Dial {
        id: coarseDial
        objectName: "coarseDial"
        width: 150
        height: 150
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 10 }
        from: 0
        to: 1000
        stepSize: 3
        onValueChanged: {
            root.sendValue(1, value)
            fineDial.value = Math.min(value, root.fineLimit)
            coarseValue.text = root.valueText(value, 2)
        }
        ValueText {
            id: coarseValue
            objectName: "coarseValue"
            edit: function() { return root.editValue(coarseDial, coarseValue, /^(\d{1,4}(\.\d{1,2})?|\.\d{1,2})$/, "0.00") }
        }
    }

    Dial {
        id: fineDial
        objectName: "fineDial"
        width: 150
        height: 150
        anchors { right: parent.right; rightMargin: 25; bottom: parent.bottom; bottomMargin: 10 }
        from: 0
        to: root.fineLimit
        stepSize: 0.003
        onValueChanged: {
            root.sendValue(2, value)
            // At the top of its range the fine dial only follows the coarse one: pulling the coarse
            // dial back to 6.5 from above would make every higher pressure unreachable.
            if (value < root.fineLimit || coarseDial.value <= root.fineLimit)
                coarseDial.value = value
            fineValue.text = root.valueText(value, 3)
        }
        ValueText {
            id: fineValue
            objectName: "fineValue"
            edit: function() { return root.editValue(fineDial, fineValue, /^(\d{1}(\.\d{1,3})?|\.\d{1,3})$/, "0.000") }
        }
    }
}
