pragma Singleton
import QtQuick 2.14

// Colours, sizes (pixels) and font sizes (points) shared by the whole interface.
QtObject {
    id: style

    readonly property QtObject window: QtObject {
        readonly property color topBackgraound: "#000e0e"
        readonly property color bottomBackgraound: "#00323b"
    }
    readonly property QtObject header: QtObject {
        readonly property color background: "#00252c"
        readonly property color shadowColor: "#8000525C"
        readonly property int height: 100
        readonly property int backButtonWidth: 100
        readonly property int menuButtonWidth: 120
        readonly property color buttonColor: "#00deec"
    }
    readonly property QtObject dialog: QtObject {
        readonly property int windowBorderWidth: 1
        readonly property int windowRadius: 15
        readonly property color windowColor: "black"
        readonly property color windowBorderColor: style.general.hiContrastColor
        readonly property int buttonHeight: 75
        readonly property int buttonFontHeight: 22
        readonly property int buttonRadius: 10
        readonly property color buttonReleaseColor: style.general.hiContrastColor
        readonly property color buttonDownColor: style.general.mediumContrastColor
        readonly property color buttonFontColor: style.general.superContrastColor
        readonly property int questionFontHeight: 24
        readonly property color questionFontColor: style.general.superContrastColor
    }
    readonly property QtObject general: QtObject {
        readonly property color superContrastColor: "white"
        readonly property color hiContrastColor: "#00deec"
        readonly property color mediumContrastColor: "#00bbbb"
        readonly property color loContrastColor: "#999999"
        readonly property color badContrastColor: "#ff4040"
    }
    readonly property QtObject textField: QtObject {
        readonly property int borderWidth: 2
    }
    readonly property QtObject initialization: QtObject {
        readonly property int textFontHeight: 12
    }
    readonly property QtObject authorization: QtObject {
        readonly property int userWidth: 300
        readonly property int userHeight: 300
        readonly property int textFiledWidth: 300
        readonly property int textFiledHeight: 60
        readonly property int textFontHeight: 32
        readonly property int labelFontHeight: 14
        readonly property int buttonWidth: 220
        readonly property int buttonHeight: 220
        readonly property int buttonFontHeight: 32
    }
    readonly property QtObject deviceInfo: QtObject {
        readonly property int sectionFontSize: 24
        readonly property int parameterFontSize: 18
        readonly property int valueFontSize: 20
        readonly property int sectionMargin: 30
        readonly property int parameterMargin: 60
    }
    readonly property QtObject itemParamerter: QtObject {
        readonly property int verticalMargin: 16
        readonly property int horizontalMargin: 24
        readonly property color activeColor: "#1000deec"
        readonly property color background: "black"
        readonly property int borderWidth: 1
        readonly property int borderRadius: 7
        readonly property color borderColor: style.general.hiContrastColor
        readonly property int bigFontSize: 30
        readonly property int bigFontSizeMin: 16
        readonly property int mediumFontSize: 18
        readonly property int smallFontSize: 14
    }
    readonly property QtObject objectList: QtObject {
        readonly property int itemHeight: 170
    }
    readonly property QtObject lineList: QtObject {
        readonly property int itemHeight: 140
    }
    readonly property QtObject testList: QtObject {
        readonly property int itemHeight: 140
        readonly property int buttonWidth: 220
        readonly property int buttonHeight: 220
        readonly property int buttonIconWidth: 120
        readonly property int buttonIconHeight: 120
        readonly property int buttonRightMargin: 80
        readonly property int buttonBottomMargin: 80
        readonly property int subItemWidth: 140
        readonly property int imageHeight: 65
    }
    readonly property QtObject sampleList: QtObject {
        readonly property int itemHeight: 140
        readonly property int imageHeight: 65
        readonly property int imageMargins: 20
    }
    readonly property QtObject diagnostic: QtObject {
        readonly property int buttonWidth: 170
        readonly property int buttonHeight: 170
        readonly property int buttonIconWidth: 100
        readonly property int buttonIconHeight: 100
        readonly property int buttonMargins: 50
        readonly property int noticeMargins: 20
        readonly property int noticeFontHeight: 22
        readonly property int descriptionFontHeight: 22
        readonly property int valueFontHeight: 42
        readonly property int valueRightMargin: 30
        readonly property int valueTopMargin: 20
        readonly property int descriptionTopMargin: 120
        readonly property int diagramTopMargin: 120
        readonly property int diagramRightMargin: 350
        readonly property int diagramLeftMargin: 50
        readonly property int diagramBottomMargin: 50
        readonly property int diagramRadius: 5
        readonly property int diagramButtonsSize: 52
        readonly property int diagramButtonRightMargin: 32
        readonly property int diagramButtonZoominTopMargin: 32
        readonly property int diagramButtonZoomoutTopMargin: 104
        readonly property int diagramButtonTargetTopMargin: 176
        readonly property int diagramButtonsFontHeight: 28
    }
    readonly property QtObject dataViewer: QtObject {
        readonly property int diagramMargins: 50
        readonly property int diagramRadius: 5
        readonly property int buttonsSize: 52
        readonly property int buttonRightMargin: 32
        readonly property int zoominTopMargin: 32
        readonly property int zoomoutTopMargin: 104
        readonly property int targetTopMargin: 176
        readonly property int buttonFontHeight: 28
    }
    readonly property QtObject menu: QtObject {
        readonly property int itemHeight: 120
        readonly property int imageHeight: 48
        readonly property int imageLeftMargin: 20
    }
    readonly property QtObject popupMenu: QtObject {
        readonly property color topBackgraound: "#000e0e"
        readonly property color bottomBackgraound: "#00323b"
        readonly property color textColor: "#ffffff"
        readonly property color textHighlightedColor: "#00deec"
        readonly property color highlightedColor: "#000000"
        readonly property real fontSize: 22
        readonly property real itemHeight: 80
    }
    readonly property QtObject settings: QtObject {
        readonly property int buttonWidth: 220
        readonly property int buttonHeight: 220
        readonly property int buttonIconWidth: 100
        readonly property int buttonIconHeight: 100
        readonly property int buttonMargins: 50
        readonly property int boxHorizontalMargins: 50
        readonly property int boxVerticalMargins: 0
        readonly property int boxHeight: 140
        readonly property int labelFontHeight: 18
        readonly property int textFiledWidth: 400
        readonly property int textFiledHeight: 40
        readonly property int textFontHeight: 20
        readonly property int labelTopMargin: 20
        readonly property int labelRightMargin: 10
        readonly property int valueTopMargin: 5
        readonly property int valueLeftMargin: 500
    }
    readonly property QtObject download: QtObject {
        readonly property int buttonWidth: 220
        readonly property int buttonHeight: 220
        readonly property int buttonIconWidth: 120
        readonly property int buttonIconHeight: 120
        readonly property int buttonMargins: 50
        readonly property int textSize: 12
    }
    readonly property QtObject upload: QtObject {
        readonly property int buttonWidth: 220
        readonly property int buttonHeight: 220
        readonly property int buttonIconWidth: 120
        readonly property int buttonIconHeight: 120
        readonly property int buttonMargins: 50
        readonly property int textSize: 12
    }

    // The text itself when it has at most `max` characters, else its first max - 3 and "...".
    function cutLine(line, max) {
        if (line.length <= max)
            return line
        return line.substring(0, max - 3) + "..."
    }
}
