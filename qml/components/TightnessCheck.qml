import QtQuick 2.14

// Pressure drop and leak volume of a tightness check.
CheckPanel {
    property alias delta: deltaValue.value
    property alias expense: expenseValue.value

    function changeLanguage() {
        deltaValue.caption = qsTr("P delta, kPa:")
        expenseValue.caption = qsTr("V expense, dm3:")
    }

    limitsVisible: false

    CheckValue { id: deltaValue; measured: true; anchors.right: parent.right; y: 20 }
    CheckValue { id: expenseValue; measured: true; anchors.right: parent.right; anchors.top: deltaValue.bottom; anchors.topMargin: 36 }
}
