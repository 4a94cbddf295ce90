#include "OnboardingFeature/Views/OnboardingView.hpp"

#include "OnboardingFeature/Views/OnboardingViewAdapter.hpp"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>

namespace kestrovane {

OnboardingView OnboardingView::make(QQmlEngine& engine, OnboardingViewInputs inputs, QString& error) {
    auto adapter = std::make_unique<OnboardingViewAdapter>(std::move(inputs));
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Kestrovane/Onboarding/OnboardingView.qml")));
    std::unique_ptr<QObject> created(component.isReady()
                                         ? component.createWithInitialProperties(
                                               {{QStringLiteral("viewState"), QVariant::fromValue(adapter->state())},
                                                {QStringLiteral("adapter"), QVariant::fromValue(adapter.get())}})
                                         : nullptr);
    auto* item = qobject_cast<QQuickItem*>(created.get());
    if (item == nullptr) {
        error = component.errorString();
        return {};
    }
    created.release();
    auto* const owned = adapter.release();
    owned->setParent(item);
    QObject::connect(owned, &OnboardingViewAdapter::stateChanged, item, [item, owned] {
        QQmlProperty::write(item, QStringLiteral("viewState"), QVariant::fromValue(owned->state()));
    });
    return {std::unique_ptr<QQuickItem>(item), owned};
}

} // namespace kestrovane
