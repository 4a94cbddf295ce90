#include "Platform/Windows/PlatformQmlEngine.hpp"

#include "Platform/Confetti/ConfettiPieceImageProvider.hpp"
#include "Platform/Windows/PaintedImageItem.hpp"

#include <QCoreApplication>
#include <QPointer>
#include <QQmlAbstractUrlInterceptor>
#include <QQmlEngine>

namespace kestrovane {
namespace {

// The shell's views load only what the program ships and what C++ hands them;
// anything from the network is refused.
class LocalOnlyUrlInterceptor final : public QQmlAbstractUrlInterceptor {
public:
    QUrl intercept(const QUrl& url, DataType) override {
        const auto scheme = url.scheme();
        return scheme == QLatin1String("qrc") || scheme == QLatin1String("image") || url.isLocalFile() ||
                       scheme.isEmpty()
                   ? url
                   : QUrl();
    }
};

} // namespace

QQmlEngine& platformQmlEngine() {
    static QPointer<QQmlEngine> engine;
    if (!engine) {
        static const bool registered = [] {
            qmlRegisterType<PaintedImageItem>("Kestrovane.Platform", 1, 0, "PaintedImage");
            return true;
        }();
        (void)registered;
        engine = new QQmlEngine(QCoreApplication::instance());
        static LocalOnlyUrlInterceptor interceptor;
        engine->addUrlInterceptor(&interceptor);
        engine->addImageProvider(QStringLiteral("confetti"), new ConfettiPieceImageProvider);
    }
    return *engine;
}

} // namespace kestrovane
