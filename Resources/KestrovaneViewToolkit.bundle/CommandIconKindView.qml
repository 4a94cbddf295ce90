import QtQuick
import Kestrovane.Toolkit

// One kind of command icon (`icon.kind`) drawn by its leaf view, with the command's loaded image (`image`) where the kind draws one. Each
// leaf is loaded by name when an icon of its kind first shows, so the kinds nobody sees
// are never compiled, and an icon carries no component for every other kind.
Loader {
    id: root

    property commandIconKindValue icon
    property url image
    // Whether the leaf has drawn `image`: only the kinds that draw the command's image do.
    readonly property bool hasImage: (root.item as CommandIconImageLeaf)?.hasImage ?? false

    readonly property string leafFile: {
        switch (root.icon.kind) {
        case "progress": return "LauncherCircularProgressIndicator.qml"
        case "colorSwatch": return "ColorSwatchCommandIcon.qml"
        case "calendar": return "CalendarCommandIcon.qml"
        case "remote": return "RemoteCommandIcon.qml"
        case "templateImage":
        case "clippedImage": return "CommandIconImage.qml"
        case "app": return "AppCommandIcon.qml"
        case "assetGlass": return "AssetGlassIcon.qml"
        case "standaloneSymbol": return "StandaloneCommandSymbol.qml"
        default: return "SymbolGlassIcon.qml"
        }
    }

    // Makes the leaf with its properties bound to this view's: the icon for every kind
    // but the spinner, the image for those that draw it.
    function loadLeaf() {
        switch (root.leafFile) {
        case "LauncherCircularProgressIndicator.qml":
            setSource(root.leafFile, { "size": 16 })
            return
        case "ColorSwatchCommandIcon.qml":
        case "CalendarCommandIcon.qml":
        case "StandaloneCommandSymbol.qml":
        case "SymbolGlassIcon.qml":
            setSource(root.leafFile, { "icon": Qt.binding(() => root.icon) })
            return
        default:
            setSource(root.leafFile, {
                          "icon": Qt.binding(() => root.icon),
                          "image": Qt.binding(() => root.image)
                      })
        }
    }

    // Made once every binding holds its first value, then again for each new kind.
    Component.onCompleted: {
        loadLeaf()
        leafFileChanged.connect(loadLeaf)
    }
}
