import QtQuick 2.14
import QtQuick.Controls 1.2
import QtQuick.Controls.Styles 1.2

// A button style whose label is the button's text as a large icon glyph.
ButtonStyle {
    SystemPalette { id: palette }

    label: IconGlyph {
        unicode: control.text
        height: control.height
        font.pointSize: Qt.application.font.pointSize * 1.5
        fontSizeMode: Text.FixedSize
        color: control.enabled ? palette.buttonText : "grey"
    }
}
