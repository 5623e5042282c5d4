import QtQuick 2.15
import "./.."

// A round chart button at the right edge of its chart frame.
CircleButton {
    anchors { right: parent.right; rightMargin: Style.diagnostic.diagramButtonRightMargin }
    width: Style.diagnostic.diagramButtonsSize
    height: Style.diagnostic.diagramButtonsSize
    textHeight: Style.diagnostic.diagramButtonsFontHeight
}
