import QtQuick
import Kestrovane.Launcher

// Hosts the context suggestion card in the scene's 64-high context slot and follows
// the pointer over it for the card's hover wash.
Item {
    id: root

    property contextSuggestionCardValue card
    property bool isSelected: false

    signal open()

    implicitWidth: 480
    implicitHeight: 64

    HoverHandler {
        id: hover
    }

    ContextSuggestionCard {
        anchors.fill: parent
        card: root.card
        isSelected: root.isSelected
        isHovered: hover.hovered
        onOpen: root.open()
    }
}
