import QtQuick
import Kestrovane.Toolkit

// The dot cluster and a one-line caption the search surface shows while it loads.
Row {
    id: content

    property string title
    property int size: LoadingIndicators.Compact

    spacing: LoadingIndicators.spacing(size)
    leftPadding: LoadingIndicators.horizontalPadding(size)
    rightPadding: leftPadding

    RodoroVuziLoadingDots {
        anchors.verticalCenter: parent.verticalCenter
        size: LoadingIndicators.dotsSide(content.size)
    }

    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: content.title
        textFormat: Text.PlainText
        maximumLineCount: 1
        wrapMode: Text.NoWrap
        font.pixelSize: LoadingIndicators.captionFontSize(content.size)
        color: Qt.rgba(1, 1, 1, 0.84)
    }
}
