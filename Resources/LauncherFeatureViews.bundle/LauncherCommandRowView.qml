import QtQuick
import Kestrovane.Toolkit
import Kestrovane.Launcher

// One command of the result list, drawn by the view its row chose: an answer card or
// the generic row. Clicks go to the list's controller, which routes parcels to their details.
Loader {
    id: root

    // The list's model row ("view", "title", "card", "accessory", …).
    property var row: ({})
    // Off while the list hands this row's view to another row.
    property bool animatesHighlight: true

    signal open()

    height: row.height ?? 48
    sourceComponent: {
        switch (row.view) {
        case "translationCard": return translationCard
        case "colorCard": return colorCard
        case "calculatorCard": return calculatorCard
        case "weatherCard": return weatherCard
        case "trackingCard": return trackingCard
        default: return resultRow
        }
    }

    // Qt 6.4's Loader cannot create bound components, so these reach `root` unqualified.
    // qmllint disable unqualified
    Component {
        id: resultRow
        ResultRowView {
            title: root.row.title ?? ""
            subtitle: root.row.subtitle ?? ""
            isSelected: root.row.isSelected ?? false
            isDisabled: root.row.isDisabled ?? false
            icon: root.row.icon ?? ({})
            iconImage: root.row.iconImage ?? ""
            accessory: root.row.accessory ?? ({})
            animatesHighlight: root.animatesHighlight
            onOpen: root.open()
        }
    }
    Component {
        id: calculatorCard
        CalculatorResultCard {
            card: root.row.card
            isSelected: root.row.isSelected ?? false
            showsActionChip: true
            showsLeadingIcon: true
            onOpen: root.open()
        }
    }
    Component {
        id: colorCard
        ColorResultCard {
            card: root.row.card
            isSelected: root.row.isSelected ?? false
            showsActionChip: true
            showsLeadingIcon: true
            onOpen: root.open()
        }
    }
    Component {
        id: translationCard
        TranslationResultCard {
            card: root.row.card
            isSelected: root.row.isSelected ?? false
            onOpen: root.open()
        }
    }
    Component {
        id: weatherCard
        WeatherResultCard {
            card: root.row.card
            isSelected: root.row.isSelected ?? false
            onOpen: root.open()
        }
    }
    Component {
        id: trackingCard
        TrackingResultCard {
            card: root.row.card
            isSelected: root.row.isSelected ?? false
            showsHeader: root.row.showsTrackingHeader ?? false
            // The list gives an expanded parcel the height of its timeline.
            showsTimeline: (root.row.height ?? 90) > 90
            onOpen: root.open()
        }
    }
    // qmllint enable unqualified
}
