import QtQuick
import Kestrovane.Toolkit

// One kind of command icon ("kind" of `icon`, a CommandIconProperties map) drawn by its
// leaf view, with the command's loaded image (`image`) where the kind draws one.
Loader {
    id: root

    property var icon: ({})
    property url image
    property url remoteImage
    // Whether the leaf has drawn `image`: only the kinds that draw the command's image do.
    readonly property bool hasImage: (root.item as CommandIconImageLeaf)?.hasImage ?? false

    sourceComponent: {
        switch (root.icon.kind) {
        case "progress": return progress
        case "colorSwatch": return colorSwatch
        case "calendar": return calendar
        case "remote": return remote
        case "templateImage":
        case "clippedImage": return plainImage
        case "app": return app
        case "assetGlass": return assetGlass
        case "standaloneSymbol": return standaloneSymbol
        default: return symbolGlass
        }
    }

    // Qt 6.4's Loader cannot create bound components, so these reach `root` unqualified.
    // qmllint disable unqualified
    Component {
        id: progress
        LauncherCircularProgressIndicator { size: 16 }
    }
    Component {
        id: colorSwatch
        ColorSwatchCommandIcon { icon: root.icon }
    }
    Component {
        id: calendar
        CalendarCommandIcon { icon: root.icon }
    }
    Component {
        id: remote
        RemoteCommandIcon {
            icon: root.icon
            image: root.image
            remoteImage: root.remoteImage
        }
    }
    Component {
        id: plainImage
        CommandIconImage {
            icon: root.icon
            image: root.image
        }
    }
    Component {
        id: app
        AppCommandIcon {
            icon: root.icon
            image: root.image
        }
    }
    Component {
        id: assetGlass
        AssetGlassIcon {
            icon: root.icon
            image: root.image
        }
    }
    Component {
        id: standaloneSymbol
        StandaloneCommandSymbol { icon: root.icon }
    }
    Component {
        id: symbolGlass
        SymbolGlassIcon { icon: root.icon }
    }
    // qmllint enable unqualified
}
