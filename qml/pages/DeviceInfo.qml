import QtQuick 2.15
import "./.."
import "../components"

// The measuring kit's software versions, battery and live sensor readings.
Item {
    id: page
    /// The current kit, or null while none exists.
    readonly property var kit: typeof device !== "undefined" ? device : null
    // Fixed texts, assigned in changeLanguage().
    property var titles: ({})
    property var labels: ({})
    // Shown values by key; each starts as a single blank.
    property var values: ({ "name": " ", "boot": " ", "app": " ", "crc": " ", "level": " ", "voltage": " ",
                            "current": " ", "temperature": " ", "charging": " ", "sensor0": " ",
                            "sensor1": " ", "sensor2": " " })
    readonly property var sections: [
        { "key": "software", "rows": ["name", "boot", "app", "crc"] },
        { "key": "battery", "rows": ["level", "voltage", "current", "temperature", "charging"] },
        { "key": "sensors", "rows": ["sensor0", "sensor1", "sensor2"] }
    ]

    function changeLanguage() {
        titles = { "software": qsTr("Software"), "battery": qsTr("Battary"), "sensors": qsTr("Sensors") }
        labels = { "name": qsTr("Name"), "boot": qsTr("Bootloader version"), "app": qsTr("App version"),
                   "crc": "CRC32", "level": qsTr("Level"), "voltage": qsTr("Voltage"), "current": qsTr("Current"),
                   "temperature": qsTr("Temperature"), "charging": qsTr("Charging"),
                   "sensor0": qsTr("Input - 1200 kPa"), "sensor1": qsTr("Output - 1000 kPa"),
                   "sensor2": qsTr("Output - 6 kPa") }
    }

    function show(changes) {
        var next = Object.assign({}, values)
        for (var key in changes)
            next[key] = changes[key]
        values = next
    }

    /// Height kept free at the bottom while the simulated kit's panel (220 px) is shown over it.
    property real kitPanelReserve: 0

    Connections {
        target: app
        function onLanguageChanged() { page.changeLanguage() }
        function onDemoDevicePanelVisibleChanged(visible) { page.kitPanelReserve = visible ? 230 : 0 }
    }

    Connections {
        target: page.kit
        ignoreUnknownSignals: true
        function onInfoChanged(boot_version, frmware_version, crc) {
            page.show({ "name": "tvmr", "boot": boot_version, "app": frmware_version, "crc": String(crc).toUpperCase() })
        }
        function onBatteryStateChanged(level, voltage, current, temperature, charge) {
            page.show({ "level": level.toFixed(0) + " " + qsTr("%"), "voltage": voltage.toFixed(3) + " " + qsTr("V"),
                        "current": current.toFixed(0) + " " + qsTr("mA"),
                        "temperature": temperature.toFixed(0) + " " + qsTr("°C"),
                        "charging": charge ? qsTr("Yes") : qsTr("No") })
        }
        function onValueChanged(index, value, time, reliable) {
            if (index > 2)
                return
            var change = {}
            change["sensor" + index] = reliable ? "  " + value.toFixed(index === 2 ? 3 : 2) + " " + qsTr("kPa")
                                                : qsTr("Sensor break")
            page.show(change)
        }
    }

    // The sections run down the page and continue in a second column where the simulated kit's
    // panel would cover them.
    Flow {
        objectName: "sections"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: Math.max(0, parent.height - page.kitPanelReserve)
        flow: Flow.TopToBottom
        spacing: 40
        Repeater {
            model: page.sections
            Column {
                id: section
                readonly property var rows: modelData.rows
                topPadding: 20
                spacing: 3
                Text {
                    x: Style.deviceInfo.sectionMargin
                    text: page.titles[modelData.key] || ""
                    color: Style.general.hiContrastColor
                    font.pointSize: Style.deviceInfo.sectionFontSize
                }
                Grid {
                    x: Style.deviceInfo.parameterMargin
                    columns: 2
                    spacing: 5
                    Repeater {
                        // label and value of each row in turn
                        model: section.rows.length * 2
                        Text {
                            readonly property string key: section.rows[Math.floor(index / 2)]
                            readonly property bool isValue: index % 2 === 1
                            objectName: isValue ? "value_" + key : "label_" + key
                            text: isValue ? page.values[key] : (page.labels[key] || "")
                            color: isValue ? Style.general.superContrastColor : Style.general.mediumContrastColor
                            font.pointSize: isValue ? Style.deviceInfo.valueFontSize : Style.deviceInfo.parameterFontSize
                        }
                    }
                }
            }
        }
    }

    Component.onCompleted: changeLanguage()
}
