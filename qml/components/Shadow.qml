import QtQuick 2.14
import QtGraphicalEffects 1.0

// A drop shadow or glow, in a file of its own: the components that show one load it through a
// Loader when it is first needed, so the window's first frame does not wait for the graphical
// effects module.
DropShadow {
}
