import QtQuick 2.14
import QtQuick.Controls 1.2
import QtQuick.Controls.Styles 1.2

// A button style whose label is the button's text as a large icon glyph.
ButtonStyle {
    SystemPalette { id: palette }
    // The default font as shown, whose size the glyph takes one and a half times.
    Text { id: standard }

    label: IconGlyph {
        unicode: control.text
        height: control.height
        font.pixelSize: Math.round(standard.fontInfo.pixelSize * 1.5)
        fontSizeMode: Text.FixedSize
        color: control.enabled ? palette.buttonText : "grey"
    }
}
