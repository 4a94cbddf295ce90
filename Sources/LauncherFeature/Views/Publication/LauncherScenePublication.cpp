/*
 * Keeps a Qt-facing picture of the launcher scene in step with the sessions behind it. A change in
 * a session or in the scene state schedules one posted rebuild, which renews the snapshot if a
 * session changed, projects it together with the scene state, and hands the result to the list
 * models, controllers, value records and lifecycle. Focus takes a shorter path: it is read live
 * from the surface operations and notified at once, without a rebuild. The private parts struct
 * holds all shared state, and its construction order matters because later members are built from
 * earlier ones.
 */
#include "LauncherFeature/Views/Publication/LauncherScenePublication.hpp"

#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"
#include "LauncherFeature/Interaction/LauncherCommandSelectionSession.hpp"
#include "LauncherFeature/Interaction/LauncherExecutionFeedbackSession.hpp"
#include "LauncherFeature/Interaction/LauncherInlineArgumentSession.hpp"
#include "LauncherFeature/Interaction/LauncherSearchInteractionCoordinator.hpp"
#include "LauncherFeature/Interaction/LauncherStatusSession.hpp"
#include "LauncherFeature/Navigation/LauncherCommandScopeSession.hpp"
#include "LauncherFeature/Navigation/LauncherDestinationSession.hpp"
#include "LauncherFeature/Navigation/LauncherTransientMenuSession.hpp"
#include "LauncherFeature/Scene/LauncherSceneLifecycleModifier.hpp"
#include "LauncherFeature/Scene/LauncherScenePresentationProjection.hpp"
#include "LauncherFeature/Scene/LauncherSceneResultContent.hpp"
#include "LauncherFeature/Scene/LauncherSceneState.hpp"
#include "LauncherFeature/Scene/LauncherSceneSurfaceOperations.hpp"
#include "LauncherFeature/Scene/LauncherSearchInputRow.hpp"
#include "LauncherFeature/Search/LauncherSearchSession.hpp"
#include "LauncherFeature/Views/Camera/LauncherCameraPublication.hpp"
#include "LauncherFeature/Views/Forms/LauncherCommandAuthPanel.hpp"
#include "LauncherFeature/Views/Forms/LauncherCommandFormFocusController.hpp"
#include "LauncherFeature/Views/Menus/ActionPaletteFocusController.hpp"
#include "LauncherFeature/Views/Publication/LauncherSceneListModel.hpp"
#include "LauncherFeature/Views/Publication/LauncherSceneViewActions.hpp"
#include "LauncherFeature/Views/Publication/LauncherSnapshotValueMapper.hpp"
#include "LauncherFeature/Views/Publication/LauncherSurfaceValueMapper.hpp"
#include "LauncherFeature/Views/Publication/LauncherSurfaceValueNotifier.hpp"
#include "LauncherFeature/Views/ResultList/LauncherCommandListController.hpp"
#include "LauncherFeature/Views/ToolkitTextMeasurer.hpp"

#include <algorithm>

namespace kestrovane {

namespace Mapper = LauncherSnapshotValueMapper;

// Members are initialised in the order they are declared below, not in the order of the
// initialiser list, so moving a declaration can hand an unbuilt member to another's constructor.
// The operations need the state and the model actions, and the lifecycle needs the operations.
struct LauncherScenePublication::Parts {
    // Moves the completion callback, the schedule and the accessory dates out of `dependencies`,
    // so code that runs afterwards must not read those three again.
    Parts(LauncherScenePublication& owner, LauncherScenePublicationDependencies& dependencies)
        : model(dependencies.model), main(dependencies.main),
          modelActions(LauncherSceneAdapter::makeActions(model, std::move(dependencies.onCommandCompleted))),
          snapshot(LauncherSceneAdapter::makeSnapshot(model)),
          operations(state, main, currentSnapshot(), modelActions.search),
          lifecycle(state, dependencies.keyBridge, dependencies.lifecycleBridge, keyRoutingActions(),
                    operations.lifecycleCallbacks()),
          paletteActions(new LauncherSceneListModel(Mapper::actionRoles, &owner)),
          systemActions(new LauncherSceneListModel(Mapper::actionRoles, &owner)),
          inlineArguments(new LauncherSceneListModel(Mapper::argumentRoles, &owner)),
          actions(new LauncherSceneViewActions(modelActions, currentSnapshot(), operations, &owner)),
          views(new LauncherSurfaceValueNotifier(&owner)), icons(dependencies.icons),
          schedule(std::move(dependencies.schedule)),
          commandList(
              new LauncherCommandListController(std::move(dependencies.accessoryDates), listCallbacks(), &owner)),
          paletteFocus(new ActionPaletteFocusController(main, dependencies.lifecycleBridge, &owner)),
          authPanel(new LauncherCommandAuthPanel(main, &owner)),
          formFocus(new LauncherCommandFormFocusController(main, dependencies.lifecycleBridge, &owner)),
          camera(dependencies.camera ? new LauncherCameraPublication(dependencies.camera->model,
                                                                     dependencies.camera->coordinator, &owner)
                                     : nullptr),
          weakFactory(owner) {
        commandList->setIconImages(icons);
    }

    // A row opens as a click on it: selected by the pointer, then run.
    LauncherCommandListController::Callbacks listCallbacks() {
        // The callbacks capture this struct and look its members up when they are called, so they
        // act on current state rather than on what existed when the list controller was built.
        return {
            .onOpen =
                [this](const LauncherCommand& command) {
                    modelActions.search.select(command, SelectionSource::mouse);
                    modelActions.search.execute(command);
                },
            .onOpenTrackingDetails =
                [this](const LauncherCommand& command) {
                    (void)modelActions.presentation.openTrackingDetails(command, SelectionSource::mouse);
                },
            .onLoadMore = [this](const LauncherCommand& command) { modelActions.search.loadMore(command); },
            .onViewportFrame = [this](const SceneRect& frame) { state.setCommandListViewportFrame(frame); },
        };
    }

    // The surface's own key actions, and Tab through a form's fields and the account panel's buttons.
    LauncherViewKeyRouter::Actions keyRoutingActions() {
        // Runs while the lifecycle is being constructed, before `formFocus` and `authPanel` are
        // set. That works because the lambdas read those pointers only when a key arrives; calling
        // one of them here would use an uninitialised pointer.
        auto actions = operations.keyRoutingActions();
        actions.stepFormFocus = [this](bool backward) { return formFocus->step(backward); };
        actions.stepAuthFocus = [this] { return authPanel->stepFocus(); };
        actions.pressFocusedAuthButton = [this] {
            // Submitting is the default: it runs whenever the secondary button does not hold the
            // focus, not only when the primary one does. Both branches report the key as handled.
            if (authPanel->isSecondaryFocused()) {
                modelActions.presentation.executeAuthSecondary();
            } else {
                modelActions.presentation.submitAuth();
            }
            return true;
        };
        return actions;
    }

    // Gives access to the snapshot member itself, not to a copy, so whoever holds this function
    // reads the newest snapshot after each rebuild.
    std::function<const LauncherSceneSnapshot&()> currentSnapshot() {
        return [this]() -> const LauncherSceneSnapshot& { return snapshot; };
    }

    LauncherSceneAdapter::Model model;
    MainExecutor& main;
    LauncherSceneActions modelActions;
    // Built once with the parts, then assigned in place by rebuild(). Its address stays the same
    // for the life of the publication while its contents change.
    LauncherSceneSnapshot snapshot;
    LauncherSceneState state;
    LauncherSceneSurfaceOperations operations;
    LauncherSceneLifecycleModifier lifecycle;
    // The records last published. publish() compares new values with these to decide which signals
    // to emit.
    LauncherSnapshotValues snapshotValues;
    // Children of the publication.
    LauncherSceneListModel* paletteActions;
    LauncherSceneListModel* systemActions;
    LauncherSceneListModel* inlineArguments;
    LauncherSceneViewActions* actions;
    LauncherSurfaceValueNotifier* views;
    IconImageProvider* icons;
    LauncherContextSuggestion schedule;
    LauncherCommandListController* commandList;
    ActionPaletteFocusController* paletteFocus;
    LauncherCommandAuthPanel* authPanel;
    LauncherCommandFormFocusController* formFocus;
    LauncherCameraPublication* camera;
    ToolkitTextMeasurer measurer;
    // What the inline-argument focus follows: the selected command and its arguments.
    std::optional<std::pair<std::optional<std::string>, std::vector<LauncherInlineArgument>>> argumentSelection;
    // True from the moment a rebuild is posted until it starts; further requests in between join
    // the one already waiting.
    bool isRebuildScheduled = false;
    // True when a session has changed since the snapshot was taken. When it is false, a rebuild
    // reuses the snapshot and only projects it again with the current scene state.
    bool isSnapshotStale = false;
    std::vector<SignalConnection> connections;
    // Declared last so that it is destroyed first, before the members that its bound calls would
    // touch.
    WeakReferenceFactory<LauncherScenePublication> weakFactory;
};

// The first rebuild is called directly rather than posted, so the properties and lists are filled
// before the constructor returns. It uses the snapshot made with the parts, since nothing has
// marked that stale. The lifecycle therefore gets one update before it is told to appear.
LauncherScenePublication::LauncherScenePublication(LauncherScenePublicationDependencies dependencies, QObject* parent)
    : QObject(parent), parts_(std::make_unique<Parts>(*this, dependencies)) {
    follow(dependencies);
    rebuild();
    parts_->lifecycle.appear(LauncherSceneLifecycleModifier::Inputs::of(
        LauncherScenePresentationProjection(parts_->snapshot, parts_->state)));
}

LauncherScenePublication::~LauncherScenePublication() {
    // The connections go before the lifecycle disappears, so that changes made while it shuts down
    // no longer schedule rebuilds or emit signals from an object being destroyed.
    parts_->connections.clear();
    parts_->lifecycle.disappear();
}

// Sorts the signals by what they make out of date. Session signals mark the snapshot stale, scene
// state signals ask only for a new projection, and the missing-argument and focus signals are
// acted on immediately.
void LauncherScenePublication::follow(LauncherScenePublicationDependencies& dependencies) {
    auto& model = parts_->model;
    const auto sessionChanged = parts_->weakFactory.bind(&LauncherScenePublication::scheduleRebuild, true);
    // Adapts signals that carry an argument: whichever field changed, the whole snapshot is read
    // again.
    const auto anyField = [sessionChanged](const auto&) { sessionChanged(); };
    auto& connections = parts_->connections;
    connections.push_back(model.search.queryChanged.connect(sessionChanged));
    connections.push_back(dependencies.results.revisionDidChange.connect(sessionChanged));
    connections.push_back(dependencies.results.visibleCommandsDidChange.connect(sessionChanged));
    connections.push_back(dependencies.results.visibleSectionsDidChange.connect(sessionChanged));
    connections.push_back(model.selection.stateChanged.connect(sessionChanged));
    connections.push_back(model.inlineArguments.valuesChanged.connect(sessionChanged));
    connections.push_back(model.inlineArguments.missingMarked.connect(
        parts_->weakFactory.bind(&LauncherScenePublication::focusMissingArgument)));
    connections.push_back(model.status.messageChanged.connect(sessionChanged));
    connections.push_back(model.feedback.feedbackChanged.connect(sessionChanged));
    connections.push_back(model.menus.changed.connect(anyField));
    connections.push_back(model.destinations.changed.connect(anyField));
    connections.push_back(model.scope.changed.connect(anyField));
    // The scene's own state feeds the projection, not the snapshot.
    connections.push_back(parts_->state.changed.connect(
        [stateChanged = parts_->weakFactory.bind(&LauncherScenePublication::scheduleRebuild, false)](const auto&) {
            stateChanged();
        }));
    connections.push_back(parts_->operations.changed.connect([this](LauncherSceneSurfaceOperations::Field field) {
        // The morph target is part of the values a rebuild maps from the operations, so it needs
        // one. The other fields are read live by the focus getters, so telling the views to read
        // them again is enough.
        if (field == LauncherSceneSurfaceOperations::Field::loadingMorphTarget) {
            scheduleRebuild(false);
        } else {
            Q_EMIT focusChanged();
        }
    }));
}

void LauncherScenePublication::scheduleRebuild(bool modelChanged) {
    // Merged before the early return on purpose. If a scene state change has posted a rebuild and
    // a session change follows, the second call posts nothing, yet it must still mark the snapshot
    // stale or the rebuild would show old session data. A later call with false does not clear the
    // mark.
    parts_->isSnapshotStale = parts_->isSnapshotStale || modelChanged;
    if (std::exchange(parts_->isRebuildScheduled, true)) {
        return;
    }
    parts_->main.post(parts_->weakFactory.bind(&LauncherScenePublication::rebuild));
}

void LauncherScenePublication::rebuild() {
    // Cleared before any work, so a change raised during this rebuild posts another one instead of
    // being swallowed.
    parts_->isRebuildScheduled = false;
    if (std::exchange(parts_->isSnapshotStale, false)) {
        parts_->snapshot = LauncherSceneAdapter::makeSnapshot(parts_->model);
    }
    const LauncherScenePresentationProjection projection(parts_->snapshot, parts_->state);
    const auto& snapshot = parts_->snapshot;
    // Lists and controllers are updated before publish() emits. A view reacting to `menusChanged`
    // thus finds the action rows already matching the new menu values.
    parts_->paletteActions->setRows(Mapper::actionRows(snapshot.menus.actionPalette.visibleActions));
    parts_->systemActions->setRows(Mapper::actionRows(snapshot.menus.systemActions));
    parts_->inlineArguments->setRows(Mapper::argumentRows(snapshot.search));
    parts_->paletteFocus->setSnapshotVisible(snapshot.menus.isActionPaletteVisible);
    // Before the destination switches, so the views appear with their documents.
    if (snapshot.presentation.authDocument) {
        parts_->authPanel->setDocument(*snapshot.presentation.authDocument);
    }
    // Passed on even when there is no form document, unlike the account document above, which is
    // handed over only when present, so the account panel is not told here when its document goes.
    parts_->formFocus->setDocument(snapshot.presentation.formDocument);
    parts_->commandList->setSnapshot(LauncherSceneResultContentView::commandListSnapshot(projection),
                                     parts_->state.footerContentFrame());
    publish(Mapper::values(projection, parts_->operations));
    parts_->views->setValues(
        LauncherSurfaceValueMapper::make(projection, parts_->measurer, parts_->icons, parts_->schedule));
    parts_->lifecycle.update(LauncherSceneLifecycleModifier::Inputs::of(projection));
    followArgumentSelection();
}

// Moves the focus only when the selected command or its list of arguments changes. The typed
// argument values are not part of the comparison, so typing into a field does not pull the focus
// elsewhere.
void LauncherScenePublication::followArgumentSelection() {
    const auto& search = parts_->snapshot.search;
    auto selection = std::pair(search.selectedCommandID, search.selectedInlineArguments);
    // The first call comes from the constructor's rebuild. It records the selection as a baseline
    // and leaves the focus alone.
    const bool isFirst = !parts_->argumentSelection;
    if (!isFirst && *parts_->argumentSelection == selection) {
        return;
    }
    // Recorded even if the checks below then leave the focus where it is. A selection made behind
    // an open menu is therefore not acted on later, when the menu closes.
    parts_->argumentSelection = std::move(selection);
    // The result has three cases: no target leaves the focus alone, a target without an argument
    // ID means the query field, and a target with one means that argument's field.
    const auto target = LauncherSearchInputRow::focusTarget(search.selectedInlineArguments, search.inlineArgumentValues,
                                                            search.selectionSource);
    // A field that is not on screen takes no focus: the hidden query field would take
    // the keys of a document or an open menu.
    const auto& snapshot = parts_->snapshot;
    const bool isInputRowInFront = !snapshot.presentation.authDocument && !snapshot.presentation.formDocument &&
                                   !snapshot.presentation.detailDocument && !snapshot.menus.isActionPaletteVisible &&
                                   !snapshot.menus.isSystemMenuVisible;
    if (isFirst || !target || !isInputRowInFront) {
        return;
    }
    auto& operations = parts_->operations;
    if (!target->argumentID) {
        // The argument focus is released before the query takes it, so the two are not both set in
        // between.
        operations.setFocusedInlineArgumentID(std::nullopt);
        operations.setSearchIsFocused(true);
        return;
    }
    // After the update that drew the argument's field.
    parts_->main.post(parts_->weakFactory.bind([argumentID = *target->argumentID](LauncherScenePublication& self) {
        self.parts_->operations.setSearchIsFocused(false);
        self.parts_->operations.setFocusedInlineArgumentID(argumentID);
    }));
}

// A run refused for a blank required argument gives its field the keyboard, again
// after each refusal: the field lets go of the focus first so that it takes it anew.
void LauncherScenePublication::focusMissingArgument(const std::string& argumentID) {
    auto& operations = parts_->operations;
    operations.setFocusedInlineArgumentID(std::nullopt);
    operations.setSearchIsFocused(false);
    operations.setFocusedInlineArgumentID(argumentID);
}

void LauncherScenePublication::publish(LauncherSnapshotValues values) {
    auto& shown = parts_->snapshotValues;
    // Stores the new value before emitting, because a handler reads the property back through its
    // getter and must find the new record there. Groups are compared separately: if only the
    // footer differs, `footerChanged` is the only signal sent.
    const auto replace = [this](auto& stored, auto& next, void (LauncherScenePublication::*notify)()) {
        if (stored != next) {
            stored = std::move(next);
            Q_EMIT(this->*notify)();
        }
    };
    replace(shown.search, values.search, &LauncherScenePublication::searchChanged);
    replace(shown.presentation, values.presentation, &LauncherScenePublication::presentationChanged);
    replace(shown.scope, values.scope, &LauncherScenePublication::scopeChanged);
    replace(shown.menus, values.menus, &LauncherScenePublication::menusChanged);
    replace(shown.footer, values.footer, &LauncherScenePublication::footerChanged);
    // This signal also notifies `loadingMorphProgress`, although that getter reads the live scene
    // state and not the record stored here.
    replace(shown.sceneState, values.sceneState, &LauncherScenePublication::sceneStateChanged);
}

// Returns the record as last published. After a session change it keeps the earlier value until
// the posted rebuild has run; the other record getters below behave the same way.
LauncherSceneSearchValue LauncherScenePublication::search() const {
    return parts_->snapshotValues.search;
}

LauncherScenePresentationValue LauncherScenePublication::presentation() const {
    return parts_->snapshotValues.presentation;
}

LauncherSceneScopeValue LauncherScenePublication::scope() const {
    return parts_->snapshotValues.scope;
}

LauncherSceneMenusValue LauncherScenePublication::menus() const {
    return parts_->snapshotValues.menus;
}

LauncherSceneFooterValue LauncherScenePublication::footer() const {
    return parts_->snapshotValues.footer;
}

LauncherSceneStateValue LauncherScenePublication::sceneState() const {
    return parts_->snapshotValues.sceneState;
}

LauncherSurfaceValueNotifier* LauncherScenePublication::views() const {
    return parts_->views;
}

// Read straight from the scene state, so a value just written is visible without waiting for a
// rebuild.
double LauncherScenePublication::loadingMorphProgress() const {
    return parts_->state.loadingMorphProgress();
}

void LauncherScenePublication::setLoadingMorphProgress(double progress) {
    parts_->state.setLoadingMorphProgress(progress);
}

bool LauncherScenePublication::searchIsFocused() const {
    return parts_->operations.searchIsFocused();
}

// Emits nothing itself: `focusChanged` is sent when the operations report the change, which also
// covers focus moves that did not come from a view.
void LauncherScenePublication::setSearchIsFocused(bool focused) {
    parts_->operations.setSearchIsFocused(focused);
}

QString LauncherScenePublication::focusedInlineArgumentID() const {
    return QString::fromStdString(parts_->operations.focusedInlineArgumentID().value_or(std::string()));
}

// An empty string becomes no focused argument, the reverse of the getter, which returns an empty
// string for none.
void LauncherScenePublication::setFocusedInlineArgumentID(const QString& argumentID) {
    parts_->operations.setFocusedInlineArgumentID(argumentID.isEmpty() ? std::nullopt
                                                                       : std::optional(argumentID.toStdString()));
}

// The same model object is returned for the life of the publication; refreshes change its rows,
// not the pointer.
LauncherSceneListModel* LauncherScenePublication::paletteActions() const {
    return parts_->paletteActions;
}

LauncherSceneListModel* LauncherScenePublication::systemActions() const {
    return parts_->systemActions;
}

LauncherSceneListModel* LauncherScenePublication::inlineArguments() const {
    return parts_->inlineArguments;
}

LauncherSceneViewActions* LauncherScenePublication::actions() const {
    return parts_->actions;
}

LauncherCommandListController* LauncherScenePublication::commandList() const {
    return parts_->commandList;
}

// Only stores the frame in the scene state; the result list receives it at the next rebuild,
// together with its snapshot.
void LauncherScenePublication::reportFooterFrame(qreal x, qreal y, qreal width, qreal height) {
    parts_->state.setFooterContentFrame({.x = x, .y = y, .width = width, .height = height});
}

ActionPaletteFocusController* LauncherScenePublication::paletteFocus() const {
    return parts_->paletteFocus;
}

LauncherCommandAuthPanel* LauncherScenePublication::authPanel() const {
    return parts_->authPanel;
}

LauncherCommandFormFocusController* LauncherScenePublication::formFocus() const {
    return parts_->formFocus;
}

LauncherCameraPublication* LauncherScenePublication::camera() const {
    return parts_->camera;
}

// The reference stays valid across rebuilds, but each new snapshot is assigned into the same
// object. Copy whatever has to outlast the current turn.
const LauncherSceneSnapshot& LauncherScenePublication::snapshot() const {
    return parts_->snapshot;
}

// Hands out a mutable reference from a const method. Changes made through it reach the views by
// way of the state's own signal, as the views' writes do.
LauncherSceneState& LauncherScenePublication::state() const {
    return parts_->state;
}

LauncherSceneSurfaceOperations& LauncherScenePublication::operations() const {
    return parts_->operations;
}

} // namespace kestrovane
