import QtQuick
import Kestrovane.Launcher

// The calculator answer under the query.
CalculatorResultCard {
    id: root

    required property SearchSurfaceResultCard host

    card: host.result.compactCard
    isSelected: host.isSelected
    onOpen: root.host.open()
}
