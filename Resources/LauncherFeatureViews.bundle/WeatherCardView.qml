import QtQuick
import Kestrovane.Toolkit
import Kestrovane.Launcher

// The weather card: the place over the temperature on the left, the condition symbol
// over the condition and one line of details on the right, on a gradient that follows
// the condition and the time of day. While the lookup runs, `loadingIndicator` takes the
// symbol's place. A click anywhere calls `open`; the card never takes keyboard focus.
Item {
    id: root

    property weatherCardValue snapshot
    property bool isSelected: false
    // The row variant (true) or the search surface's (false) of every size.
    property bool showsActionChip: true
    // Shown in the symbol's place while the lookup runs.
    property Item loadingIndicator

    readonly property bool isLoading: snapshot.isLoading
    readonly property weatherCardMetricsValue metrics: WeatherCardStyle.metrics(showsActionChip)
    readonly property weatherCardChromeValue chrome: WeatherCardStyle.chrome(isSelected, showsActionChip)
    readonly property list<color> gradientColors: snapshot.gradientColors

    signal open()

    implicitWidth: 360
    implicitHeight: metrics.height

    TapHandler {
        onTapped: root.open()
    }

    CardShadow {
        anchors.fill: card
        anchors.margins: -margin
        cornerRadius: root.metrics.cornerRadius
        color: Qt.rgba(0, 0, 0, root.chrome.shadowOpacity)
        radius: root.chrome.shadowRadius
        offsetY: root.chrome.shadowOffsetY
    }

    Rectangle {
        id: card
        width: parent.width
        height: root.metrics.height
        radius: root.metrics.cornerRadius
        gradient: Gradient {
            GradientStop {
                position: 0
                color: root.gradientColors[0]
                Behavior on color { ColorAnimation { duration: 160; easing.type: Easing.InOutQuad } }
            }
            GradientStop {
                position: 0.5
                color: root.gradientColors[1]
                Behavior on color { ColorAnimation { duration: 160; easing.type: Easing.InOutQuad } }
            }
            GradientStop {
                position: 1
                color: root.gradientColors[2]
                Behavior on color { ColorAnimation { duration: 160; easing.type: Easing.InOutQuad } }
            }
        }
        border.width: root.chrome.outlineWidth
        border.color: Qt.rgba(1, 1, 1, root.chrome.outlineOpacity)

        Column {
            id: placeColumn
            anchors.left: parent.left
            anchors.leftMargin: root.metrics.horizontalPadding
            anchors.verticalCenter: parent.verticalCenter
            width: card.width - 2 * root.metrics.horizontalPadding - conditionColumn.width - 12
            spacing: 7

            Text {
                width: parent.width
                text: root.snapshot.placeName
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: root.metrics.placeFont.pixelSize
                font.weight: root.metrics.placeFont.weight
                maximumLineCount: 1
                elide: Text.ElideRight
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Math.floor(root.metrics.placeFont.pixelSize * 0.76)
            }
            Text {
                id: temperature

                property bool isShown: false

                width: parent.width
                text: root.snapshot.temperature
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: root.metrics.temperatureFont.pixelSize
                font.weight: root.metrics.temperatureFont.weight
                maximumLineCount: 1
                elide: Text.ElideRight
                transform: Translate { id: rise }

                // A new reading rolls up into place.
                onTextChanged: if (isShown) rollUp.restart()
                Component.onCompleted: isShown = true

                ParallelAnimation {
                    id: rollUp
                    NumberAnimation { target: rise; property: "y"; from: 10; to: 0; duration: 240; easing.type: Easing.OutCubic }
                    NumberAnimation { target: temperature; property: "opacity"; from: 0; to: 1; duration: 240; easing.type: Easing.OutCubic }
                }
            }
        }

        Column {
            id: conditionColumn
            anchors.right: parent.right
            anchors.rightMargin: root.metrics.horizontalPadding
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(Math.max(30, condition.implicitWidth, detail.implicitWidth), card.width / 2)
            spacing: 7

            Item {
                anchors.right: parent.right
                width: 30
                height: 24

                Symbol {
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    name: root.snapshot.symbolName
                    color: root.snapshot.symbolColor
                    pixelSize: root.metrics.symbolFont.pixelSize
                    opacity: root.isLoading ? 0 : 1

                    Behavior on opacity {
                        NumberAnimation { duration: 160; easing.type: Easing.InOutQuad }
                    }
                }
                Item {
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: childrenRect.width
                    height: childrenRect.height
                    children: root.loadingIndicator ? [root.loadingIndicator] : []
                    opacity: root.isLoading ? 1 : 0
                    visible: opacity > 0

                    Behavior on opacity {
                        NumberAnimation { duration: 160; easing.type: Easing.InOutQuad }
                    }
                }
            }
            Column {
                width: parent.width
                spacing: 2

                Text {
                    id: condition
                    width: parent.width
                    text: root.snapshot.condition
                    textFormat: Text.PlainText
                    color: "white"
                    font.pixelSize: root.metrics.conditionFont.pixelSize
                    font.weight: root.metrics.conditionFont.weight
                    horizontalAlignment: Text.AlignRight
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
                Text {
                    id: detail
                    width: parent.width
                    text: root.snapshot.detailText
                    textFormat: Text.PlainText
                    color: Qt.rgba(1, 1, 1, 0.92)
                    font.pixelSize: root.metrics.detailFont.pixelSize
                    font.weight: root.metrics.detailFont.weight
                    horizontalAlignment: Text.AlignRight
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
            }
        }
    }
}
