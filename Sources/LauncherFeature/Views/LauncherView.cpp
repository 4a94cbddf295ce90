#include "LauncherFeature/Views/LauncherView.hpp"

#include "KestrovaneShared/Logger.hpp"
#include "LauncherFeature/Scene/LauncherViewLifecycleBridge.hpp"
#include "LauncherFeature/Views/LauncherViewModel.hpp"

#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>

namespace kestrovane::LauncherView {

std::unique_ptr<QQuickItem> make(Dependencies dependencies) {
    auto model =
        std::make_unique<LauncherViewModel>(std::move(dependencies.source), std::move(dependencies.onCommandCompleted));
    // The view's component in its QML module, Kestrovane.Launcher.
    QQmlComponent component(&dependencies.engine,
                            QUrl(QStringLiteral("qrc:/qt/qml/Kestrovane/Launcher/LauncherView.qml")));
    // Qt 6.4 crashes when a component that failed to load is asked to create.
    std::unique_ptr<QObject> created(
        component.isReady()
            ? component.createWithInitialProperties({{QStringLiteral("launcher"), QVariant::fromValue(model.get())}})
            : nullptr);
    auto* item = qobject_cast<QQuickItem*>(created.get());
    if (!item) {
        static const Logger logger("LauncherView");
        logger.error("the launcher view did not load: " + component.errorString().toStdString());
        return nullptr;
    }
    created.release();
    std::unique_ptr<QQuickItem> view(item);

    QPointer<QQuickItem> searchField = view->findChild<QQuickItem*>(QStringLiteral("searchField"));
    const auto release = [searchField] {
        if (searchField) {
            searchField->setFocus(false);
        }
    };
    auto registration = dependencies.lifecycleBridge.registerFocusOwner(
        LauncherViewLifecycleBridge::FocusOwnerID::make(),
        [searchField] {
            if (searchField) {
                searchField->forceActiveFocus();
            }
        },
        release);
    if (!registration.isPresented) {
        release();
    }
    model->hold(std::move(registration.handle));
    model.release()->setParent(view.get()); // the model lives as long as the view
    return view;
}

} // namespace kestrovane::LauncherView
