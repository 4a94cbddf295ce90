#pragma once

#include <QQuickImageProvider>

class QQmlEngine;

namespace kestrovane {

// The white shapes the confetti particles are drawn from, coloured per cell:
// "square" (8 x 8), "strip" (6 x 16, centred on a 16-pixel square so particles keep
// its shape) and "fade", the colour table that fades a piece out over its life.
class ConfettiPieceImageProvider final : public QQuickImageProvider {
public:
    ConfettiPieceImageProvider();
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

    // Serves `engine` as "confetti", the name the confetti view draws from, unless it
    // has a provider of that name already.
    static void installUnlessPresent(QQmlEngine& engine);
};

} // namespace kestrovane
