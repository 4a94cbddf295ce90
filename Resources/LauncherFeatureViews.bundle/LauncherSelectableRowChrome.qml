import QtQuick
import Kestrovane.Toolkit
import Kestrovane.Launcher

// The rounded highlight behind a selectable row; place it under the row's content.
Rectangle {
    id: chrome

    property bool isSelected: false
    property bool isHovered: false
    // Off while a recycled row takes on its new row's state, so it shows that state at once.
    property bool animates: true
    readonly property real highlightOpacity: LauncherResultListStyle.rowHighlightOpacity(isSelected, isHovered)

    // Shows the highlight of the current state at once, stopping any fade under way.
    function showHighlight() {
        fade.stop()
        opacity = highlightOpacity
    }

    radius: 13
    color: LauncherPalette.primary

    onHighlightOpacityChanged: animates ? fade.restart() : showHighlight()
    onAnimatesChanged: if (!animates) showHighlight()
    Component.onCompleted: showHighlight()

    NumberAnimation {
        id: fade
        target: chrome
        property: "opacity"
        to: chrome.highlightOpacity
        duration: 120
        easing.type: Easing.InOutQuad
    }
}
