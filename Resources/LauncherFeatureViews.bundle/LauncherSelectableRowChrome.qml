import QtQuick
import Kestrovane.Toolkit
import Kestrovane.Launcher

// The rounded highlight behind a selectable row; place it under the row's content.
Rectangle {
    property bool isSelected: false
    property bool isHovered: false

    radius: 13
    color: LauncherPalette.primary
    opacity: LauncherResultListStyle.rowHighlightOpacity(isSelected, isHovered)

    Behavior on opacity {
        NumberAnimation { duration: 120; easing.type: Easing.InOutQuad }
    }
}
