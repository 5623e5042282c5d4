import QtQuick 2.14
import QtQuick.Controls 2.14
import QtQuick.VirtualKeyboard 2.2
import QtQuick.VirtualKeyboard.Styles 2.2
import QtQuick.VirtualKeyboard.Settings 2.2

// The on-screen keyboard: Russian first, the interface's languages and English on its globe key,
// on a translucent black background whose opacity the slider at its right edge sets.
InputPanel {
    id: inputPanel
    objectName: "inputPanel"

    // The panel may complete before its keyboard has loaded a style: the background is set on
    // whichever style the keyboard ends up with.
    readonly property var keyboardStyle: keyboard.style
    onKeyboardStyleChanged: applyStyle()
    function applyStyle() {
        if (!keyboardStyle)
            return
        keyboardStyle.selectionListBackground = null
        keyboardStyle.keyboardBackground = keyboardBackground
    }

    // Qt's keyboard moves itself to the window's root item while a popup (the sort menu, a list's
    // drop-down) holds the focus, and stays there: at the top of the window, over the header, its
    // keys dead. No popup of ours takes typing, so the keyboard goes back where the window keeps it.
    property Item home: null
    onParentChanged: {
        if (home && parent !== home)
            Qt.callLater(returnHome)
    }
    function returnHome() {
        if (home && parent !== home)
            parent = home
    }

    // Called by the window once the whole panel is built: set earlier, the locale can be
    // overridden by the keyboard's own start.
    function start() {
        home = parent
        offerLocales()
        VirtualKeyboardSettings.locale = "ru_RU"
        applyStyle()
        followLatinField()
    }

    // The Russian layout's own Latin letters are laid out QWERTZ: a field that takes Latin only
    // (logins, passwords, addresses) types on the English layout instead, and the next other
    // field gets back the layout the technician had before.
    readonly property bool latinField: (InputContext.inputMethodHints
                                       & (Qt.ImhLatinOnly | Qt.ImhEmailCharactersOnly | Qt.ImhUrlCharactersOnly)) !== 0
    readonly property string latinLocale: "en_US"
    property string localeBeforeLatin: ""
    onLatinFieldChanged: followLatinField()
    function followLatinField() {
        if (!home)
            return
        if (latinField && keyboard.locale !== latinLocale) {
            localeBeforeLatin = keyboard.locale || "ru_RU"
            VirtualKeyboardSettings.locale = latinLocale
        } else if (!latinField && localeBeforeLatin) {
            VirtualKeyboardSettings.locale = localeBeforeLatin
            localeBeforeLatin = ""
        }
    }

    // The globe key offers the layouts of the interface's languages and English, of those the
    // keyboard has (it has none of its own for Belarusian: the Russian one serves).
    // (The keyboard lists its layouts only once it has started.)
    readonly property var interfaceLocales: ["ru_RU", "uk_UA", "be_BY", "en_US"]
    property var offeredLocales: []
    function offerLocales() {
        const offered = interfaceLocales.filter(function(locale) {
            return VirtualKeyboardSettings.availableLocales.indexOf(locale) >= 0
        })
        if (offered.join() === offeredLocales.join())
            return
        offeredLocales = offered
        VirtualKeyboardSettings.activeLocales = offered
    }
    Connections {
        target: VirtualKeyboardSettings
        function onAvailableLocalesChanged() { inputPanel.offerLocales() }
    }
    readonly property string keyboardLocale: VirtualKeyboardSettings.locale

    Component {
        id: keyboardBackground
        Rectangle {
            color: "black"
            opacity: 0.7
        }
    }

    Slider {
        id: opacitySlider
        anchors { right: parent.right; top: parent.top; bottom: parent.bottom; topMargin: 16; bottomMargin: 16 }
        orientation: Qt.Vertical
        focusPolicy: Qt.NoFocus
        from: 0.1
        to: 1
        value: 1
    }
    opacity: opacitySlider.value
}
