#pragma once

#include "KestrovaneShared/Callables/Signal.hpp"
#include "LauncherFeature/ContextSuggestion/LauncherContextSuggestion.hpp"
#include "LauncherFeature/ResultList/LauncherAccessoryDateFormatter.hpp"
#include "LauncherFeature/Scene/LauncherSceneAdapter.hpp"
#include "LauncherFeature/Views/Publication/LauncherSceneCamera.hpp"
#include "LauncherFeature/Views/Publication/LauncherSnapshotValues.hpp"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

class ActionPaletteFocusController;
class IconImageProvider;
class LauncherCameraPublication;
class LauncherCommandAuthPanel;
class LauncherCommandFormFocusController;
class LauncherCommandListController;
class LauncherSceneLifecycleModifier;
class LauncherSceneListModel;
class LauncherSurfaceValueNotifier;
class LauncherSceneViewActions;
class LauncherSceneState;
class LauncherSceneSurfaceOperations;
class LauncherSearchSession;
class LauncherViewKeyBridge;
class LauncherViewLifecycleBridge;
class MainExecutor;

struct LauncherScenePublicationDependencies {
    LauncherSceneAdapter::Model model;
    // The search results, whose changes reach the snapshot through the model.
    LauncherSearchSession& results;
    MainExecutor& main;
    // Shared with the panel; either may be absent.
    LauncherViewKeyBridge* keyBridge = nullptr;
    LauncherViewLifecycleBridge* lifecycleBridge = nullptr;
    // Called when a run dismisses the launcher.
    std::function<void()> onCommandCompleted;
    // The result list's accessory dates.
    LauncherAccessoryDateFormatter accessoryDates;
    // The schedule card's texts.
    LauncherContextSuggestion schedule;
    // The engine's icons; absent, the lists carry no icon images.
    IconImageProvider* icons = nullptr;
    // Absent, the camera's slot stays empty.
    std::optional<LauncherSceneCamera> camera{};
};

// The launcher scene as its Qt Quick views read it: the snapshot of the model and
// its presentation values, grouped into read-only records, the lists as models diffed
// on id, the scene's own state, and the actions. It follows every session the
// snapshot reads and the scene state, and rebuilds at most once per main-loop turn.
// It owns the scene state, the surface operations and the lifecycle: the surface
// appears with the publication and disappears when it goes. Main thread only.
//
// How the pieces of this folder fit: each rebuild takes a new snapshot and its
// presentation projection; LauncherSnapshotValueMapper maps them to the
// LauncherSnapshotValues records (search, presentation, scope, menus, footer, scene
// state), published as this object's own properties, and to the rows of the
// LauncherSceneListModel lists (palette and system actions, inline arguments);
// LauncherSurfaceValueMapper maps the projection to the LauncherSurfaceValues, what
// each surface draws, which the LauncherSurfaceValueNotifier (`views`) holds and
// notifies surface by surface. What the views do comes back through
// LauncherSceneViewActions (`actions`); LauncherSceneCamera is the camera the scene
// shows, when there is one.
class LauncherScenePublication final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The launcher scene is published by the launcher.")
    Q_MOC_INCLUDE("LauncherFeature/Views/Publication/LauncherSceneListModel.hpp")
    Q_MOC_INCLUDE("LauncherFeature/Views/Publication/LauncherSceneViewActions.hpp")
    Q_MOC_INCLUDE("LauncherFeature/Views/Publication/LauncherSurfaceValueNotifier.hpp")
    Q_MOC_INCLUDE("LauncherFeature/Views/ResultList/LauncherCommandListController.hpp")
    Q_MOC_INCLUDE("LauncherFeature/Views/Menus/ActionPaletteFocusController.hpp")
    Q_MOC_INCLUDE("LauncherFeature/Views/Forms/LauncherCommandAuthPanel.hpp")
    Q_MOC_INCLUDE("LauncherFeature/Views/Camera/LauncherCameraPublication.hpp")
    Q_MOC_INCLUDE("LauncherFeature/Views/Forms/LauncherCommandFormFocusController.hpp")
    Q_PROPERTY(kestrovane::LauncherSceneSearchValue search READ search NOTIFY searchChanged)
    Q_PROPERTY(kestrovane::LauncherScenePresentationValue presentation READ presentation NOTIFY presentationChanged)
    Q_PROPERTY(kestrovane::LauncherSceneScopeValue scope READ scope NOTIFY scopeChanged)
    Q_PROPERTY(kestrovane::LauncherSceneMenusValue menus READ menus NOTIFY menusChanged)
    Q_PROPERTY(kestrovane::LauncherSceneFooterValue footer READ footer NOTIFY footerChanged)
    Q_PROPERTY(kestrovane::LauncherSceneStateValue sceneState READ sceneState NOTIFY sceneStateChanged)
    // The surfaces' values besides the lists, each notified on its own.
    Q_PROPERTY(kestrovane::LauncherSurfaceValueNotifier* views READ views CONSTANT)
    // The view springs the progress towards the target and writes every frame back.
    Q_PROPERTY(
        double loadingMorphProgress READ loadingMorphProgress WRITE setLoadingMorphProgress NOTIFY sceneStateChanged)
    Q_PROPERTY(bool searchIsFocused READ searchIsFocused WRITE setSearchIsFocused NOTIFY focusChanged)
    // Empty for none.
    Q_PROPERTY(QString focusedInlineArgumentID READ focusedInlineArgumentID WRITE setFocusedInlineArgumentID NOTIFY
                   focusChanged)
    Q_PROPERTY(kestrovane::LauncherSceneListModel* paletteActions READ paletteActions CONSTANT)
    Q_PROPERTY(kestrovane::LauncherSceneListModel* systemActions READ systemActions CONSTANT)
    Q_PROPERTY(kestrovane::LauncherSceneListModel* inlineArguments READ inlineArguments CONSTANT)
    Q_PROPERTY(kestrovane::LauncherSceneViewActions* actions READ actions CONSTANT)
    Q_PROPERTY(kestrovane::LauncherCommandListController* commandList READ commandList CONSTANT)
    Q_PROPERTY(kestrovane::ActionPaletteFocusController* paletteFocus READ paletteFocus CONSTANT)
    // The presented account panel's document and reveal state.
    Q_PROPERTY(kestrovane::LauncherCommandAuthPanel* authPanel READ authPanel CONSTANT)
    Q_PROPERTY(kestrovane::LauncherCommandFormFocusController* formFocus READ formFocus CONSTANT)
    // Null without a camera.
    Q_PROPERTY(kestrovane::LauncherCameraPublication* camera READ camera CONSTANT)

public:
    explicit LauncherScenePublication(LauncherScenePublicationDependencies dependencies, QObject* parent = nullptr);
    ~LauncherScenePublication() override;

    [[nodiscard]] LauncherSceneSearchValue search() const;
    [[nodiscard]] LauncherScenePresentationValue presentation() const;
    [[nodiscard]] LauncherSceneScopeValue scope() const;
    [[nodiscard]] LauncherSceneMenusValue menus() const;
    [[nodiscard]] LauncherSceneFooterValue footer() const;
    [[nodiscard]] LauncherSceneStateValue sceneState() const;
    [[nodiscard]] LauncherSurfaceValueNotifier* views() const;
    [[nodiscard]] double loadingMorphProgress() const;
    void setLoadingMorphProgress(double progress);
    [[nodiscard]] bool searchIsFocused() const;
    void setSearchIsFocused(bool focused);
    [[nodiscard]] QString focusedInlineArgumentID() const;
    void setFocusedInlineArgumentID(const QString& argumentID);

    [[nodiscard]] LauncherSceneListModel* paletteActions() const;
    [[nodiscard]] LauncherSceneListModel* systemActions() const;
    [[nodiscard]] LauncherSceneListModel* inlineArguments() const;
    [[nodiscard]] LauncherSceneViewActions* actions() const;
    [[nodiscard]] LauncherCommandListController* commandList() const;
    [[nodiscard]] ActionPaletteFocusController* paletteFocus() const;
    [[nodiscard]] LauncherCommandAuthPanel* authPanel() const;
    [[nodiscard]] LauncherCommandFormFocusController* formFocus() const;
    [[nodiscard]] LauncherCameraPublication* camera() const;

    // The footer's row in the scene's coordinates, whenever it moves; the result list
    // keeps its rows clear of it.
    Q_INVOKABLE void reportFooterFrame(qreal x, qreal y, qreal width, qreal height);

    // The snapshot shown now.
    [[nodiscard]] const LauncherSceneSnapshot& snapshot() const;
    // The scene state and operations the views and the key bridge act on.
    [[nodiscard]] LauncherSceneState& state() const;
    [[nodiscard]] LauncherSceneSurfaceOperations& operations() const;

Q_SIGNALS:
    void searchChanged();
    void presentationChanged();
    void scopeChanged();
    void menusChanged();
    void footerChanged();
    void sceneStateChanged();
    void focusChanged();

private:
    struct Parts;

    void follow(LauncherScenePublicationDependencies& dependencies);
    // `modelChanged`: the sessions changed, so the snapshot is read again.
    void scheduleRebuild(bool modelChanged);
    void rebuild();
    void publish(LauncherSnapshotValues values);
    // A keyboard selection of a command with arguments moves focus into its first
    // blank required one; a command without arguments gives it to the query.
    void followArgumentSelection();
    void focusMissingArgument(const std::string& argumentID);

    std::unique_ptr<Parts> parts_;
};

} // namespace kestrovane
