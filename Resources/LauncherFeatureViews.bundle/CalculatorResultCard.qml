import QtQuick
import Kestrovane.Toolkit
import Kestrovane.Launcher

// A calculation, date or time answer, with the copy symbol at its trailing edge.
CompactResultCard {
    property compactResultCardValue card

    caption: card.caption
    value: card.value
    trailingSystemImage: "doc.on.doc"
    actionTitle: card.actionTitle
    leadingSystemImage: card.leadingSystemImage
}
