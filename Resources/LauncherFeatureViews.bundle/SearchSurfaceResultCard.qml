import QtQuick
import Kestrovane.Launcher

// The inline answer in full under the query: the answer card of the command's kind
// (the result's `kind`), or nothing without an answer.
Item {
    id: root

    property searchSurfaceResultCardValue result
    property bool isSelected: false

    signal open()

    // Each kind of card is loaded by name when the field first shows one.
    LauncherDocumentLoader {
        anchors.fill: parent
        file: ({
                   "weather": "SearchSurfaceWeatherCard.qml",
                   "translation": "SearchSurfaceTranslationCard.qml",
                   "color": "SearchSurfaceColorCard.qml",
                   "calculator": "SearchSurfaceCalculatorCard.qml"
               })[root.result.kind] ?? ""
        initialProperties: ({
                                "host": root
                            })
    }
}
