import QtQuick
import Kestrovane.Toolkit

// The frosted fade behind the footer, in two layers that draw alike on every
// scene-graph backend: the material, invisible at the top and whole from above the
// footer's line of text down, so no row scrolled under the footer shows through it
// (without a blur, a thinner material would let the rows' texts through); over it, a
// veil of the window's own colour.
Item {
    id: root

    // The surface's corner radius, which the backdrop's bottom corners follow.
    property real radius: 0

    function tinted(colour, opacity) {
        return Qt.rgba(colour.r, colour.g, colour.b, colour.a * opacity)
    }

    Rectangle {
        objectName: "footerMaterial"
        anchors.fill: parent
        radius: root.radius
        gradient: Gradient {
            GradientStop { position: 0; color: root.tinted(LauncherVisualTokens.footerMaterial, 0) }
            GradientStop { position: 0.12; color: root.tinted(LauncherVisualTokens.footerMaterial, 0.45) }
            GradientStop { position: 0.28; color: LauncherVisualTokens.footerMaterial }
            GradientStop { position: 1; color: LauncherVisualTokens.footerMaterial }
        }
    }

    Rectangle {
        objectName: "footerWindowVeil"
        anchors.fill: parent
        radius: root.radius
        gradient: Gradient {
            GradientStop { position: 0; color: root.tinted(LauncherVisualTokens.windowBackground, 0) }
            GradientStop { position: 0.46; color: root.tinted(LauncherVisualTokens.windowBackground, 0.08) }
            GradientStop { position: 1; color: root.tinted(LauncherVisualTokens.windowBackground, 0.28) }
        }
    }
}
