import QtQuick
import Kestrovane.Toolkit
import Kestrovane.Launcher

// The frosted capsule under an inline answer that reveals the results folded behind
// it; Down selects it and Return reveals them too.
Item {
    id: root

    required property LauncherScenePublication scene

    readonly property bool isSelected: scene.sceneState.isShowResultsSelected

    LauncherMenuGlassChrome {
        id: capsule
        anchors.centerIn: parent
        width: Math.max(132, label.implicitWidth + 28) + 2 * chromeMargin
        height: 42 + 2 * chromeMargin
        shape: GlassChromeItem.Capsule
        shadowColor: LauncherVisualTokens.menuButtonShadow
        shadowRadius: 8
        shadowY: 3
    }

    Rectangle {
        anchors.fill: capsule
        anchors.margins: capsule.chromeMargin
        radius: height / 2
        color: "transparent"
        border.width: root.isSelected ? 1.5 : 0
        border.color: Qt.rgba(1, 1, 1, 0.72)
    }

    Row {
        id: label
        anchors.centerIn: parent
        spacing: 8

        SearchShowResultsIcon {
            anchors.verticalCenter: parent.verticalCenter
            values: root.scene.views.showResults
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: "Show Results"
            textFormat: Text.PlainText
            font.pixelSize: 15
            font.weight: Font.Medium
            color: Qt.rgba(1, 1, 1, 0.92)
        }
    }

    TapHandler {
        onTapped: root.scene.actions.revealInlineResults()
    }
}
