import QtQuick
import Kestrovane.Launcher

// The media slot: the now-playing card of what plays; a click selects it.
LauncherMediaSuggestionSurface {
    id: root

    required property LauncherScenePublication scene

    card: scene.views.media.card
    isSelected: scene.views.media.isSelected
    trackChangeDirection: scene.views.media.trackChangeDirection
    onSelect: root.scene.actions.selectMedia()
}
