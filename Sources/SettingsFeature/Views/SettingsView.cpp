/*
 * Loads the settings root item from QML with its adapter, which is made first because the item
 * receives it as an initial property.
 */
#include "SettingsFeature/Views/SettingsView.hpp"

#include "KestrovaneViewToolkit/QmlItemCreation.hpp"

#include <QQmlEngine>
#include <QQuickItem>

namespace kestrovane {

SettingsView SettingsView::make(QQmlEngine& engine, SettingsViewInputs inputs, QString& error) {
    auto adapter = std::make_unique<SettingsViewAdapter>(std::move(inputs));
    auto view = createQmlItem(engine, QUrl(QStringLiteral("qrc:/qt/qml/Kestrovane/Settings/SettingsView.qml")),
                              {{QStringLiteral("adapter"), QVariant::fromValue(adapter.get())}}, error);
    if (!view) {
        return {};
    }
    // Ownership passes to the root item only once it exists; on the failure path above, the
    // unique_ptr deletes the adapter.
    auto* const owned = adapter.release();
    owned->setParent(view.get());
    return {std::move(view), owned};
}

} // namespace kestrovane
