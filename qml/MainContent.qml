import QtQuick 2.6
import QtQuick.Window 2.3
import QtQuick.Controls 2.14
import "."
import "./components"

// What the window shows: the page the controller chooses under the header, the error band, the
// busy spinner, the yes/no dialog, the on-screen keyboard and the simulated kit's panel. It is made
// before the window (see app/mainwindow.h) and fills it once handed over.
Item {
    id: main
    objectName: "mainContent"
    anchors.fill: parent

    // The output read-out shows the fine sensor while its last reading was under the limit.
    property bool lowOutputPressure: false
    // Set by the window's first frame: what the first page does not show is built after it.
    property bool shown: false
    // The controller's busy lock, which the dialog's buttons follow once the dialog exists.
    property bool questionLock: false

    function runActive() {
        return typeof diagnostic !== "undefined" && diagnostic !== null && diagnostic.active()
    }

    function changePressure(index, value, reliable) {
        if (!runActive())
            return
        if (value < 0 || !reliable)
            value = 0
        // The catalogues keep the window's own context for it.
        const unit = " " + qsTranslate("main", "кПа")
        if (index === 2) {
            lowOutputPressure = value < diagnostic.outputSensorsLimit()
            if (lowOutputPressure)
                header.outputPressure = value.toFixed(diagnostic.sensorPrecision(2)) + unit
        } else if (index === 1) {
            if (!lowOutputPressure)
                header.outputPressure = value.toFixed(diagnostic.sensorPrecision(1)) + unit
        } else if (index === 0) {
            header.inputPressure = value.toFixed(diagnostic.sensorPrecision(0)) + unit
        }
    }

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 2 / 3; color: Style.window.topBackgraound }
            GradientStop { position: 1.0; color: Style.window.bottomBackgraound }
        }
    }

    Connections {
        target: app
        function onLockChanged(state) { main.questionLock = state }
        function onErrorHappend(text) { errorsBox.addText(qsTr(text)) }
        function onProgressChanged(visible) { progress.visible = visible }
        function onPageChanged(page) { pageLoader.source = page }
        function onTitleChanged(text) { header.titleText = qsTr(text) }
        function onSubtitleChanged(text) { header.subtitleText = qsTr(text) }
        function onCommentChanged(text) { header.commentText = qsTr(text) }
        function onBackButtonVisibleChanged(visible) { header.backButtonEnable = visible }
        function onSortButtonVisibleChanged(visible) { header.sortButtonEnable = visible }
        function onMenuButtonVisibleChanged(visible) { header.menuButtonEnable = visible }
        function onPowerButtonVisibleChanged(visible) { header.powerButtonEnable = visible }
        function onCloseButtonVisibleChanged(visible) { header.closeButtonEnable = visible }
        function onDeviceBatteryVisibleChanged(visible) { header.caseBattaryVisible = visible }
        function onLaptopBatteryVisibleChanged(visible) { header.laptopBattaryVisible = visible }
        function onDeviceBatteryStateChanged(level, voltage, current, temperature, charge) {
            header.caseBattaryLevel = level
            header.caseBattaryCharge = charge
        }
        function onDeviceValueChanged(index, value, time, reliable) { main.changePressure(index, value, reliable) }
        function onDemoDevicePanelVisibleChanged(visible) {
            if (visible)
                demoDevicePanel.active = true
            demoDevicePanel.visible = visible
        }
    }

    Connections {
        target: question
        function onShowed() {
            dialogLoader.active = true
            dialogLoader.item.visible = true
        }
    }

    Connections {
        target: laptop
        function onBatteryStateChanged(level, charge) {
            header.laptopBattaryLevel = level
            header.laptopBattaryCharge = charge
        }
    }

    Connections {
        target: typeof diagnostic !== "undefined" ? diagnostic : null
        ignoreUnknownSignals: true
        function onStarted() { header.pressuresVisible = true }
        function onStoped() { header.pressuresVisible = false }
    }

    // Whether the on-screen keyboard is open for a field of a page that asks to be kept above it
    // (its property `keptAboveKeyboard`: forms and dialogs with fields or buttons at the bottom).
    readonly property bool typingInPage: keyboardLoader.item !== null && keyboardLoader.item.active
                                         && pageLoader.item !== null && pageLoader.item.keptAboveKeyboard === true
                                         && contains(pageLoader, main.Window.activeFocusItem)

    function contains(ancestor, item) {
        for (let parentItem = item; parentItem; parentItem = parentItem.parent) {
            if (parentItem === ancestor)
                return true
        }
        return false
    }

    // The page starts under the error band, which covers none of it. While the keyboard is open
    // for one of its fields, the page ends at the keyboard's top, so the field and the page's
    // buttons stay above the keyboard.
    Loader {
        id: pageLoader
        objectName: "pageLoader"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; top: errorsBox.bottom; topMargin: 6 }
        asynchronous: false

        states: State {
            name: "aboveKeyboard"
            when: main.typingInPage
            AnchorChanges { target: pageLoader; anchors.bottom: keyboardLoader.top }
        }
    }

    Connections {
        target: pageLoader.item
        ignoreUnknownSignals: true
        // A form saved after its refusal: the band would still say it was not saved.
        function onRefusalSettled() { errorsBox.text = "" }
    }

    // The simulated kit's panel and the yes/no dialog are built when first shown: the
    // authorization page needs neither, and the first frame comes sooner without them.
    Loader {
        id: demoDevicePanel
        objectName: "demoDevicePanel"
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom }
        active: false
        visible: false
        sourceComponent: DemoDevicePanel {
            visible: true
        }
    }

    // The on-screen keyboard (KeyboardPanel) is built right after the first frame: nobody types
    // before the page is shown, and loading it would hold that frame back. It is built at once,
    // not in the background: a keyboard incubated piecemeal can miss its starting locale.
    Loader {
        id: keyboardLoader
        objectName: "keyboardLoader"
        z: 1
        anchors { left: parent.left; right: parent.right; leftMargin: 150; rightMargin: 150; bottom: parent.top }
        active: main.shown
        source: "components/KeyboardPanel.qml"
        onLoaded: item.start()

        states: State {
            name: "visible"
            when: keyboardLoader.item !== null && keyboardLoader.item.active
            AnchorChanges { target: keyboardLoader; anchors.bottom: main.bottom }
            AnchorChanges { target: demoDevicePanel; anchors.bottom: keyboardLoader.top }
        }
    }

    Connections {
        target: main.shown ? null : main.Window.window
        function onFrameSwapped() { main.shown = true }
    }

    ErrorsBox {
        id: errorsBox
        objectName: "errorsBox"
        z: 2
        anchors { left: parent.left; right: parent.right; top: header.bottom }
        maximumHeight: main.height / 4
        language: app ? app.shownLanguage : ""
    }

    Header {
        id: header
        objectName: "header"
        z: 3
        anchors { left: parent.left; right: parent.right; top: parent.top }
        backButtonEnable: false
        sortButtonEnable: false
        menuButtonEnable: false
        powerButtonEnable: false
        closeButtonEnable: false
        caseBattaryLevel: 100
        caseBattaryVisible: false
        caseBattaryCharge: false
        laptopBattaryLevel: 100
        laptopBattaryVisible: true
        laptopBattaryCharge: false
        pressuresVisible: false
        shadowActive: main.shown

        onBackClicked: if (!app.isLock()) app.back()
        onMenuClicked: if (!app.isLock()) app.menu()
        onPowerClicked: app.poweroffLaptop()
        onHideClicked: app.hideWindow()
        onCloseClicked: Qt.quit()
    }

    Progress {
        id: progress
        objectName: "progress"
        z: 4
        anchors.centerIn: parent
        visible: false
    }

    Loader {
        id: dialogLoader
        objectName: "dialogLoader"
        z: 5
        anchors.fill: parent
        active: false
        sourceComponent: Dialog {
            objectName: "dialog"
            lock: main.questionLock
            questionText: question.text
            confirmText: question.confirmText
            cancelText: question.cancelText
            onClicked: question.setAnswer(confirm)
        }
    }
}
