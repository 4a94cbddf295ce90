import QtQuick
import Kestrovane.Launcher

// A tooltip that starts at its item's leading edge, for an item at the panel's edge
// where a centred tip would stick out.
PanelToolTipPopup {
    x: 0
}
