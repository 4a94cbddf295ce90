import QtQuick
import Kestrovane.Launcher

// The context card between the search surface and the results: the parcel being
// tracked or the schedule overview.
LauncherContextSuggestionSurface {
    id: root

    required property LauncherScenePublication scene

    card: scene.views.context.card
    isSelected: scene.views.context.isSelected
    // Without a parcel, opening the card gives the search field its focus back.
    onOpen: {
        const trackingCommandID = root.scene.views.context.trackingCommandID
        if (trackingCommandID === "" || !root.scene.actions.openTrackingDetails(trackingCommandID))
            root.scene.actions.focusSearch(false)
    }
}
