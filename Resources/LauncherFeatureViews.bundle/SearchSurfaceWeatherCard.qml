import QtQuick
import Kestrovane.Launcher

// The weather answer under the query.
WeatherResultCard {
    id: root

    required property SearchSurfaceResultCard host

    card: host.result.weatherCard
    isSelected: host.isSelected
    showsActionChip: false

    TapHandler {
        onTapped: root.host.open()
    }
}
