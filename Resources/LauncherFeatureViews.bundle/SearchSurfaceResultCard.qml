import QtQuick
import Kestrovane.Launcher

// The inline answer in full under the query: the answer card of the command's kind
// (the result's `kind`), or nothing without an answer.
Item {
    id: root

    property searchSurfaceResultCardValue result
    property bool isSelected: false

    signal open()

    // Each card is named after its kind ("weather" is SearchSurfaceWeatherCard.qml) and
    // loaded when the field first shows one of that kind.
    LauncherDocumentLoader {
        anchors.fill: parent
        file: root.result.kind.length > 0
              ? "SearchSurface" + root.result.kind.charAt(0).toUpperCase() + root.result.kind.slice(1) + "Card.qml"
              : ""
        initialProperties: ({
                                "host": root
                            })
    }
}
