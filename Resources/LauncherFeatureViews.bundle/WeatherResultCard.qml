import QtQuick
import Kestrovane.Toolkit
import Kestrovane.Launcher

// The weather answer of a result row (with the action chip's sizes) or of the search
// surface, with the launcher's loading dots while the lookup runs.
WeatherCardView {
    id: root

    property weatherCardValue card
    // Given by the owner; the card draws the same either way.
    property bool showsLeadingIcon: false

    snapshot: card
    loadingIndicator: RodoroVuziLoadingDots {
        size: WeatherCardStyle.loadingIndicatorSize(root.showsActionChip)
    }
}
