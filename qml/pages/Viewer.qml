import QtQuick 2.15
import "./.."
import "../components"

// One stored check replayed: the chart with its limits and the check panel with the final values,
// or the stored answer of a question. The replay drives it through its signals.
Item {
    id: page
    /// The replay, or null while none is published.
    readonly property var replay: typeof dataViewer !== "undefined" ? dataViewer : null

    function changeLanguage() {}

    Connections {
        target: app
        function onLanguageChanged() { page.changeLanguage() }
    }

    Connections {
        target: page.replay
        ignoreUnknownSignals: true
        function onAnswersVisibleChanged(visible) {
            answers.clear()
            answers.visible = visible
        }
        function onAnswerAdded(answer) { answers.add(0, answer) }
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
        function onMinimumCheckChanged(loLimit, hiLimit, targetValue, minValue) {
            panels.minimum.minValue = minValue
            panels.showMinimum(loLimit, hiLimit, targetValue)
        }
        function onMaximumCheckChanged(loLimit, hiLimit, targetValue, maxValue) {
            panels.maximum.maxValue = maxValue
            panels.showMaximum(loLimit, hiLimit, targetValue)
        }
        function onTightnessCheckChanged(delta, expense) { panels.showTightness(delta, expense) }
        function onValueCheckChanged(loLimit, hiLimit, targetValue, minValue, maxValue) {
            panels.value.minValue = minValue
            panels.value.maxValue = maxValue
            panels.showValue(loLimit, hiLimit, targetValue)
        }
    }

    Connections {
        target: chart.plot
        function onSelectionChanged(hide) {
            if (hide)
                deselect.visible = false
        }
    }

    ChartFrame {
        id: chart
        objectName: "chart"
        anchors { fill: parent; margins: 50; rightMargin: 350 }
        // Shown by a measuring check's replay; a question shows its answer alone.
        visible: false
        onZoomClicked: {
            if (app.isLock())
                return
            targetVisible = true
            plot.zoom(scale)
        }
        onTargetClicked: {
            if (app.isLock() || !page.replay)
                return
            page.replay.setSourceScale()
            targetVisible = false
        }

        ChartButton {
            id: deselect
            objectName: "deselect"
            anchors { bottom: parent.bottom; bottomMargin: Style.diagnostic.diagramButtonTargetTopMargin }
            visible: false
            icon: "qrc:/images/deselection.png"
            iconWidth: 36
            iconHeight: 36
            onClicked: {
                if (app.isLock())
                    return
                chart.plot.unselectAxes()
                visible = false
            }
        }
        ChartButton {
            anchors { bottom: parent.bottom; bottomMargin: Style.diagnostic.diagramButtonZoomoutTopMargin }
            text: "t"
            onClicked: {
                if (app.isLock())
                    return
                deselect.visible = true
                chart.plot.selectXAxes()
            }
        }
        ChartButton {
            anchors { bottom: parent.bottom; bottomMargin: Style.diagnostic.diagramButtonZoominTopMargin }
            text: "P"
            onClicked: {
                if (app.isLock())
                    return
                deselect.visible = true
                chart.plot.selectYAxes()
            }
        }
    }

    CheckPanelStack {
        id: panels
        anchors { left: chart.right; leftMargin: 45; right: parent.right; rightMargin: 45; top: chart.top; topMargin: 30; bottom: parent.bottom }
    }

    AnswerList {
        id: answers
        objectName: "answers"
        anchors { left: parent.left; right: parent.right; top: parent.top; topMargin: 30; bottom: parent.bottom }
    }

    Component.onCompleted: {
        panels.hideAll()
        changeLanguage()
    }
}
