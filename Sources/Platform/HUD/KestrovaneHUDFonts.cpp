#include "Platform/HUD/KestrovaneHUDFonts.hpp"

#include <QFontMetricsF>
#include <QGuiApplication>

namespace kestrovane {
namespace {

QFont sized(int pixelSize, QFont::Weight weight) {
    QFont font = QGuiApplication::font();
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

} // namespace

QFont KestrovaneHUDFonts::title() {
    return sized(12, QFont::DemiBold);
}

QFont KestrovaneHUDFonts::subtitle() {
    return sized(11, QFont::Normal);
}

std::pair<double, double> KestrovaneHUDFonts::measure(const std::string& title, const std::string& subtitle) {
    return {QFontMetricsF(KestrovaneHUDFonts::title()).horizontalAdvance(QString::fromStdString(title)),
            QFontMetricsF(KestrovaneHUDFonts::subtitle()).horizontalAdvance(QString::fromStdString(subtitle))};
}

} // namespace kestrovane
