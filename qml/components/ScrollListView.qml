import QtQuick 2.14
import QtQuick.Controls 2.14

// A list with a wide, faint scroll bar for touch scrolling.
ListView {
    ScrollBar.vertical: ScrollBar {
        width: 25
        contentItem: Rectangle {
            implicitWidth: 25
            radius: width / 2
            color: "white"
            opacity: 0.1
        }
    }
}
