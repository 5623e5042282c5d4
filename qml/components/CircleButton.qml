import QtQuick 2.14

// The rectangle button drawn as a circle.
RectangleButton {
    radius: width / 2
}
