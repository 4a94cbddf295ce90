/*
 * Supplies the heads-up view's fonts and measures text with them, so that sizes worked out before
 * drawing rest on the same fonts.
 */
#include "Platform/Shell/HUD/KestrovaneHUDFonts.hpp"

#include "KestrovaneViewToolkit/ToolkitFonts.hpp"

#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextOption>

namespace kestrovane {

QFont KestrovaneHUDFonts::title() {
    return systemFont(12, QFont::DemiBold);
}

QFont KestrovaneHUDFonts::subtitle() {
    return systemFont(11);
}

// Each text is measured as one unwrapped line in its own font; the title's width comes first.
std::pair<double, double> KestrovaneHUDFonts::measure(const std::string& title, const std::string& subtitle) {
    return {QFontMetricsF(KestrovaneHUDFonts::title()).horizontalAdvance(QString::fromStdString(title)),
            QFontMetricsF(KestrovaneHUDFonts::subtitle()).horizontalAdvance(QString::fromStdString(subtitle))};
}

bool KestrovaneHUDFonts::subtitleFits(const std::string& subtitle, double width) {
    constexpr int lines = 2;
    // The scene graph may place glyphs a little wider than this layout does.
    constexpr double slack = 4;
    QTextLayout layout(QString::fromStdString(subtitle), KestrovaneHUDFonts::subtitle());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int used = 0;
    // Stops once a third line exists, as that already settles the answer: used is then 3, over the
    // limit of 2.
    for (auto line = layout.createLine(); line.isValid() && used <= lines; line = layout.createLine()) {
        // At a width of 200 the lines are laid out at 196; widths below the slack become 0 rather
        // than negative.
        line.setLineWidth(std::max(0.0, width - slack));
        ++used;
    }
    layout.endLayout();
    return used <= lines;
}

} // namespace kestrovane
