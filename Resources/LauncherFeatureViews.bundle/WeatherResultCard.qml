import QtQuick
import Kestrovane.Toolkit

// Holds the place of the weather answer until its card is built: the height the list predicts,
// the command's title on the card's glass.
ResultCardPlaceholder {
    implicitHeight: 90
}
