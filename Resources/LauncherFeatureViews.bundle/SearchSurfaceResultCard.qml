import QtQuick
import Kestrovane.Launcher

// The inline answer in full under the query: the answer card of the command's kind
// (the result's `kind`), or nothing without an answer.
Item {
    id: root

    property searchSurfaceResultCardValue result
    property bool isSelected: false

    signal open()

    Loader {
        anchors.fill: parent
        sourceComponent: ({
                              "weather": weather,
                              "translation": translation,
                              "color": colour,
                              "calculator": calculator
                          })[root.result.kind] ?? null
    }

    // Qt 6.4's Loader cannot create bound components, so these reach `root` unqualified.
    // qmllint disable unqualified
    Component {
        id: weather
        WeatherResultCard {
            card: root.result.weatherCard
            isSelected: root.isSelected
            showsActionChip: false
            TapHandler {
                onTapped: root.open()
            }
        }
    }
    Component {
        id: translation
        TranslationCompactResultCard {
            card: root.result.compactCard
            isSelected: root.isSelected
            onOpen: root.open()
        }
    }
    Component {
        id: colour
        ColorResultCard {
            card: root.result.compactCard
            isSelected: root.isSelected
            onOpen: root.open()
        }
    }
    Component {
        id: calculator
        CalculatorResultCard {
            card: root.result.compactCard
            isSelected: root.isSelected
            onOpen: root.open()
        }
    }
    // qmllint enable unqualified
}
