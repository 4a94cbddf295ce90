#include "SettingsFeature/Views/SettingsView.hpp"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

namespace kestrovane {

SettingsView SettingsView::make(QQmlEngine& engine, SettingsViewInputs inputs, QString& error) {
    auto adapter = std::make_unique<SettingsViewAdapter>(std::move(inputs));
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Kestrovane/Settings/SettingsView.qml")));
    std::unique_ptr<QObject> created(
        component.isReady()
            ? component.createWithInitialProperties({{QStringLiteral("adapter"), QVariant::fromValue(adapter.get())}})
            : nullptr);
    auto* item = qobject_cast<QQuickItem*>(created.get());
    if (item == nullptr) {
        error = component.errorString();
        return {};
    }
    created.release();
    auto* const owned = adapter.release();
    owned->setParent(item);
    return {std::unique_ptr<QQuickItem>(item), owned};
}

} // namespace kestrovane
