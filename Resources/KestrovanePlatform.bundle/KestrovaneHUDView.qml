import QtQuick
import Kestrovane.Platform
import Kestrovane.Toolkit

// One heads-up message as a capsule of the launcher's dark glass: an optional command
// icon, a title over a subtitle of up to two lines (or the title alone, on up to two), and an optional
// spinner or symbol.
// The window is the capsule plus an 8-point outset, shaped to the glass; the capsule
// item is what the shell fades and scales.
Item {
    id: root

    required property KestrovaneHUDViewModel hud

    width: hud.capsuleWidth + 16
    height: 68

    Accessible.role: Accessible.AlertMessage
    Accessible.name: hud.announcement

    Item {
        id: capsule
        objectName: "capsule"
        x: 8
        y: 8
        width: root.hud.capsuleWidth
        height: 52

        LauncherMenuGlassChrome {
            anchors.fill: parent
            anchors.margins: -chromeMargin
            shape: GlassChromeItem.Capsule
        }

        Row {
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: 16
            spacing: 10

            // The command's own icon: its symbol, or its image once loaded.
            Item {
                visible: root.hud.hasIcon
                width: 32
                height: 32
                anchors.verticalCenter: parent.verticalCenter

                CommandIconView {
                    objectName: "icon"
                    anchors.centerIn: parent
                    icon: root.hud.icon
                    image: root.hud.iconSource
                }
            }

            Column {
                spacing: 1
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(0, root.hud.capsuleWidth - (root.hud.hasIcon ? 68 : 26)
                                - (root.hud.accessory === KestrovaneHUDViewModel.NoAccessory ? 0 : 42))

                // Alone, a title that says everything ("Copied" and the value) runs on to a
                // second line rather than losing its end.
                Text {
                    objectName: "title"
                    width: parent.width
                    text: root.hud.title
                    font: root.hud.titleFont
                    color: LauncherPalette.primary
                    wrapMode: root.hud.subtitle.length > 0 ? Text.NoWrap : Text.WrapAtWordBoundaryOrAnywhere
                    elide: Text.ElideRight
                    maximumLineCount: root.hud.subtitle.length > 0 ? 1 : 2
                    textFormat: Text.PlainText
                }
                // Two lines, so the cause of a failure (a program's path) stays in view;
                // none at all under a title that says everything, which then stands centred.
                Text {
                    objectName: "subtitle"
                    visible: text.length > 0
                    width: parent.width
                    text: root.hud.subtitle
                    font: root.hud.subtitleFont
                    color: LauncherPalette.secondary
                    wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                    elide: Text.ElideRight
                    maximumLineCount: 2
                    textFormat: Text.PlainText
                }
            }

            Item {
                visible: root.hud.accessory !== KestrovaneHUDViewModel.NoAccessory
                width: 32
                height: 32
                anchors.verticalCenter: parent.verticalCenter

                LauncherCircularProgressIndicator {
                    anchors.centerIn: parent
                    size: 20
                    visible: root.hud.accessory === KestrovaneHUDViewModel.Progress
                }
                Symbol {
                    objectName: "symbol"
                    anchors.centerIn: parent
                    pixelSize: 18
                    visible: root.hud.accessory === KestrovaneHUDViewModel.Symbol
                    name: root.hud.symbolName
                    color: root.hud.symbolColor
                }
            }
        }
    }
}
