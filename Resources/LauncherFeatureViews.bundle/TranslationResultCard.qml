import QtQuick
import Kestrovane.Toolkit

// Holds the place of the translation answer until its card is built: the height the list predicts,
// the command's title on the card's glass.
ResultCardPlaceholder {
    implicitHeight: 124
}
