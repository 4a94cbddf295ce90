/*
 * Colours a mask pixel by pixel on a converted copy, leaving the mask itself unchanged.
 */
#include "KestrovaneImages/TemplateImage.hpp"

namespace kestrovane {

QImage TemplateImage::tinted(QRgb colour) const {
    QImage result = mask.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < result.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            // Two alphas of 128 give 128 * 128 / 255 = 64, rounded down; the pixel format then
            // needs the colour premultiplied by it.
            const int alpha = qAlpha(row[x]) * qAlpha(colour) / 255;
            row[x] = qPremultiply(qRgba(qRed(colour), qGreen(colour), qBlue(colour), alpha));
        }
    }
    return result;
}

} // namespace kestrovane
