#include "Platform/HUD/KestrovaneHUDSymbols.hpp"

#include "KestrovaneImages/TemplateImage.hpp"
#include "Platform/Windows/KestrovanePlatformBundle.hpp"

#include <QFile>
#include <QImageReader>

namespace kestrovane {

std::optional<QImage> KestrovaneHUDSymbols::image(const std::string& name, int pixelSize, QRgb colour) {
    const auto path =
        KestrovanePlatformBundle::path(QStringLiteral("Symbols/%1.svg").arg(QString::fromStdString(name)));
    if (name.find('/') != std::string::npos || !QFile::exists(path)) {
        return std::nullopt;
    }
    QImageReader reader(path);
    reader.setScaledSize(QSize(pixelSize, pixelSize));
    const QImage drawn = reader.read().convertToFormat(QImage::Format_ARGB32);
    if (drawn.isNull()) {
        return std::nullopt;
    }
    // Dark strokes are ink and white ones cut gaps (the slash through the microphone):
    // the mask keeps each pixel's darkness as its coverage.
    QImage mask(drawn.size(), QImage::Format_ARGB32);
    for (int y = 0; y < drawn.height(); ++y) {
        const auto* source = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
        auto* target = reinterpret_cast<QRgb*>(mask.scanLine(y));
        for (int x = 0; x < drawn.width(); ++x) {
            target[x] = qRgba(0, 0, 0, qAlpha(source[x]) * (255 - qGray(source[x])) / 255);
        }
    }
    return TemplateImage{mask}.tinted(colour);
}

} // namespace kestrovane
