/*
 * Defines the shared colours and fonts as fixed values, computed anew on each call with no stored
 * state. Most colours are white or black at a low opacity, so what is seen depends on the ground
 * beneath, while the three grounds near the end are opaque. QML properties read these same
 * functions as constants, so the results must not vary while the program runs.
 */
#include "KestrovaneViewToolkit/LauncherVisualTokens.hpp"

#include "KestrovaneViewToolkit/ToolkitColor.hpp"
#include "KestrovaneViewToolkit/ToolkitFonts.hpp"

namespace kestrovane {
QColor LauncherVisualTokens::glassFill() {
    return whiteWithOpacity(0.028);
}

// With glassRimBottom this gives the two ends of the rim, from 0.22 down to 0.035.
QColor LauncherVisualTokens::glassRimTop() {
    return whiteWithOpacity(0.22);
}

QColor LauncherVisualTokens::glassRimBottom() {
    return whiteWithOpacity(0.035);
}

QColor LauncherVisualTokens::glassBorder() {
    return whiteWithOpacity(0.035);
}

QColor LauncherVisualTokens::glassContactShadow() {
    return blackWithOpacity(0.08);
}

QColor LauncherVisualTokens::surfaceShadow() {
    return blackWithOpacity(0.22);
}

QColor LauncherVisualTokens::surfaceDeepShadow() {
    return blackWithOpacity(0.36);
}

QColor LauncherVisualTokens::menuFill() {
    return whiteWithOpacity(0.026);
}

QColor LauncherVisualTokens::menuHairlineTop() {
    return whiteWithOpacity(0.18);
}

QColor LauncherVisualTokens::menuHairlineBottom() {
    return whiteWithOpacity(0.045);
}

QColor LauncherVisualTokens::menuInnerBorder() {
    return whiteWithOpacity(0.04);
}

QColor LauncherVisualTokens::menuButtonShadow() {
    return blackWithOpacity(0.11);
}

QColor LauncherVisualTokens::menuShadow() {
    return blackWithOpacity(0.12);
}

QColor LauncherVisualTokens::windowBackground() {
    // The three-argument fromRgb leaves alpha at 255, which makes this ground opaque.
    return QColor::fromRgb(0x1E, 0x1E, 0x20);
}

QColor LauncherVisualTokens::footerMaterial() {
    return QColor::fromRgb(0x1A, 0x1A, 0x1C);
}

QColor LauncherVisualTokens::menuBacking() {
    // Given as fractions: about 28, 28 and 31 of 255, slightly darker than the window background's
    // 30, 30 and 32.
    return QColor::fromRgbF(0.11f, 0.11f, 0.12f);
}

QFont LauncherVisualTokens::sectionHeaderFont() {
    return systemFont(12);
}

QFont LauncherVisualTokens::footerStatusFont() {
    return systemFont(12);
}

QFont LauncherVisualTokens::footerKeyFont() {
    return systemFont(12);
}

QFont LauncherVisualTokens::footerActionsFont() {
    return systemFont(12);
}

QFont LauncherVisualTokens::actionPaletteFont() {
    return systemFont(12);
}

QFont LauncherVisualTokens::systemMenuPrimaryFont() {
    return systemFont(13);
}

QFont LauncherVisualTokens::systemMenuSecondaryFont() {
    return systemFont(11);
}

QFont LauncherVisualTokens::systemMenuRowFont() {
    return systemFont(14);
}

QFont LauncherVisualTokens::actionRowFont() {
    return systemFont(14);
}

QFont LauncherVisualTokens::shortcutCapFont() {
    // KeyCaps::capWidth measures with this font, so a new size or weight also changes the cap
    // widths.
    return systemFont(10, QFont::DemiBold);
}

} // namespace kestrovane
