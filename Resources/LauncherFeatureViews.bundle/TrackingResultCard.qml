import QtQuick
import Kestrovane.Toolkit

// Holds the place of a parcel's card until it is built: the height the list predicts,
// with its timeline of events or without, and the command's title on the card's glass.
ResultCardPlaceholder {
    property bool hasEvents: false
    property bool showsHeader: false

    implicitHeight: hasEvents ? 246 : 90
}
