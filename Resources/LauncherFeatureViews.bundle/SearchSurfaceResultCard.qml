import QtQuick
import Kestrovane.Launcher

// The inline answer in full under the query: the answer card of the command's kind
// ("kind" of the header's "resultCard"), or nothing without an answer.
Item {
    id: root

    // The header's "resultCard": "kind", "commandID" and "card".
    property var result: ({})
    property bool isSelected: false

    signal open()

    Loader {
        anchors.fill: parent
        sourceComponent: ({
                              "weather": weather,
                              "translation": translation,
                              "color": colour,
                              "calculator": calculator
                          })[root.result.kind ?? ""] ?? null
    }

    Component {
        id: weather
        WeatherResultCard {
            card: root.result.card ?? ({}) // qmllint disable
            isSelected: root.isSelected // qmllint disable
            showsActionChip: false
            TapHandler {
                onTapped: root.open() // qmllint disable
            }
        }
    }
    Component {
        id: translation
        TranslationCompactResultCard {
            card: root.result.card ?? ({}) // qmllint disable
            isSelected: root.isSelected // qmllint disable
            onOpen: root.open() // qmllint disable
        }
    }
    Component {
        id: colour
        ColorResultCard {
            card: root.result.card ?? ({}) // qmllint disable
            isSelected: root.isSelected // qmllint disable
            onOpen: root.open() // qmllint disable
        }
    }
    Component {
        id: calculator
        CalculatorResultCard {
            card: root.result.card ?? ({}) // qmllint disable
            isSelected: root.isSelected // qmllint disable
            onOpen: root.open() // qmllint disable
        }
    }
}
