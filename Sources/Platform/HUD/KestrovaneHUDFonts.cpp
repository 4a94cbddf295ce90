/*
 * Picks the system fonts for the heads-up display's title and subtitle and measures both texts.
 * Measuring asks the same two font functions, so a changed size or weight changes the widths too.
 */
#include "Platform/HUD/KestrovaneHUDFonts.hpp"

#include "KestrovaneViewToolkit/ToolkitFonts.hpp"

#include <QFontMetricsF>

namespace kestrovane {

QFont KestrovaneHUDFonts::title() {
    return systemFont(12, QFont::DemiBold);
}

QFont KestrovaneHUDFonts::subtitle() {
    return systemFont(11);
}

std::pair<double, double> KestrovaneHUDFonts::measure(const std::string& title, const std::string& subtitle) {
    return {QFontMetricsF(KestrovaneHUDFonts::title()).horizontalAdvance(QString::fromStdString(title)),
            QFontMetricsF(KestrovaneHUDFonts::subtitle()).horizontalAdvance(QString::fromStdString(subtitle))};
}

} // namespace kestrovane
