import QtQuick
import QtQuick.Shapes
import Kestrovane.Toolkit
import Kestrovane.Launcher

// The tracking card's header: the parcel tile, the title, number and status lines, and
// the loading dots or the status symbol, on the accent's diagonal gradient.
Item {
    id: header

    property trackingCardValue card
    // TrackingCardStyle.metrics of the card's use.
    property trackingCardMetricsValue metrics

    readonly property real radius: metrics.cornerRadius
    readonly property bool isLoading: card.isLoading

    implicitHeight: metrics.headerHeight

    CardShadow {
        anchors.fill: parent
        anchors.margins: -margin
        visible: header.metrics.shadowOpacity > 0
        cornerRadius: header.radius
        color: Qt.rgba(0, 0, 0, header.metrics.shadowOpacity)
        radius: header.metrics.shadowRadius
        offsetY: 7
    }

    Shape {
        anchors.fill: parent
        // Multisampled so the rounded corners are smooth where OpenGL draws the path.
        layer.enabled: true
        layer.samples: 4

        ShapePath {
            strokeColor: "transparent"
            fillGradient: LinearGradient {
                x1: 0
                y1: 0
                x2: header.width
                y2: header.height
                GradientStop { position: 0; color: TrackingCardStyle.headerGradient[0] }
                GradientStop { position: 0.5; color: TrackingCardStyle.headerGradient[1] }
                GradientStop { position: 1; color: TrackingCardStyle.headerGradient[2] }
            }
            startX: header.radius
            startY: 0
            PathLine { x: header.width - header.radius; y: 0 }
            PathArc { x: header.width; y: header.radius; radiusX: header.radius; radiusY: header.radius }
            PathLine { x: header.width; y: header.height - header.radius }
            PathArc { x: header.width - header.radius; y: header.height; radiusX: header.radius; radiusY: header.radius }
            PathLine { x: header.radius; y: header.height }
            PathArc { x: 0; y: header.height - header.radius; radiusX: header.radius; radiusY: header.radius }
            PathLine { x: 0; y: header.radius }
            PathArc { x: header.radius; y: 0; radiusX: header.radius; radiusY: header.radius }
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: header.radius
        color: "transparent"
        border.width: header.metrics.borderWidth
        border.color: Qt.rgba(1, 1, 1, header.metrics.borderOpacity)
    }

    Row {
        anchors.fill: parent
        anchors.leftMargin: header.metrics.headerHorizontalPadding
        anchors.rightMargin: header.metrics.headerHorizontalPadding
        spacing: 14

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: header.metrics.iconTileSide
            height: width
            radius: header.metrics.iconTileCornerRadius
            color: Qt.rgba(1, 1, 1, 0.18)

            Symbol {
                anchors.fill: parent
                name: "shippingbox.fill"
                pixelSize: header.metrics.iconSymbolSize
                color: "white"
            }
        }

        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - header.metrics.iconTileSide - mark.width - 2 * parent.spacing
            spacing: header.metrics.textSpacing

            Text {
                width: parent.width
                text: header.card.title
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: header.metrics.titleFontSize
                font.weight: Font.DemiBold
                maximumLineCount: 1
                elide: Text.ElideRight
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Math.floor(header.metrics.titleFontSize * 0.82)
            }
            Text {
                width: parent.width
                text: header.card.trackingNumber
                textFormat: Text.PlainText
                color: Qt.rgba(1, 1, 1, 0.9)
                font.family: "monospace"
                font.pixelSize: header.metrics.numberFontSize
                font.weight: Font.DemiBold
                maximumLineCount: 1
                elide: Text.ElideRight
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Math.floor(header.metrics.numberFontSize * 0.76)
            }
            Text {
                width: parent.width
                text: header.card.statusLine
                textFormat: Text.PlainText
                color: Qt.rgba(1, 1, 1, 0.82)
                font.pixelSize: header.metrics.statusFontSize
                font.weight: Font.DemiBold
                maximumLineCount: 1
                elide: Text.ElideRight
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Math.floor(header.metrics.statusFontSize * 0.72)
            }
        }

        Item {
            id: mark
            anchors.verticalCenter: parent.verticalCenter
            width: 28
            height: 24

            Symbol {
                anchors.fill: parent
                name: header.card.statusSymbol
                pixelSize: header.metrics.statusSymbolSize
                color: Qt.rgba(1, 1, 1, 0.92)
                opacity: header.isLoading ? 0 : 1
                Behavior on opacity { NumberAnimation { duration: 160; easing.type: Easing.InOutQuad } }
            }
            RodoroVuziLoadingDots {
                anchors.centerIn: parent
                size: header.metrics.loadingIndicatorSize
                opacity: header.isLoading ? 1 : 0
                visible: opacity > 0
                Behavior on opacity { NumberAnimation { duration: 160; easing.type: Easing.InOutQuad } }
            }
        }
    }
}
