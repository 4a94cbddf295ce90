#include "KestrovaneViewToolkit/LauncherVisualTokens.hpp"

#include "KestrovaneViewToolkit/ToolkitColor.hpp"
#include "KestrovaneViewToolkit/ToolkitFonts.hpp"

namespace kestrovane {
namespace {

QColor white(double opacity) {
    return qColor(IconColor{SystemColor::white, opacity});
}

QColor black(double opacity) {
    return qColor(IconColor{SystemColor::black, opacity});
}

} // namespace

QColor LauncherVisualTokens::glassFill() {
    return white(0.028);
}

QColor LauncherVisualTokens::glassRimTop() {
    return white(0.22);
}

QColor LauncherVisualTokens::glassRimBottom() {
    return white(0.035);
}

QColor LauncherVisualTokens::glassBorder() {
    return white(0.035);
}

QColor LauncherVisualTokens::glassContactShadow() {
    return black(0.08);
}

QColor LauncherVisualTokens::surfaceShadow() {
    return black(0.22);
}

QColor LauncherVisualTokens::surfaceDeepShadow() {
    return black(0.36);
}

QColor LauncherVisualTokens::menuFill() {
    return white(0.026);
}

QColor LauncherVisualTokens::menuHairlineTop() {
    return white(0.18);
}

QColor LauncherVisualTokens::menuHairlineBottom() {
    return white(0.045);
}

QColor LauncherVisualTokens::menuInnerBorder() {
    return white(0.04);
}

QColor LauncherVisualTokens::menuButtonShadow() {
    return black(0.11);
}

QColor LauncherVisualTokens::menuShadow() {
    return black(0.12);
}

QColor LauncherVisualTokens::windowBackground() {
    return QColor::fromRgb(0x1E, 0x1E, 0x20);
}

QColor LauncherVisualTokens::footerMaterial() {
    return QColor::fromRgb(0x1A, 0x1A, 0x1C);
}

QColor LauncherVisualTokens::menuBacking() {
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
    return systemFont(10, QFont::DemiBold);
}

} // namespace kestrovane
