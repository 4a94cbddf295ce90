import QtQuick
import Kestrovane.Launcher

// The colour answer under the query.
ColorResultCard {
    id: root

    required property SearchSurfaceResultCard host

    card: host.result.compactCard
    isSelected: host.isSelected
    onOpen: root.host.open()
}
