import QtQuick
import Kestrovane.Launcher

// The result surface's content for the destination the scene shows: the command list
// (beside a preview inside a scope), a detail document, a form, an account panel or an
// opened parcel. A new list identity cross-fades the list with a slight zoom.
Item {
    id: root

    required property LauncherScenePublication scene

    readonly property string destination: scene.presentation.destination
    readonly property string listIdentity: scene.views.stack.resultsListTransitionID

    onListIdentityChanged: listEntrance.restart()

    LauncherResultsListContainer {
        id: list
        anchors.fill: parent
        visible: root.destination === "list"
        scene: root.scene
        transformOrigin: Item.Top

        ParallelAnimation {
            id: listEntrance
            NumberAnimation {
                target: list
                property: "opacity"
                from: 0
                to: 1
                duration: 260
                easing.type: Easing.OutCubic
            }
            NumberAnimation {
                target: list
                property: "scale"
                from: 0.985
                to: 1
                duration: 260
                easing.type: Easing.OutCubic
            }
        }
    }

    Loader {
        anchors.fill: parent
        active: root.destination !== "list"
        sourceComponent: ({
                              "detail": detail,
                              "form": form,
                              "auth": accountPanel,
                              "tracking": tracking
                          })[root.destination] ?? null
    }

    // Qt 6.4's Loader cannot create bound components, so these reach `root` unqualified.
    // qmllint disable unqualified
    Component {
        id: detail
        LauncherSceneDetailContent {
            scene: root.scene
        }
    }
    Component {
        id: form
        LauncherSceneFormContent {
            scene: root.scene
        }
    }
    Component {
        id: accountPanel
        LauncherCommandAuthView {
            objectName: "accountPanel"
            panel: root.scene.authPanel.panel
            didRevealKestrovane: root.scene.authPanel.didRevealKestrovane
            onSubmit: root.scene.actions.submitAuth()
            onSecondary: root.scene.actions.executeAuthSecondary()
            Component.onCompleted: root.scene.authPanel.shown()
        }
    }
    Component {
        id: tracking
        LauncherTrackingSurfaceView {
            objectName: "trackingSurface"
            readonly property launcherParcelSurfaceValue surface: root.scene.views.result.tracking
            card: surface.card
            isSelected: surface.isSelected
            bottomSafeArea: surface.bottomSafeArea
            selectedTimelineEventScrollID: surface.selectedTimelineEventScrollID
            selectedTimelineEventIndex: surface.selectedTimelineEventIndex
            onOpen: root.scene.actions.openTrackingDetails(surface.commandID)
        }
    }
    // qmllint enable unqualified
}
