import QtQuick
import Kestrovane.Launcher

// An opened parcel: its card and timeline; opening its details goes to the launcher.
LauncherTrackingSurfaceView {
    id: root

    required property LauncherScenePublication scene
    readonly property launcherParcelSurfaceValue surface: scene.views.result.tracking

    objectName: "trackingSurface"
    card: surface.card
    isSelected: surface.isSelected
    bottomSafeArea: surface.bottomSafeArea
    selectedTimelineEventScrollID: surface.selectedTimelineEventScrollID
    selectedTimelineEventIndex: surface.selectedTimelineEventIndex
    onOpen: root.scene.actions.openTrackingDetails(surface.commandID)
}
