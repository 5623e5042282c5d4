import QtQuick 2.14
import QtQuick.Controls 2.14
import "./.."

// A read-only scrolling log of status lines whose last line may be a text progress bar.
Flickable {
    id: root

    property alias text: area.text

    // Appends a line below the others; a progress bar (the last line, ending in "%") gives way to
    // it and comes back below it with the next progress value.
    function addLine(line_text) {
        let current = area.text
        if (current.endsWith("%")) {
            const lastBreak = current.lastIndexOf("\n")
            current = lastBreak >= 0 ? current.substring(0, lastBreak) : ""
        }
        area.text = current + "\n" + line_text
        scrollToEnd()
    }

    function setProgress(value) {
        const full = value * 50 / 100
        let bar = ""
        for (let i = 0; i < 50; ++i)
            bar += i < full ? "\u2588" : "\u2591"
        addLine(bar + " " + Math.floor(value) + "%")
    }

    function scrollToEnd() {
        contentY = Math.max(0, contentHeight - height)
    }

    flickableDirection: Flickable.VerticalFlick
    clip: true
    contentWidth: width
    contentHeight: area.implicitHeight

    ScrollBar.vertical: ScrollBar {}

    TextArea.flickable: TextArea {
        id: area
        readOnly: true
        wrapMode: TextArea.Wrap
        color: Style.general.hiContrastColor
        font.pointSize: Style.download.textSize
        background: null
    }
}
