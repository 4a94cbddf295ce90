import QtQuick
import Kestrovane.Toolkit
import Kestrovane.Launcher

// A translation in the search header: "hola → Spanish" over the translated text, with
// the copy symbol at the trailing edge.
CompactResultCard {
    property compactResultCardValue card

    caption: card.caption
    value: card.value
    leadingSystemImage: "translate"
    trailingSystemImage: "doc.on.doc"
    actionTitle: card.actionTitle
}
