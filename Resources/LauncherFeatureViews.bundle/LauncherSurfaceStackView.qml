import QtQuick
import Kestrovane.Toolkit
import Kestrovane.Launcher

// The panel's stack of floating surfaces: the primary surface, the show-results
// button, the media and context suggestions and the result surface, 10 apart in the
// content area. `stack` says which are present; each arrives and leaves on the
// surfaces' spring: the button from the top with opacity, the suggestions scaled from
// 0.84 and the result surface from 0.42, anchored at their top.
Item {
    id: root

    property launcherSurfaceStackValue stack
    property real morphProgress: 0
    property Item primarySurface
    property Item showResultsButton
    property Item mediaSurface
    property Item contextSurface
    property Item resultSurface

    readonly property size content: LauncherSceneRules.contentSize(width, height)
    readonly property bool isCameraPresented: stack.isCameraPresented

    component Slot: Item {
        id: slot

        property bool present: false
        property real fullHeight: 0
        property real enteringScale: 1
        property real enteringOffset: 0
        property Item surface

        LauncherSpring {
            id: presence
            target: slot.present ? 1 : 0
            response: 0.32
            dampingFraction: 0.84
        }

        width: parent.width
        height: fullHeight * Math.min(1, presence.value)
        visible: presence.value > 0.001
        opacity: Math.min(1, presence.value)
        Binding {
            target: slot.surface
            property: "parent"
            value: slot
        }
        Binding {
            target: slot.surface
            property: "width"
            value: slot.width
        }
        Binding {
            target: slot.surface
            property: "height"
            value: slot.fullHeight
        }
        transform: [
            Scale {
                origin.x: slot.width / 2
                xScale: slot.enteringScale + (1 - slot.enteringScale) * Math.min(1, presence.value)
                yScale: xScale
            },
            Translate {
                y: slot.enteringOffset * (1 - Math.min(1, presence.value))
            }
        ]
    }

    LauncherSpring {
        id: primaryHeight
        target: root.isCameraPresented ? root.content.height : root.stack.searchSurfaceHeight
        response: 0.42
        dampingFraction: 0.86
    }

    Column {
        x: 84
        y: 28
        width: root.content.width
        height: root.content.height
        spacing: 10

        Item {
            id: primarySlot
            objectName: "primarySlot"
            width: parent.width
            height: primaryHeight.value
            Binding {
                target: root.primarySurface
                property: "parent"
                value: primarySlot
            }
            Binding {
                target: root.primarySurface
                property: "width"
                value: LauncherSceneRules.primaryWidth(root.content.width, root.morphProgress, root.isCameraPresented)
            }
            Binding {
                target: root.primarySurface
                property: "height"
                value: primaryHeight.value
            }
            Binding {
                target: root.primarySurface
                property: "x"
                value: (root.content.width - (root.primarySurface?.width ?? 0)) / 2
            }
        }

        Slot {
            objectName: "showResultsSlot"
            present: root.stack.showsResultsButton
            fullHeight: 42
            enteringOffset: -42
            surface: root.showResultsButton
        }

        Slot {
            objectName: "mediaSlot"
            present: root.stack.showsMedia
            fullHeight: 66
            enteringScale: 0.84
            surface: root.mediaSurface
        }

        Slot {
            objectName: "contextSlot"
            present: root.stack.showsContext
            fullHeight: 64
            enteringScale: 0.84
            surface: root.contextSurface
        }

        Slot {
            objectName: "resultSlot"
            present: root.stack.showsResult
            fullHeight: root.resultSurface?.surfaceHeight ?? 0
            enteringScale: 0.42
            surface: root.resultSurface
        }
    }
}
