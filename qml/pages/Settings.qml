import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Window 2.15
import "./.."
import "../components"

// The laptop's settings: the base station's address and the language for everyone, every setting
// for the developer account. A language chosen in the list applies at once; Save stores the shown
// rows.
Item {
    id: page
    /// While the keyboard is open for one of its fields, the window ends the page at the keyboard.
    readonly property bool keptAboveKeyboard: true
    property bool showAll: false
    /// Whether the last save was refused; the error band then holds why.
    property bool refused: false
    /// A save succeeded after a refused one: the band's reason for the refusal no longer holds.
    signal refusalSettled()
    property var labels: []
    // The widest shown label: every label is as wide, so their right alignment lines them up.
    property real labelWidth: 0
    onShowAllChanged: labelWidth = widestLabel()
    readonly property var store: typeof settings !== "undefined" ? settings : null
    readonly property var numberLocale: Qt.locale()
    // Rows in the order of the grid. kind: "text", "language", "precision" or a number with
    // `decimals`; hints choose the keyboard's layout; load reads the settings store, and `field`
    // names the row in the form that Save hands to it.
    readonly property int numberHints: Qt.ImhFormattedNumbersOnly | Qt.ImhNoPredictiveText
    readonly property var rows: [
        { "kind": "text", "placeholder": "192.168.1.10",
          "hints": Qt.ImhPreferNumbers | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText | Qt.ImhUrlCharactersOnly,
          "load": function(s) { return s.basestationIp() }, "field": "basestationIp" },
        { "kind": "language",
          "load": function(s) { return s.language() }, "field": "language" },
        { "kind": "text", "placeholder": "74:76:6D:11:22:33",
          "hints": Qt.ImhPreferNumbers | Qt.ImhPreferUppercase | Qt.ImhNoPredictiveText | Qt.ImhLatinOnly,
          "load": function(s) { return s.deviceMac() }, "field": "deviceMac" },
        { "kind": "text", "placeholder": "07170160", "hints": Qt.ImhDigitsOnly | Qt.ImhNoPredictiveText,
          "load": function(s) { return s.serial() }, "field": "serial" },
        { "kind": "number", "decimals": 3, "placeholder": "0.5",
          "load": function(s) { return s.inputVolume() }, "field": "inputVolume" },
        { "kind": "number", "decimals": 3, "placeholder": "0.5",
          "load": function(s) { return s.outputVolume() }, "field": "outputVolume" },
        { "kind": "number", "decimals": 3, "placeholder": "6.1",
          "load": function(s) { return s.outputSensorsLimit() }, "field": "outputSensorsLimit" },
        { "kind": "number", "decimals": 3, "placeholder": "3",
          "load": function(s) { return s.sensorAccuracy(0) }, "field": "sensorAccuracy0" },
        { "kind": "number", "decimals": 3, "placeholder": "3",
          "load": function(s) { return s.sensorAccuracy(1) }, "field": "sensorAccuracy1" },
        { "kind": "number", "decimals": 3, "placeholder": "0.15",
          "load": function(s) { return s.sensorAccuracy(2) }, "field": "sensorAccuracy2" },
        { "kind": "precision", "decimals": 0, "placeholder": "0", "hints": Qt.ImhDigitsOnly,
          "load": function(s) { return s.sensorPrecision(0) }, "field": "sensorPrecision0" },
        { "kind": "precision", "decimals": 0, "placeholder": "0", "hints": Qt.ImhDigitsOnly,
          "load": function(s) { return s.sensorPrecision(1) }, "field": "sensorPrecision1" },
        { "kind": "precision", "decimals": 0, "placeholder": "3", "hints": Qt.ImhDigitsOnly,
          "load": function(s) { return s.sensorPrecision(2) }, "field": "sensorPrecision2" }
    ]

    function changeLanguage() {
        labels = [qsTr("Base station IP"), qsTr("Language"), qsTr("MAC address of the device"),
                  qsTr("Serial Number of the complex"), qsTr("Input volume, dm3"), qsTr("Output volume, dm3"),
                  qsTr("Output sensor limit, kPa"), qsTr("Sensor 0 accuracy, kPa"), qsTr("Sensor 1 accuracy, kPa"),
                  qsTr("Sensor 2 accuracy, kPa"), qsTr("Sensor 0 precision"), qsTr("Sensor 1 precision"),
                  qsTr("Sensor 2 precision")]
        app.setTitle(qsTr("Settings"))
        app.setSubtitle("")
        app.setComment("")
    }

    function widestLabel() {
        var widest = 0
        for (var i = 0; i < rows.length; ++i) {
            var cell = cells.itemAt(2 * i)
            if (cell && cell.item && (i < 2 || showAll))
                widest = Math.max(widest, cell.item.implicitWidth)
        }
        return widest
    }

    function entry(index) { return cells.itemAt(2 * index + 1).item }
    function entryShown(index) { return cells.itemAt(2 * index + 1).visible }

    // What a row's entry holds: the chosen language's code, or the text as typed.
    function entryText(index) {
        var item = entry(index)
        return rows[index].kind === "language" ? item.currentValue : item.text
    }

    // Hands every shown row to the settings store, which checks them all and saves all or none;
    // the fields it refuses are marked, and Save stays until the form is saved.
    function save() {
        if (app.isLock() || !store)
            return
        var texts = {}
        for (var i = 0; i < rows.length; ++i) {
            if (entryShown(i))
                texts[rows[i].field] = entryText(i)
        }
        var result = store.saveForm(texts)
        for (var j = 0; j < rows.length; ++j)
            entry(j).invalid = result.invalid.indexOf(rows[j].field) >= 0
        saveButton.visible = !result.saved
        // Going back asks before refused values are dropped.
        app.setSettingsFormRefused(!result.saved)
        if (result.saved && refused)
            page.refusalSettled()
        refused = !result.saved
        if (result.saved) {
            // The form is done: the keyboard closes with the field's focus.
            page.forceActiveFocus()
            Qt.inputMethod.hide()
        }
    }

    // Scrolls the rows so the field being typed in stays in view above the keyboard.
    function showFocusedField() {
        var item = page.Window.activeFocusItem
        var inside = item
        while (inside && inside !== grid)
            inside = inside.parent
        if (!inside)
            return
        var top = item.mapToItem(flickable.contentItem, 0, 0).y - 10
        var bottom = top + item.height + 20
        var y = flickable.contentY
        if (bottom > y + flickable.height)
            y = bottom - flickable.height
        if (top < y)
            y = top
        flickable.contentY = Math.max(0, Math.min(y, flickable.contentHeight - flickable.height))
    }

    function load() {
        if (!store)
            return
        for (var i = 0; i < rows.length; ++i) {
            var row = rows[i]
            var item = entry(i)
            var value = row.load(store)
            if (value === undefined || value === null)
                continue
            if (row.kind === "language")
                item.currentIndex = Math.max(0, item.indexOfValue(value))
            else if (row.kind === "text")
                item.text = value
            else
                item.text = Number(value).toLocaleString(page.numberLocale, "f", row.decimals)
        }
    }

    Connections {
        target: app
        function onSettingsConfigurated(showAll) { page.showAll = showAll }
        function onLanguageChanged() { page.changeLanguage() }
    }

    // The developer's rows do not fit a 768 px screen, nor the space the keyboard leaves.
    Flickable {
        id: flickable
        objectName: "rowsView"
        anchors.fill: parent
        clip: true
        contentWidth: grid.x + grid.width
        contentHeight: grid.y + grid.height + 30
        boundsBehavior: Flickable.StopAtBounds
        onHeightChanged: page.showFocusedField()
        ScrollBar.vertical: ScrollBar { width: 25; policy: flickable.contentHeight > flickable.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded }

    Grid {
        id: grid
        x: 30
        y: 30
        columns: 2
        columnSpacing: 20
        rowSpacing: 5
        Repeater {
            id: cells
            // label and entry of each row in turn
            model: page.rows.length * 2
            Loader {
                readonly property int row: Math.floor(index / 2)
                readonly property var spec: page.rows[row]
                objectName: (index % 2 === 0 ? "label" : "entry") + row
                visible: row < 2 || page.showAll
                sourceComponent: index % 2 === 0 ? labelCell : spec.kind === "language" ? languageCell : fieldCell
            }
        }
    }
    }

    Component {
        id: labelCell
        Text {
            width: page.labelWidth
            height: parent.row === 1 ? 50 : Style.settings.textFiledHeight
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: Text.AlignRight
            text: page.labels.length > parent.row ? page.labels[parent.row] : ""
            color: Style.general.hiContrastColor
            font.pointSize: Style.settings.labelFontHeight
            onImplicitWidthChanged: page.labelWidth = page.widestLabel()
        }
    }

    Component {
        id: fieldCell
        ExTextField {
            property bool invalid: false
            width: Style.settings.textFiledWidth
            height: Math.max(Style.settings.textFiledHeight, implicitHeight)
            font.pointSize: Style.settings.textFontHeight
            placeholderText: parent.spec.placeholder
            inputMethodHints: parent.spec.hints !== undefined ? parent.spec.hints : page.numberHints
            color: invalid ? Style.general.badContrastColor : "black"
            onTextEdited: {
                invalid = false
                saveButton.visible = true
            }
            onActiveFocusChanged: {
                if (activeFocus)
                    page.showFocusedField()
            }
        }
    }

    Component {
        id: languageCell
        ExComboBox {
            property bool invalid: false
            width: Style.settings.textFiledWidth
            height: 50
            model: [{ "text": "English", "value": "en" }, { "text": "Русский", "value": "ru" },
                    { "text": "Беларуская", "value": "by" }, { "text": "Українська", "value": "ua" }]
            onActivated: {
                saveButton.visible = true
                app.setLanguage(currentValue)
            }
        }
    }

    CircleButton {
        id: saveButton
        objectName: "save"
        anchors { right: parent.right; bottom: parent.bottom; margins: Style.settings.buttonMargins }
        width: Style.settings.buttonWidth
        height: Style.settings.buttonHeight
        releaseColor: Style.general.hiContrastColor
        downColor: Style.general.mediumContrastColor
        icon: "qrc:/images/save.png"
        iconWidth: Style.settings.buttonIconWidth
        iconHeight: Style.settings.buttonIconHeight
        onClicked: page.save()
    }

    Component.onCompleted: {
        load()
        saveButton.visible = false
        changeLanguage()
    }
}
