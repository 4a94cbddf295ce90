import QtQuick
import Kestrovane.Toolkit
import Kestrovane.Launcher

// What the panel shows while the camera destination is on top: the live preview
// behind its opening shutter, or the permission panel; the photo flash; the back
// button; the status capsule of the last photo or mirroring action; and the footer.
// Everything comes in through the properties and goes out through the signals.
Item {
    id: root

    // The camera publication's state and its newest frame (undefined before the first).
    property launcherCameraStateValue camera
    property var frame
    // The command the camera was opened for; without a title, none.
    property launcherCameraCommandValue command
    // The palette, sized within LauncherCameraViewRules.paletteMaximumSize, and whether
    // it is open.
    property actionPaletteValue palette
    property bool paletteVisible: false
    property var paletteFocusController: null

    signal executeAction(string actionID)
    signal openActions()
    signal navigateBack()
    signal paletteActionOpened(string actionID)
    signal paletteQueryEdited(string text)

    readonly property string phase: camera.phase
    readonly property bool showsPreview: LauncherCameraViewRules.showsPreview(phase)
    readonly property int captureRevision: camera.captureRevision
    readonly property string statusMessage: LauncherCameraViewRules.feedbackMessage(camera.feedback)

    function flash() {
        const flash = LauncherCameraViewRules.flash(captureRevision)
        if (!flash.flashes)
            return
        fade.stop()
        flashLayer.opacity = flash.peakOpacity
        fade.duration = flash.fadeMilliseconds
        fade.start()
    }

    onCaptureRevisionChanged: flash()
    Component.onCompleted: flash()

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0.15, 0.15, 0.15, 1)
    }

    LauncherCameraPreviewView {
        anchors.fill: parent
        visible: root.showsPreview
        frame: root.frame
        isMirrored: root.camera.isMirrored
    }

    LauncherCameraPermissionView {
        anchors.fill: parent
        visible: !root.showsPreview
        phase: root.phase
        failure: root.camera.failure
    }

    LauncherCameraShutterView {
        objectName: "cameraShutter"
        anchors.fill: parent
        visible: LauncherCameraViewRules.showsShutter(root.phase)
        isOpening: visible && root.camera.isShutterOpening
    }

    Rectangle {
        id: flashLayer
        objectName: "cameraFlash"
        anchors.fill: parent
        color: "white"
        opacity: 0
        enabled: false

        NumberAnimation {
            id: fade
            target: flashLayer
            property: "opacity"
            to: 0
            easing.type: Easing.OutQuad
        }
    }

    LauncherBackButton {
        objectName: "cameraBackButton"
        x: 40 - width / 2
        y: 44 - height / 2
        onClicked: root.navigateBack()
    }

    // The status capsule rises from the bottom edge and fades; it keeps its last
    // line while it leaves.
    Item {
        id: status
        readonly property bool shown: root.statusMessage !== ""
        property string shownMessage
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.height - 58 - height + (shown ? 0 : 58 + height)
        width: statusText.implicitWidth + 2 * 12
        height: 30
        opacity: shown ? 1 : 0
        visible: opacity > 0

        Binding on shownMessage {
            when: status.shown
            value: root.statusMessage
            restoreMode: Binding.RestoreNone
        }
        Behavior on y { NumberAnimation { duration: 220; easing.type: Easing.OutCubic } }
        Behavior on opacity { NumberAnimation { duration: 220 } }

        LauncherCameraGlassCapsule {
            anchors.fill: parent
            anchors.margins: -chromeMargin
        }

        Text {
            id: statusText
            anchors.centerIn: parent
            text: status.shownMessage
            textFormat: Text.PlainText
            font.pixelSize: 12
            font.weight: Font.Medium
            color: LauncherPalette.primary
        }
    }

    LauncherCameraFooterView {
        anchors.fill: parent
        camera: root.camera
        command: root.command
        palette: root.palette
        paletteVisible: root.paletteVisible
        paletteFocusController: root.paletteFocusController
        onExecuteAction: actionID => root.executeAction(actionID)
        onOpenActions: root.openActions()
        onPaletteActionOpened: actionID => root.paletteActionOpened(actionID)
        onPaletteQueryEdited: text => root.paletteQueryEdited(text)
    }
}
