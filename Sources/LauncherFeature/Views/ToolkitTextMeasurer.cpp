/*
 * Turns layout fonts into Qt fonts and measures text with them. The width is taken at a whole
 * pixel size and scaled back in proportion, so fractional sizes still give distinct widths.
 */
#include "LauncherFeature/Views/ToolkitTextMeasurer.hpp"

#include "KestrovaneViewToolkit/QtStrings.hpp"
#include "KestrovaneViewToolkit/ToolkitFonts.hpp"

#include <QFontMetricsF>
#include <QString>

#include <cmath>

namespace kestrovane {

namespace {

QFont::Weight qtWeight(LauncherFontWeight weight) {
    switch (weight) {
    case LauncherFontWeight::regular:
        return QFont::Normal;
    case LauncherFontWeight::medium:
        return QFont::Medium;
    case LauncherFontWeight::semibold:
        return QFont::DemiBold;
    }
    return QFont::Normal;
}

// Qt sets whole pixel sizes only; a fractional size measures at the nearest whole size, scaled.
int wholePixelSize(double size) {
    // The floor of 1 keeps a size such as 0.3 from rounding to a zero-pixel font.
    return std::max(1, static_cast<int>(std::lround(size)));
}

} // namespace

QFont toolkitFont(const LauncherFont& font) {
    return systemFont(wholePixelSize(font.size), qtWeight(font.weight));
}

double ToolkitTextMeasurer::width(std::string_view text, const LauncherFont& font) const {
    // Without this a negative size would scale to a negative width.
    if (font.size <= 0) {
        return 0;
    }
    const QFontMetricsF metrics(toolkitFont(font));
    const double measured = metrics.horizontalAdvance(qString(text));
    // Size 11.5 is measured at 12, then multiplied by 11.5 / 12.
    return measured * font.size / wholePixelSize(font.size);
}

} // namespace kestrovane
