/*
 * Loads the onboarding QML view and ties its adapter to it. The adapter exists first because the
 * view takes its state and pointer as initial properties; later states are written into the view
 * on stateChanged.
 */
#include "OnboardingFeature/Views/OnboardingView.hpp"

#include "KestrovaneViewToolkit/QmlItemCreation.hpp"
#include "OnboardingFeature/Views/OnboardingViewAdapter.hpp"

#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>

namespace kestrovane {

OnboardingView OnboardingView::make(QQmlEngine& engine, OnboardingViewInputs inputs, QString& error) {
    auto adapter = std::make_unique<OnboardingViewAdapter>(std::move(inputs));
    auto view = createQmlItem(engine, QUrl(QStringLiteral("qrc:/qt/qml/Kestrovane/Onboarding/OnboardingView.qml")),
                              {{QStringLiteral("viewState"), QVariant::fromValue(adapter->state())},
                               {QStringLiteral("adapter"), QVariant::fromValue(adapter.get())}},
                              error);
    if (!view) {
        return {};
    }
    auto* item = view.get();
    // From here the root item deletes the adapter. Until the view has loaded, the unique_ptr frees
    // it on the early return.
    auto* const owned = adapter.release();
    owned->setParent(item);
    QObject::connect(owned, &OnboardingViewAdapter::stateChanged, item, [item, owned] {
        QQmlProperty::write(item, QStringLiteral("viewState"), QVariant::fromValue(owned->state()));
    });
    return {std::move(view), owned};
}

} // namespace kestrovane
