/*
 * Draws the small white images the confetti uses in memory, and registers that drawing with a QML
 * engine.
 */
#include "Platform/Confetti/ConfettiPieceImageProvider.hpp"

#include <QPainter>
#include <QQmlEngine>

namespace kestrovane {

ConfettiPieceImageProvider::ConfettiPieceImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage ConfettiPieceImageProvider::requestImage(const QString& id, QSize* size, const QSize&) {
    QImage image;
    if (id == QLatin1String("square")) {
        image = QImage(8, 8, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
    } else if (id == QLatin1String("strip")) {
        image = QImage(16, 16, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // The temporary painter ends with this statement, before the image is returned; the bar
        // leaves 5 clear columns on either side.
        QPainter(&image).fillRect(QRect(5, 0, 6, 16), Qt::white);
    } else if (id == QLatin1String("fade")) {
        image = QImage(64, 1, QImage::Format_ARGB32);
        for (int x = 0; x < image.width(); ++x) {
            // Dividing by 63 makes the last pixel fully clear: x = 32 gives 255 - 129 = 126, x =
            // 63 gives 0.
            image.setPixel(x, 0, qRgba(255, 255, 255, 255 - x * 255 / (image.width() - 1)));
        }
    }
    // An unknown id leaves the image null, so the size reported is 0 x 0.
    if (size != nullptr) {
        *size = image.size();
    }
    return image;
}

void ConfettiPieceImageProvider::installUnlessPresent(QQmlEngine& engine) {
    if (engine.imageProvider(QStringLiteral("confetti")) == nullptr) {
        // The engine takes ownership of the provider.
        engine.addImageProvider(QStringLiteral("confetti"), new ConfettiPieceImageProvider);
    }
}

} // namespace kestrovane
