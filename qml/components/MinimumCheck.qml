import QtQuick 2.14

// Limits, target and the lowest measured pressure of a minimum check.
CheckPanel {
    property alias minValue: measured.value

    function changeLanguage() {
        hiCaption = qsTr("Pmax, kPa:")
        targetCaption = qsTr("P target, kPa:")
        loCaption = qsTr("P min, kPa")
        measured.caption = qsTr("P current, kPa")
    }

    CheckValue { id: measured; measured: true; anchors.right: parent.right; y: targetItem.y }
}
