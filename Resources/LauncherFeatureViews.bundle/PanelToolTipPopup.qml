import QtQuick
import QtQuick.Controls
import Kestrovane.Launcher

// The standard tooltip a PanelToolTip shows.
ToolTip {
    id: popup

    required property PanelToolTip request

    text: request.text
    delay: request.delay
    // Bound once the delay is in place, so even the first appearance waits for it.
    Component.onCompleted: visible = Qt.binding(() => popup.request.shown)
}
