import QtQuick
import Kestrovane.Toolkit

// A colour answer: its name or notation over its hex value, with a swatch of the colour.
CompactResultCard {
    // colorResultCardProperties of the command.
    property var card: ({})

    caption: card.caption ?? ''
    value: card.value ?? ''
    trailingIsSwatch: true
    swatchColor: card.swatchColor ?? "black"
    actionTitle: card.actionTitle ?? ''
    leadingSystemImage: card.leadingSystemImage ?? ''
}
