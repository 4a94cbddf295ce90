/*
 * Paints a synthetic test picture and turns it into the camera frame value that the views show. A
 * fixture object gives the size, the card is painted at that size, and the platform's preview
 * conversion makes the frame's image from it.
 */
#include "CameraTestCard.hpp"

#include "LauncherFeature/Views/Camera/CameraFrameValue.hpp"
#include "Platform/Multimedia/CameraFrameConversion.hpp"

#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <array>

namespace kestrovane::CameraTestCard {
namespace {

// Colour bars over a grey ramp, with an "F" in the top left corner that shows
// which way the picture is turned.
QImage testCard(int width, int height) {
    // A new QImage has uninitialised pixels; the bars (upper 70%) and the ramp (lower 30%)
    // together cover them.
    QImage card(width, height, QImage::Format_RGB32);
    QPainter painter(&card);
    const std::array<QColor, 7> bars = {QColor(192, 192, 192), QColor(192, 192, 0), QColor(0, 192, 192),
                                        QColor(0, 192, 0),     QColor(192, 0, 192), QColor(192, 0, 0),
                                        QColor(0, 0, 192)};
    const double barWidth = double(width) / bars.size();
    for (std::size_t i = 0; i < bars.size(); ++i) {
        // The extra pixel hides seams when the width does not divide by seven. At width 700 the
        // third bar runs from 200 to 301, and the fourth paints over its last pixel.
        painter.fillRect(QRectF(i * barWidth, 0, barWidth + 1, height * 0.7), bars[i]);
    }
    QLinearGradient ramp(0, 0, width, 0);
    ramp.setColorAt(0, Qt::black);
    ramp.setColorAt(1, Qt::white);
    painter.fillRect(QRectF(0, height * 0.7, width, height * 0.3), ramp);
    QFont font;
    font.setPixelSize(height / 4);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(width * 0.25, height * 0.05, width / 2.0, height * 0.4), Qt::AlignLeft | Qt::AlignTop,
                     QStringLiteral("F"));
    return card;
}

} // namespace

std::optional<QVariant> frame(const QVariantMap& object) {
    const auto card = object.value(QStringLiteral("cameraTestCard")).toMap();
    if (card.isEmpty()) {
        return std::nullopt;
    }
    const auto image = CameraFrameConversion::preview(
        testCard(card.value(QStringLiteral("width")).toInt(), card.value(QStringLiteral("height")).toInt()));
    // A failed conversion still counts as an answer: the object is replaced by an invalid
    // QVariant, not left as it was.
    return image ? QVariant::fromValue(CameraFrame{image, 1}) : QVariant();
}

} // namespace kestrovane::CameraTestCard
