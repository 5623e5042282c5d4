import QtQuick 2.14

// A square glyph of the file dialog's icon set, drawn as a symbol of the default font.
Text {
    id: root

    property string unicode: ""

    // The dialog's glyph codes and the symbols that stand for them.
    readonly property var symbols: ({
        "\ue810": "\u2191",
        "\ue83e": "\u2605",
        "\ue804": "\u25a4",
        "\ue802": "\u25a1"
    })

    width: height
    text: symbols[unicode] !== undefined ? symbols[unicode] : unicode
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    fontSizeMode: Text.Fit
    font.pixelSize: 64
    minimumPixelSize: 8
}
