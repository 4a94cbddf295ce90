import QtQuick
import Kestrovane.Toolkit
import Kestrovane.Launcher

// One inline argument's small field beside the query: its prompt, its value, a
// border while focused; Return runs the selected command. A required argument's
// empty field marks its prompt with "*", and is drawn in red once a run was
// refused for it.
Rectangle {
    id: root

    property string argumentID
    property string title
    property string prompt
    property string value
    property bool compact
    property bool isRequired
    // A run was refused for this required argument, left blank.
    property bool isMissing
    // The id of the focused argument field, shared by the row.
    property string focusedArgumentID

    readonly property inlineArgumentMetricsValue metrics: LauncherSceneRules.inlineArgumentMetrics(compact, field.activeFocus)

    signal edited(string value)
    signal submitted()
    signal focusTaken()

    readonly property bool showsRequiredMark: isRequired && field.text.length === 0

    // A compact field widens to show its prompt or value whole.
    implicitWidth: LauncherSceneRules.inlineArgumentWidth(compact, Math.ceil(shownText.advanceWidth)
                                                          + (showsRequiredMark ? requiredMark.implicitWidth : 0))
    implicitHeight: metrics.height
    radius: 9
    color: Qt.rgba(1, 1, 1, 0.08)
    border.width: isMissing ? 1.5 : metrics.borderWidth
    border.color: isMissing ? LauncherPalette.red : Qt.rgba(1, 1, 1, metrics.borderOpacity)

    TextMetrics {
        id: shownText
        font: field.font
        text: field.text.length > 0 ? field.text : root.prompt
    }

    TextInput {
        id: field
        objectName: "inlineArgumentField"
        anchors.fill: parent
        anchors.leftMargin: root.metrics.horizontalPadding
        anchors.rightMargin: root.metrics.horizontalPadding
        verticalAlignment: TextInput.AlignVCenter
        clip: true
        font.pixelSize: root.metrics.fontSize
        font.weight: Font.DemiBold
        color: LauncherPalette.primary
        selectionColor: Qt.rgba(1, 1, 1, 0.25)
        inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
        text: root.value
        onTextEdited: root.edited(text)
        onAccepted: root.submitted()
        onActiveFocusChanged: {
            if (activeFocus)
                root.focusTaken()
        }

        FocusMirror {
            target: field
            focused: root.focusedArgumentID === root.argumentID
        }

        Text {
            id: promptText
            objectName: "inlineArgumentPrompt"
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: Math.min(implicitWidth, parent.width - (root.showsRequiredMark ? requiredMark.implicitWidth : 0))
            verticalAlignment: Text.AlignVCenter
            visible: field.text.length === 0
            text: root.prompt
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: field.font
            color: LauncherPalette.tertiary
        }
        Text {
            id: requiredMark
            objectName: "inlineArgumentRequiredMark"
            anchors.left: promptText.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            leftPadding: 2
            verticalAlignment: Text.AlignVCenter
            visible: root.showsRequiredMark
            text: "*"
            textFormat: Text.PlainText
            font: field.font
            color: root.isMissing ? LauncherPalette.red : LauncherPalette.secondary
        }
    }

    HoverHandler {
        id: hover
    }
    PanelToolTip {
        host: root
        shown: hover.hovered
        text: root.title
    }
}
