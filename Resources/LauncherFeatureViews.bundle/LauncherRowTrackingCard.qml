import QtQuick
import Kestrovane.Launcher

// A tracked parcel in the result list.
TrackingResultCard {
    id: root

    required property LauncherCommandRowView host

    isSelected: host.row.isSelected ?? false
    showsHeader: host.row.showsTrackingHeader ?? false
    // The list gives an expanded parcel the height of its timeline.
    showsTimeline: (host.row.height ?? 90) > 90
    onOpen: root.host.open()

    LauncherRowCardBinding {
        target: root
        host: root.host
        kind: "tracking"
    }
}
