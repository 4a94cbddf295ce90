import QtQuick
import Kestrovane.Toolkit

// The launcher's glass treatment in a capsule behind a footer pill: a faint fill,
// the rim and inner border, and a soft shadow below.
LauncherGlassSurface {
    shape: LauncherGlassSurface.Capsule
    shadowColor: Qt.rgba(0, 0, 0, 0.11)
    shadowRadius: 8
    shadowY: 3
}
