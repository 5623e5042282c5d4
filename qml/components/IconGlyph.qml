import QtQuick 2.14

// A square glyph of the file dialog's icon font; `unicode` is the glyph's code point.
Text {
    id: root

    property string unicode: ""

    // The loaded font is shared: every glyph loads it from the same address.
    FontLoader {
        id: icons
        source: "qrc:/fonts/icons.ttf"
    }

    width: height
    text: unicode
    font.family: icons.name
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    fontSizeMode: Text.Fit
    font.pixelSize: 64
    minimumPixelSize: 8
}
