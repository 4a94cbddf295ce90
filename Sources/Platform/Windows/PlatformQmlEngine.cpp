#include "Platform/Windows/PlatformQmlEngine.hpp"

#include "Platform/Confetti/ConfettiPieceImageProvider.hpp"
#include "Platform/Windows/PaintedImageItem.hpp"

#include <QCoreApplication>
#include <QPointer>
#include <QQmlEngine>

namespace kestrovane {

QQmlEngine& platformQmlEngine() {
    static QPointer<QQmlEngine> engine;
    if (!engine) {
        static const bool registered = [] {
            qmlRegisterType<PaintedImageItem>("Kestrovane.Platform", 1, 0, "PaintedImage");
            return true;
        }();
        (void)registered;
        engine = new QQmlEngine(QCoreApplication::instance());
        engine->addImageProvider(QStringLiteral("confetti"), new ConfettiPieceImageProvider);
    }
    return *engine;
}

} // namespace kestrovane
