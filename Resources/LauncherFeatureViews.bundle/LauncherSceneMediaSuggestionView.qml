import QtQuick
import Kestrovane.Launcher

// The media slot: the now-playing card of what plays; a click selects it.
LauncherMediaSuggestionSurface {
    id: root

    required property LauncherScenePublication scene

    card: scene.views.media?.card ?? ({}) // qmllint disable
    isSelected: scene.views.media?.isSelected ?? false // qmllint disable
    trackChangeDirection: scene.views.media?.trackChangeDirection ?? "" // qmllint disable
    onSelect: root.scene.actions.selectMedia()
}
