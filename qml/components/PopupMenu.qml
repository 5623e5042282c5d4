import QtQuick 2.9
import QtQuick.Controls 2.14
import "./.."

// A drop-down menu on the window's gradient.
Menu {
    id: menu
    background: Rectangle {
        implicitWidth: menu.width
        radius: 5
        gradient: Gradient {
            GradientStop { position: 0.0; color: Style.popupMenu.topBackgraound }
            GradientStop { position: 1.0; color: Style.popupMenu.bottomBackgraound }
        }
    }
}
