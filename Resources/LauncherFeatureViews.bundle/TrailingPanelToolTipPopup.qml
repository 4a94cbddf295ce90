import QtQuick
import Kestrovane.Launcher

// A tooltip that ends at its item's trailing edge, for an item at the panel's right
// edge where a centred tip would stick out of the window.
PanelToolTipPopup {
    x: parent.width - width
}
