import QtQuick 2.15
import "./.."

// A caption button of the exchange pages: white text on the accent colour.
RectangleButton {
    width: 300
    height: 64
    releaseColor: Style.general.hiContrastColor
    downColor: Style.general.mediumContrastColor
    textColor: Style.general.superContrastColor
}
