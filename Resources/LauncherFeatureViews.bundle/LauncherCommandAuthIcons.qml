import QtQuick
import Kestrovane.Toolkit
import Kestrovane.Launcher

// The account panel's pair of round icons: the provider's in front and the
// application's, which springs out from behind it once revealed (and back when hidden).
Item {
    id: root

    // The provider's icon image (image://…); empty shows the key symbol.
    property url iconSource
    property bool didRevealKestrovane: false

    readonly property authIconPairPlacementValue hidden: LauncherCommandAuthStyle.iconPairPlacement(false)
    readonly property authIconPairPlacementValue revealed: LauncherCommandAuthStyle.iconPairPlacement(true)

    function placed(key) {
        return hidden[key] + (revealed[key] - hidden[key]) * reveal.value
    }

    implicitWidth: 132
    implicitHeight: 76

    LauncherSpring {
        id: reveal
        target: root.didRevealKestrovane ? 1 : 0
        response: 0.44
        dampingFraction: 0.86
    }

    KestrovaneAuthIcon {
        anchors.centerIn: parent
        anchors.horizontalCenterOffset: root.placed("applicationOffset")
        size: 54
        scale: root.placed("applicationScale")
        opacity: root.placed("applicationOpacity")
        z: 1
    }

    AuthDocumentIcon {
        anchors.centerIn: parent
        anchors.horizontalCenterOffset: root.placed("providerOffset")
        source: root.iconSource
        size: 72
        scale: root.placed("providerScale")
        z: 2
        systemImage: "person.badge.key.fill"
    }
}
