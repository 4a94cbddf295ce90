import QtQuick
import Kestrovane.Toolkit

// A command's leading icon in its 28-point frame. `icon` (CommandIconProperties) says
// which leaf view draws it and with what; `image` is the command's loaded image (the
// icon images' source of the command), and `remoteImage` the fetched one of a remote icon.
Item {
    id: root

    property var icon: ({})
    property url image
    property url remoteImage: icon.source ?? ""

    implicitWidth: 28
    implicitHeight: 28

    Loader {
        anchors.centerIn: parent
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
