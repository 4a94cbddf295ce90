#include "KestrovaneViewToolkit/QmlItemCreation.hpp"

#include <QQmlComponent>
#include <QQuickItem>

namespace kestrovane {

std::unique_ptr<QQuickItem> createQmlItem(QQmlEngine& engine, const QUrl& url, const QVariantMap& properties,
                                          QString& error) {
    QQmlComponent component(&engine, url);
    // Qt 6.4 crashes when a component that failed to load is asked to create.
    std::unique_ptr<QObject> created(component.isReady() ? component.createWithInitialProperties(properties) : nullptr);
    if (auto* item = qobject_cast<QQuickItem*>(created.get())) {
        created.release();
        return std::unique_ptr<QQuickItem>(item);
    }
    error = component.isError() ? component.errorString() : QStringLiteral("%1 is not an item").arg(url.toString());
    return nullptr;
}

} // namespace kestrovane
