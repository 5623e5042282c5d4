import QtQuick 2.14

// The busy spinner: a picture turning once every three seconds while shown.
Image {
    width: 182
    height: 182
    // Read when first shown, not with the window.
    source: visible ? "qrc:/images/progress.png" : ""
    fillMode: Image.PreserveAspectFit

    RotationAnimation on rotation {
        from: 0
        to: 360
        duration: 3000
        loops: Animation.Infinite
        running: visible
    }
}
