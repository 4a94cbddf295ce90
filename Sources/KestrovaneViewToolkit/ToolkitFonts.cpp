/*
 * Derives fonts from the application's own, changing only a copy's pixel size and weight.
 */
#include "KestrovaneViewToolkit/ToolkitFonts.hpp"

#include <QGuiApplication>

namespace kestrovane {

QFont systemFont(int pixelSize, QFont::Weight weight) {
    QFont font = QGuiApplication::font();
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

} // namespace kestrovane
