import QtQuick
import Kestrovane.Launcher

// The result surface's content for the destination the scene shows: the command list
// (beside a preview inside a scope), a detail document, a form, an account panel or an
// opened parcel. A new list identity cross-fades the list with a slight zoom.
Item {
    id: root

    required property LauncherScenePublication scene
    // Where the list measures its frame.
    property Item coordinateSpace
    // How far down the list draws its rows.
    property real rowsBottom: height

    readonly property string destination: scene.presentation.destination
    readonly property string listIdentity: scene.views.stack.resultsListTransitionID

    onListIdentityChanged: listEntrance.restart()

    LauncherResultsListContainer {
        id: list
        anchors.fill: parent
        visible: root.destination === "list"
        scene: root.scene
        coordinateSpace: root.coordinateSpace
        rowsBottom: root.rowsBottom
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

    LauncherSceneContentLoader {
        id: content
        anchors.fill: parent
        scene: root.scene
        file: ({
                   "detail": "LauncherSceneDetailContent.qml",
                   "form": "LauncherSceneFormContent.qml",
                   "auth": "LauncherSceneAuthContent.qml",
                   "tracking": "LauncherSceneTrackingContent.qml"
               })[root.destination] ?? ""
    }

    // A form scrolls under the footer; a field it reveals shows above it.
    Binding {
        target: content.item
        when: content.item !== null && content.item.objectName === "commandForm"
        property: "coveredBottom"
        value: Math.max(0, root.height - root.rowsBottom)
    }
}
