import QtQuick 2.15
import "./.."
import "../components"

// The page of a running diagnostic: the step's instruction, the live chart with the check's limits
// and values, the answers of a question step, the step counter and the next and previous buttons.
// The run drives it through its signals.
Item {
    id: page
    /// The run, or null while none is published.
    readonly property var run: typeof diagnostic !== "undefined" ? diagnostic : null
    property string stepWord

    function changeLanguage() { stepWord = qsTr("Step ") }

    /// Height kept free at the bottom while the simulated kit's panel (220 px) is shown over it.
    property real kitPanelReserve: 0

    Connections {
        target: app
        function onLanguageChanged() { page.changeLanguage() }
        function onDemoDevicePanelVisibleChanged(visible) { page.kitPanelReserve = visible ? 230 : 0 }
    }

    Connections {
        target: page.run
        ignoreUnknownSignals: true
        function onInstructionChanged(instruction) { instructionText.text = instruction }
        function onNextVisibleChanged(visible) { next.visible = visible }
        function onAnswersVisibleChanged(visible) {
            answers.clear()
            answers.visible = visible
        }
        function onAnswerAdded(id, answer) { answers.add(id, answer) }
        function onDiagramVisibleChanged(visible) {
            chart.visible = visible
            if (!visible)
                panels.hideAll()
        }
        function onDiagramDataAdded(time, value) { chart.addDataPoint(time, value) }
        function onDiagramScaleChanged(minTime, maxTime, minValue, maxValue) {
            chart.setScale(minTime, maxTime, minValue, maxValue)
        }
        function onDiagramRefreshed() { chart.refresh() }
        function onDiagramCleared() { chart.clear() }
        function onLimitsChanged(lo, hi) { chart.setLimits(lo, hi) }
        function onMinimumCheckChanged(loLimit, hiLimit, targetValue) { panels.showMinimum(loLimit, hiLimit, targetValue) }
        function onMaximumCheckChanged(loLimit, hiLimit, targetValue) { panels.showMaximum(loLimit, hiLimit, targetValue) }
        function onValueCheckChanged(loLimit, hiLimit, targetValue) { panels.showValue(loLimit, hiLimit, targetValue) }
        function onTightnessCheckChanged() { panels.tightness.visible = true }
        function onMinimumCheckUpdated(minValue) { panels.minimum.minValue = minValue }
        function onMaximumCheckUpdated(maxValue) { panels.maximum.maxValue = maxValue }
        function onTightnessCheckUpdated(delta, expense) {
            panels.tightness.delta = delta
            panels.tightness.expense = expense
        }
        function onValueCheckDataUpdated(minValue, maxValue) {
            panels.value.minValue = minValue
            panels.value.maxValue = maxValue
        }
    }

    Text {
        id: instructionText
        objectName: "instruction"
        anchors { fill: parent; margins: 20 }
        color: Style.general.superContrastColor
        font.pointSize: Style.diagnostic.noticeFontHeight
        wrapMode: Text.WordWrap
    }

    ChartFrame {
        id: chart
        objectName: "chart"
        // The chart ends above the previous button and above the step counter, which rises over
        // the simulated kit's panel: nothing of it is drawn under either.
        anchors {
            fill: parent
            topMargin: Style.diagnostic.diagramTopMargin
            leftMargin: Style.diagnostic.diagramLeftMargin
            rightMargin: Style.diagnostic.diagramRightMargin
            bottomMargin: Math.max(Style.diagnostic.diagramBottomMargin,
                                   previous.visible ? Style.diagnostic.buttonMargins + Style.diagnostic.buttonHeight + 10 : 0,
                                   page.kitPanelReserve + Style.diagnostic.diagramBottomMargin)
        }
        visible: false
        onZoomClicked: {
            if (app.isLock() || !page.run)
                return
            targetVisible = true
            page.run.setTracking(false)
            plot.zoom(scale)
        }
        onTargetClicked: {
            if (app.isLock() || !page.run)
                return
            page.run.setTracking(true)
            targetVisible = false
        }
        onManipulated: if (page.run) page.run.setTracking(false)
    }

    CheckPanelStack {
        id: panels
        anchors { left: chart.right; leftMargin: 45; right: parent.right; rightMargin: 45; top: chart.top; topMargin: 30; bottom: next.top }
    }

    AnswerList {
        id: answers
        objectName: "answers"
        anchors { left: parent.left; right: parent.right; top: parent.top; topMargin: Style.diagnostic.diagramTopMargin; bottom: parent.bottom }
        onAnswerClicked: {
            if (!app.isLock() && page.run)
                page.run.setResponse(answerId)
        }
    }

    CircleButton {
        id: next
        objectName: "next"
        anchors { right: parent.right; bottom: parent.bottom; margins: Style.diagnostic.buttonMargins }
        width: Style.diagnostic.buttonWidth
        height: Style.diagnostic.buttonHeight
        visible: false
        releaseColor: Style.general.hiContrastColor
        downColor: Style.general.mediumContrastColor
        icon: "qrc:/images/right.png"
        iconWidth: Style.diagnostic.buttonIconWidth
        iconHeight: Style.diagnostic.buttonIconHeight
        onClicked: {
            if (!app.isLock() && page.run)
                page.run.nextStep()
        }
    }

    CircleButton {
        id: previous
        objectName: "previous"
        anchors { left: parent.left; bottom: parent.bottom; margins: Style.diagnostic.buttonMargins }
        width: Style.diagnostic.buttonWidth
        height: Style.diagnostic.buttonHeight
        visible: page.run ? page.run.stepIndex > 0 : false
        opacity: page.run && page.run.stepIsCheck ? 0.35 : 1
        releaseColor: Style.general.hiContrastColor
        downColor: Style.general.mediumContrastColor
        icon: "qrc:/images/prev.png"
        iconWidth: Style.diagnostic.buttonIconWidth
        iconHeight: Style.diagnostic.buttonIconHeight
        onClicked: {
            if (!app.isLock() && page.run)
                page.run.prevStep()
        }
    }

    Rectangle {
        id: stepBar
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; bottomMargin: page.kitPanelReserve }
        height: 5
        color: "transparent"
        border.width: 1
        border.color: "#555555"
        Rectangle {
            objectName: "stepFill"
            anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
            width: page.run && page.run.stepCount > 0 ? page.width * (page.run.stepIndex + 1) / page.run.stepCount : 0
            color: "grey"
        }
    }
    Text {
        objectName: "stepText"
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 13 + page.kitPanelReserve }
        text: page.run ? page.stepWord + (page.run.stepIndex + 1) + "/" + page.run.stepCount : ""
        color: "grey"
        font.pointSize: 18
    }

    Component.onCompleted: {
        panels.hideAll()
        changeLanguage()
    }
}
