#include "LauncherFeature/Views/LauncherView.hpp"

#include "KestrovaneShared/Diagnostics/Logger.hpp"
#include "KestrovaneViewToolkit/Images/IconImageProvider.hpp"
#include "KestrovaneViewToolkit/QmlItemCreation.hpp"
#include "LauncherFeature/Search/LauncherSearchSession.hpp"
#include "LauncherFeature/Views/Detail/LauncherCommandDetailFocusOwner.hpp"
#include "LauncherFeature/Views/LauncherResultsFrame.hpp"
#include "LauncherFeature/Views/Publication/LauncherScenePublication.hpp"

#include <QQuickItem>

namespace kestrovane::LauncherView {

std::unique_ptr<QQuickItem> make(Dependencies dependencies) {
    auto& icons = IconImageProvider::install(dependencies.engine, std::move(dependencies.iconClient));
    // Detail views register as focus owners with the same bridge as the scene, so
    // focus handed back when an owner leaves goes to the view in front.
    LauncherCommandDetailFocusOwner::installLifecycleBridge(dependencies.engine, dependencies.lifecycleBridge);
    // The publication starts the scene's lifecycle: made before the view, so the
    // focus owner is registered by the time the panel is presented.
    auto scene = std::make_unique<LauncherScenePublication>(LauncherScenePublicationDependencies{
        .model = dependencies.model,
        .results = dependencies.results,
        .main = dependencies.main,
        .keyBridge = dependencies.keyBridge,
        .lifecycleBridge = dependencies.lifecycleBridge,
        .onCommandCompleted = std::move(dependencies.onCommandCompleted),
        .accessoryDates = std::move(dependencies.accessoryDates),
        .schedule = std::move(dependencies.schedule),
        .icons = &icons,
        .camera = dependencies.camera,
    });
    // The root component in its QML module, Kestrovane.Launcher.
    QString error;
    auto view = createQmlItem(
        dependencies.engine, QUrl(QStringLiteral("qrc:/qt/qml/Kestrovane/Launcher/LauncherSceneView.qml")),
        {{QStringLiteral("scene"), QVariant::fromValue(scene.get())},
         {QStringLiteral("hostApplicationPath"), QString::fromStdString(dependencies.hostApplicationPath)}},
        error);
    if (!view) {
        static const Logger logger("LauncherView");
        logger.error("the launcher scene did not load: " + error.toStdString());
        return nullptr;
    }
    scene.release()->setParent(view.get()); // the scene lives as long as its view
    // After the scene's: its rebuild follows each arrival before the frame does.
    auto& results = dependencies.results;
    std::make_unique<LauncherResultsFrame>(
        results.visibleSectionsDidChange, [&results] { return results.visibleCommands().size(); }, *view)
        .release()
        ->setParent(view.get());
    return view;
}

} // namespace kestrovane::LauncherView
