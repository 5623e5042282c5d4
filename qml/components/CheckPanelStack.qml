import QtQuick 2.15

// The four check panels in one area, all hidden at first; the page shows the one of the current
// check and fills its texts.
Item {
    id: panels
    property alias minimum: minimum
    property alias maximum: maximum
    property alias tightness: tightness
    property alias value: value

    function hideAll() {
        minimum.visible = false
        maximum.visible = false
        tightness.visible = false
        value.visible = false
    }
    function showMinimum(loLimit, hiLimit, targetValue) {
        minimum.loLimit = loLimit
        minimum.hiLimit = hiLimit
        minimum.targetValue = targetValue
        minimum.visible = true
    }
    function showMaximum(loLimit, hiLimit, targetValue) {
        maximum.loLimit = loLimit
        maximum.hiLimit = hiLimit
        maximum.targetValue = targetValue
        maximum.visible = true
    }
    function showValue(loLimit, hiLimit, targetValue) {
        value.loLimit = loLimit
        value.hiLimit = hiLimit
        value.targetValue = targetValue
        value.visible = true
    }
    function showTightness(delta, expense) {
        tightness.delta = delta
        tightness.expense = expense
        tightness.visible = true
    }

    MinimumCheck { id: minimum; anchors.fill: parent; visible: false }
    MaximumCheck { id: maximum; anchors.fill: parent; visible: false }
    TightnessCheck { id: tightness; anchors.fill: parent; visible: false }
    ValueCheck { id: value; anchors.fill: parent; visible: false }
}
