import QtQuick 2.15
import CustomPlot 1.0
import "./.."

// The black frame with the pressure chart of one check and its zoom buttons: "+", "-" and the
// target button that returns to the chart's own window. It draws the chart's data and limit
// signals the same way on the run and replay pages; the page decides what the buttons do.
Rectangle {
    id: frame
    property alias plot: plot
    property alias targetVisible: target.visible
    signal zoomClicked(real scale)
    signal targetClicked()
    signal manipulated()

    color: "black"
    radius: Style.diagnostic.diagramRadius

    function addDataPoint(time, value) { plot.addDataPoint(time, value) }
    function setScale(minTime, maxTime, minValue, maxValue) {
        plot.setRangeX(minTime, maxTime)
        plot.setRangeY(minValue, maxValue)
    }
    function refresh() { plot.replot() }
    function clear() {
        target.visible = false
        plot.removeDataPoints()
        plot.removeLoLimitPoints()
        plot.removeHiLimitPoints()
        plot.replot()
    }
    function setLimits(lo, hi) {
        plot.removeLoLimitPoints()
        plot.removeHiLimitPoints()
        plot.addLoLimitPoint(-100000, lo)
        plot.addLoLimitPoint(100000, lo)
        plot.addHiLimitPoint(-100000, hi)
        plot.addHiLimitPoint(100000, hi)
        plot.replot()
    }

    CustomPlotItem {
        id: plot
        anchors { fill: parent; margins: 5 }
        onSceneManipulated: {
            target.visible = true
            frame.manipulated()
        }
        Component.onCompleted: {
            initCustomPlot()
            addLoLimitTrack()
            addHiLimitTrack()
            addDataTrack()
        }
    }

    ChartButton {
        y: Style.diagnostic.diagramButtonZoominTopMargin
        text: "+"
        onClicked: frame.zoomClicked(1.1)
    }
    ChartButton {
        y: Style.diagnostic.diagramButtonZoomoutTopMargin
        text: "-"
        onClicked: frame.zoomClicked(0.9)
    }
    ChartButton {
        id: target
        objectName: "target"
        y: Style.diagnostic.diagramButtonTargetTopMargin
        visible: false
        icon: "qrc:/images/target.png"
        iconWidth: Style.diagnostic.diagramButtonsSize
        iconHeight: Style.diagnostic.diagramButtonsSize
        onClicked: frame.targetClicked()
    }
}
