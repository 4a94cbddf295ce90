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

    // Fades from wherever the highlight is to the current state's. The fade's end is set
    // here rather than bound: when this runs, a binding to `highlightOpacity` may still
    // hold the previous state's value, and the highlight would end one change behind.
    function fadeToHighlight() {
        fade.to = highlightOpacity
        fade.restart()
    }

    radius: 13
    color: LauncherPalette.primary

    onHighlightOpacityChanged: animates ? fadeToHighlight() : showHighlight()
    onAnimatesChanged: if (!animates) showHighlight()
    Component.onCompleted: showHighlight()

    NumberAnimation {
        id: fade
        target: chrome
        property: "opacity"
        duration: 120
        easing.type: Easing.InOutQuad
    }
}
