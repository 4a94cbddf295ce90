#include "Platform/Windows/PlatformQmlEngine.hpp"

#include "KestrovaneViewToolkit/QmlItemCreation.hpp"
#include "Platform/Windows/LiveViewEnvironment.hpp"

#include <QCoreApplication>
#include <QPointer>
#include <QQmlAbstractUrlInterceptor>
#include <QQmlEngine>
#include <QQuickItem>
#include <QUrl>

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

namespace {

QPointer<QQmlEngine>& sharedEngine() {
    static QPointer<QQmlEngine> engine;
    return engine;
}

} // namespace

QQmlEngine& platformQmlEngine() {
    auto& engine = sharedEngine();
    if (!engine) {
        engine = new QQmlEngine(QCoreApplication::instance());
        // Qt 6.4 does not look there by itself; a module importing another's QML components needs it.
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        static LocalOnlyUrlInterceptor interceptor;
        engine->addUrlInterceptor(&interceptor);
        installLiveViewEnvironment(*engine);
    }
    return *engine;
}

void releasePlatformQmlEngine() {
    delete sharedEngine().data();
}

QUrl platformQmlComponentUrl(const QString& fileName) {
    return QUrl(QStringLiteral("qrc:/qt/qml/Kestrovane/Platform/") + fileName);
}

std::unique_ptr<QQuickItem> createPlatformQmlView(const QString& fileName, const QVariantMap& properties,
                                                  QString& error) {
    return createQmlItem(platformQmlEngine(), platformQmlComponentUrl(fileName), properties, error);
}

} // namespace kestrovane
