import QtQuick
import Kestrovane.Launcher

// The translation answer under the query.
TranslationCompactResultCard {
    id: root

    required property SearchSurfaceResultCard host

    card: host.result.compactCard
    isSelected: host.isSelected
    onOpen: root.host.open()
}
