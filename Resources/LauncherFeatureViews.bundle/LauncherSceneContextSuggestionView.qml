import QtQuick
import Kestrovane.Launcher

// The context card between the search surface and the results: the parcel being
// tracked or the schedule overview.
LauncherContextSuggestionSurface {
    id: root

    required property LauncherScenePublication scene

    card: scene.views.context?.card ?? ({}) // qmllint disable
    isSelected: scene.views.context?.isSelected ?? false // qmllint disable
    // Without a parcel, opening the card gives the search field its focus back.
    onOpen: {
        const trackingCommandID = root.scene.views.context?.trackingCommandID ?? "" // qmllint disable
        if (trackingCommandID === "" || !root.scene.actions.openTrackingDetails(trackingCommandID))
            root.scene.actions.focusSearch(false)
    }
}
