import QtQuick 2.14

// Limits, target and the lowest and highest measured pressures of a value check.
CheckPanel {
    property alias minValue: minMeasured.value
    property alias maxValue: maxMeasured.value

    function changeLanguage() {
        hiCaption = qsTr("P max, kPa:")
        targetCaption = qsTr("P target, kPa:")
        loCaption = qsTr("P min, kPa")
        maxMeasured.caption = qsTr("P hi, kPa")
        minMeasured.caption = qsTr("P lo, kPa")
    }

    CheckValue { id: maxMeasured; measured: true; anchors.right: parent.right; y: targetItem.y - height }
    CheckValue { id: minMeasured; measured: true; anchors.right: parent.right; y: targetItem.y + targetItem.height }
}
