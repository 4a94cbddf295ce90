import QtQuick
import Kestrovane.Toolkit

// The now-playing card's place in the media slot until its view is built: the bare glass.
LauncherGlassSurface {
    cornerRadius: 22
    usesSupportingBackground: true
    shadowColor: LauncherVisualTokens.surfaceShadow
    shadowRadius: 16
    shadowY: 8
}
