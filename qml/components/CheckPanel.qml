import QtQuick 2.14
import "./.."

// The frame the check panels share: a column of upper limit, target and lower limit on the left,
// and the language wiring for the captions each panel assigns in its changeLanguage().
Item {
    id: panel

    property alias hiLimit: hi.value
    property alias targetValue: target.value
    property alias loLimit: lo.value
    property alias hiCaption: hi.caption
    property alias targetCaption: target.caption
    property alias loCaption: lo.caption
    property alias limitsVisible: limits.visible
    readonly property Item targetItem: target

    function changeLanguage() {
    }

    Component.onCompleted: panel.changeLanguage()

    Connections {
        target: typeof app !== "undefined" ? app : null
        ignoreUnknownSignals: true
        function onLanguageChanged() { panel.changeLanguage() }
    }

    Item {
        id: limits
        anchors.fill: parent
        CheckValue { id: hi; objectName: "hiLimit"; y: 20 }
        CheckValue { id: target; objectName: "targetValue"; anchors.top: hi.bottom; anchors.topMargin: 36 }
        CheckValue { id: lo; objectName: "loLimit"; anchors.top: target.bottom; anchors.topMargin: 36 }
    }
}
