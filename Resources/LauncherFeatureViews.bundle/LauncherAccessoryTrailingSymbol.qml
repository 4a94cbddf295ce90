import Kestrovane.Toolkit

// The green symbol at the end of a result row's accessories.
Symbol {
    color: LauncherPalette.green
    pixelSize: 15
}
