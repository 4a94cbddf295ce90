import QtQuick
import QtQuick.Shapes
import Kestrovane.Toolkit
import Kestrovane.Launcher

// The capsule under the search field suggesting the tracked parcel or the day's
// schedule: a round badge, a title with a short detail, and a subtitle, over glass
// tinted with the accent. Selection strengthens border, shadow and tint; hover adds a
// light wash. It never takes keyboard focus; a click calls `open`.
Item {
    id: root

    property contextSuggestionCardValue card
    property bool isSelected: false
    property bool isHovered: false
    readonly property color accent: card.accent

    signal open()

    function accentAt(opacity) {
        return Qt.rgba(accent.r, accent.g, accent.b, opacity)
    }

    implicitWidth: 480
    implicitHeight: 64
    activeFocusOnTab: false
    Accessible.role: Accessible.Button
    Accessible.name: card.title + ", " + card.subtitle

    Rectangle {
        // The wide soft shadow; stronger when selected.
        anchors.fill: capsule
        anchors.topMargin: 7
        anchors.bottomMargin: -7
        radius: height / 2
        color: Qt.rgba(0, 0, 0, root.isSelected ? 0.22 : 0.14)
        opacity: 0.5
        Behavior on color { ColorAnimation { duration: 160; easing.type: Easing.InOutQuad } }
    }

    Item {
        id: capsule
        anchors.fill: parent

        LauncherSupportingGlassBackground {
            anchors.fill: parent
            anchors.margins: -chromeMargin
            shape: GlassChromeItem.Capsule
        }

        Rectangle {
            anchors.fill: parent
            radius: height / 2
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: root.accentAt(root.isSelected ? 0.056 : 0.04) }
                GradientStop { position: 0.46; color: root.accentAt(root.isSelected ? 0.032 : 0.022) }
                GradientStop { position: 1; color: root.accentAt(root.isSelected ? 0.014 : 0.01) }
            }
        }

        Shape {
            // The accent's glow from the leading edge, inside the capsule.
            anchors.fill: parent

            ShapePath {
                strokeColor: "transparent"
                fillGradient: RadialGradient {
                    centerX: 0
                    centerY: capsule.height / 2
                    centerRadius: 260
                    focalX: 0
                    focalY: capsule.height / 2
                    GradientStop { position: 0; color: root.accentAt(root.isSelected ? 0.044 : 0.028) }
                    GradientStop { position: 1; color: root.accentAt(0) }
                }
                startX: capsule.height / 2
                startY: 0
                PathLine { x: capsule.width - capsule.height / 2; y: 0 }
                PathArc { x: capsule.width - capsule.height / 2; y: capsule.height; radiusX: capsule.height / 2; radiusY: capsule.height / 2 }
                PathLine { x: capsule.height / 2; y: capsule.height }
                PathArc { x: capsule.height / 2; y: 0; radiusX: capsule.height / 2; radiusY: capsule.height / 2 }
            }
        }

        Rectangle {
            // The hover wash.
            anchors.fill: parent
            radius: height / 2
            color: Qt.rgba(1, 1, 1, 0.04)
            opacity: root.isHovered ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 120; easing.type: Easing.InOutQuad } }
        }

        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: "transparent"
            border.width: root.isSelected ? 1.3 : 1.0
            border.color: Qt.rgba(1, 1, 1, root.isSelected ? 0.3 : 0.2)
        }

        Rectangle {
            anchors.fill: parent
            anchors.margins: 1.5
            radius: height / 2
            color: "transparent"
            border.width: 0.5
            border.color: Qt.rgba(0, 0, 0, 0.12)
        }
    }

    Item {
        id: badge
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        width: 40
        height: 40

        Rectangle {
            anchors.fill: parent
            radius: 20
            color: Qt.rgba(1, 1, 1, 0.075)
        }

        Rectangle {
            anchors.fill: parent
            radius: 20
            color: root.accentAt(0.18)
            border.width: 0.8
            border.color: Qt.rgba(1, 1, 1, 0.16)
        }

        Symbol {
            anchors.centerIn: parent
            name: root.card.symbol
            pixelSize: 18
            color: Qt.rgba(1, 1, 1, 0.92)
        }
    }

    Column {
        anchors.left: badge.right
        anchors.leftMargin: 12
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 3

        Row {
            width: parent.width
            spacing: 10

            Text {
                id: title
                width: Math.min(implicitWidth, parent.width - detail.width - 10)
                text: root.card.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 13
                font.pixelSize: 16
                font.weight: Font.DemiBold
                color: Qt.rgba(1, 1, 1, 0.94)
            }

            Text {
                id: detail
                anchors.baseline: title.baseline
                width: Math.min(implicitWidth, parent.width / 2)
                text: root.card.headlineDetail
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: 14
                font.weight: Font.DemiBold
                color: Qt.rgba(1, 1, 1, 0.68)
            }
        }

        Text {
            width: parent.width
            text: root.card.subtitle
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 9
            font.pixelSize: 12
            color: Qt.rgba(1, 1, 1, 0.76)
        }
    }

    TapHandler {
        onTapped: root.open()
    }
}
