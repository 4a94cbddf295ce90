import QtQuick
import Kestrovane.Toolkit
import Kestrovane.Launcher

// A colour answer: its name or notation over its hex value, with a swatch of the colour.
CompactResultCard {
    property compactResultCardValue card

    caption: card.caption
    value: card.value
    trailingIsSwatch: true
    swatchColor: card.swatchColor
    actionTitle: card.actionTitle
    leadingSystemImage: card.leadingSystemImage
}
