import QtQuick 2.14

// Limits, target and the highest measured pressure of a maximum check.
CheckPanel {
    property alias maxValue: measured.value

    function changeLanguage() {
        hiCaption = qsTr("P max, kPa:")
        targetCaption = qsTr("P target, kPa:")
        loCaption = qsTr("P min, kPa")
        measured.caption = qsTr("P current, kPa")
    }

    CheckValue { id: measured; measured: true; anchors.right: parent.right; y: targetItem.y }
}
