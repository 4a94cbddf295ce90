/*
 * Turns the launcher's sessions and scene state into what QML reads: four list models, six
 * property maps and an actions object. Session signals, state changes and loading-morph changes
 * all reach scheduleRebuild, which keeps one task pending on the main executor. That task,
 * rebuild, remakes the snapshot if a session changed, derives a projection from snapshot and
 * state, updates the lists, publishes the maps that differ and passes the projection to the
 * lifecycle. Focus changes skip this path and are emitted at once. Between a change and its
 * rebuild, readers get the last published lists and maps.
 */
#include "LauncherFeature/Views/LauncherScenePublication.hpp"

#include "KestrovaneShared/MainExecutor.hpp"
#include "KestrovaneShared/WeakReferenceFactory.hpp"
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
#include "LauncherFeature/Scene/LauncherSceneState.hpp"
#include "LauncherFeature/Scene/LauncherSceneSurfaceOperations.hpp"
#include "LauncherFeature/Search/LauncherSearchSession.hpp"
#include "LauncherFeature/Views/LauncherSceneListModel.hpp"
#include "LauncherFeature/Views/LauncherScenePublishedActions.hpp"

#include <array>

namespace kestrovane {

namespace {

using Row = LauncherSceneListModel::Row;

QString qString(const std::string& text) {
    return QString::fromStdString(text);
}

// Absent and empty text look the same to QML: nullopt becomes a null QString, which Qt compares
// equal to an empty one. A view that must tell them apart needs a separate flag, as
// hasMediaSuggestion is for the media card.
QString qString(const std::optional<std::string>& text) {
    return text ? QString::fromStdString(*text) : QString();
}

QString commandID(const std::optional<LauncherCommand>& command) {
    return command ? qString(command->id()) : QString();
}

// The names are picked by variant index, so their order must match the order of the alternatives
// in destination.value: index 2 reads "detail", index 4 "list". A new alternative needs its name
// at the same position, or the lookup names the wrong kind or runs past the array.
QString destinationKind(const LauncherResultContentDestination& destination) {
    constexpr std::array kinds = {"auth", "form", "detail", "tracking", "list"};
    return QString::fromLatin1(kinds[destination.value.index()]);
}

// Empty means no feedback at all, so views can test the phase alone. The switch has no default,
// which lets the compiler warn when a phase is added without a name; the return after it covers a
// value outside the enumerators.
QString feedbackPhase(const std::optional<CommandExecutionFeedback>& feedback) {
    if (!feedback) {
        return {};
    }
    switch (feedback->phase) {
    case CommandExecutionFeedback::Phase::running:
        return QStringLiteral("running");
    case CommandExecutionFeedback::Phase::success:
        return QStringLiteral("success");
    case CommandExecutionFeedback::Phase::failure:
        return QStringLiteral("failure");
    }
    return {};
}

// Roles and row values are matched by position alone, so each list here must keep the order and
// length of the values built by its row function below: resultRows puts the accessory text fourth,
// where "accessoryText" stands. A mismatch still compiles and shows one value under another's
// name. The model adds "id" itself, so it is left out.
const QList<QByteArray> resultRoles = {"commandID", "title", "subtitle", "accessoryText", "sectionID", "sectionTitle"};
// Used by both the palette and the system menu, whose rows both come from actionRows.
const QList<QByteArray> actionRoles = {"title", "subtitle", "shortcut", "systemImage", "isActive", "startsNewSection"};
const QList<QByteArray> argumentRoles = {"title", "placeholder", "value", "required", "compact"};

// One row per command of the list sections; a command listed in two sections is two rows.
std::vector<Row> resultRows(const std::vector<CommandSection>& sections) {
    std::vector<Row> rows;
    for (const auto& section : sections) {
        for (const auto& command : section.commands) {
            const auto& presentation = command.presentation();
            // The section is part of the row id because setRows drops later rows with an id
            // already seen. A command "open" in sections "recent" and "all" gives "recent/open"
            // and "all/open", and both stay; listed twice in one section, it gives one id and one
            // row. Views that need the command itself read the commandID role, not the row id.
            rows.push_back({qString(section.id) + QLatin1Char('/') + qString(command.id()),
                            {qString(command.id()), qString(presentation.title), qString(presentation.subtitle),
                             qString(presentation.accessory.text), qString(section.id), qString(section.title)}});
        }
    }
    return rows;
}

std::vector<Row> actionRows(const std::vector<LauncherAction>& actions) {
    std::vector<Row> rows;
    rows.reserve(actions.size());
    for (const auto& action : actions) {
        rows.push_back({qString(action.id),
                        {qString(action.title), qString(action.subtitle),
                         action.shortcut ? qString(action.shortcut->displayText()) : QString(),
                         qString(action.systemImage), action.isActive, action.startsNewSection}});
    }
    return rows;
}

std::vector<Row> argumentRows(const LauncherSceneSnapshot::Search& search) {
    std::vector<Row> rows;
    // Walks the selected command's arguments rather than the value map, so rows follow the
    // argument order and values held for other arguments are left out. An argument with no value
    // yet still gets its row, with an empty value.
    for (const auto& argument : search.selectedInlineArguments) {
        const auto value = search.inlineArgumentValues.find(argument.id);
        rows.push_back({qString(argument.id),
                        {qString(argument.title), qString(argument.placeholder),
                         value == search.inlineArgumentValues.end() ? QString() : qString(value->second),
                         argument.required, argument.compact}});
    }
    return rows;
}

} // namespace

// The maps as QML reads them, one per property and notify signal. Each is compared and replaced as
// a whole, so a value that changes often makes every binding on its map run again; the grouping
// decides how far a change spreads.
struct LauncherScenePublication::Groups {
    QVariantMap search;
    QVariantMap presentation;
    QVariantMap scope;
    QVariantMap menus;
    QVariantMap footer;
    QVariantMap sceneState;

    // Reads its inputs and changes nothing, so rebuild can make a full set each time and leave it
    // to publish to find what differs. The designated initializers must follow the order in which
    // the maps are declared above.
    static Groups of(const LauncherScenePresentationProjection& projection,
                     const LauncherSceneSurfaceOperations& operations) {
        const auto& snapshot = projection.snapshot();
        const auto& state = projection.state();
        const auto surface = projection.searchSurfaceState();
        const auto destination = projection.destination();
        // Null for any destination but the result list; resultsListTransitionID is then empty.
        const auto* list = destination.as<LauncherResultContentDestination::List>();
        const auto& documents = snapshot.presentation;
        return {
            .search =
                {
                    {"query", qString(snapshot.search.query)},
                    {"placeholder", qString(projection.placeholder())},
                    {"selectedCommandID", qString(snapshot.search.selectedCommandID)},
                    {"inlineResultID", commandID(projection.inlineResult())},
                    {"shouldScroll", snapshot.selection.shouldScroll},
                    {"isFirstVisibleResultSelected", snapshot.selection.isFirstVisibleResultSelected},
                },
            .presentation =
                {
                    {"destination", destinationKind(destination)},
                    {"resultsListTransitionID", list ? qString(list->transitionID) : QString()},
                    {"revision", qint64(documents.revision)},
                    {"canNavigateBack", documents.canNavigateBack},
                    {"hasPresentedDocument", documents.authDocument || documents.formDocument ||
                                                 documents.detailDocument || snapshot.camera.command},
                    {"cameraCommandID", commandID(snapshot.camera.command)},
                    {"openedTrackingCommandID", commandID(documents.openedTrackingCommand)},
                    {"activeTrackingTimelineCommandID", commandID(projection.activeTrackingTimelineCommand())},
                    {"activeTrackingTimelineEventCount", projection.activeTrackingTimelineEventCount()},
                    {"showsScheduleOverview", projection.showsScheduleOverview()},
                    {"showsContextSurface", projection.showsContextSurface()},
                    {"contextSurfaceID", qString(projection.contextSurfaceID())},
                    {"hasMediaSuggestion", projection.mediaSuggestion().has_value()},
                    {"searchSurfaceHeight", surface.height},
                    {"searchSurfaceCornerRadius", surface.cornerRadius},
                    {"isLoadingRequested", surface.isLoadingRequested},
                    {"isLoadingPresentationActive", surface.isLoadingPresentationActive},
                    {"showsResultSurface", surface.shouldShowResultSurface},
                    {"isLineLoadingActive", surface.isLineLoadingActive},
                    {"commandListBottomSafeArea", projection.commandListBottomSafeArea()},
                    {"shouldScrollToTopOnPresentation", projection.shouldScrollToTopOnPresentation()},
                },
            .scope =
                {
                    {"isActive", snapshot.scope.isActive},
                    {"isLoading", snapshot.scope.isLoading},
                    {"isOpening", snapshot.scope.isOpening},
                    {"title", qString(snapshot.scope.title)},
                    {"isScheduleActive", snapshot.scope.isScheduleActive},
                    {"isClipboardActive", snapshot.scope.isClipboardActive},
                },
            .menus =
                {
                    {"isActionPaletteVisible", snapshot.menus.isActionPaletteVisible},
                    {"isSystemMenuVisible", snapshot.menus.isSystemMenuVisible},
                    {"actionQuery", qString(snapshot.menus.actionPalette.query)},
                    {"actionContextTitle", qString(snapshot.menus.actionPalette.contextTitle)},
                    {"selectedActionID", qString(snapshot.menus.actionPalette.selectedActionID)},
                    {"selectedSystemActionID", qString(snapshot.menus.selectedSystemActionID)},
                },
            .footer =
                {
                    {"statusMessage", qString(snapshot.footer.statusMessage)},
                    {"contextCommandID", commandID(snapshot.footer.contextCommand)},
                    {"executionFeedbackID",
                     snapshot.footer.executionFeedback ? qString(snapshot.footer.executionFeedback->id) : QString()},
                    {"executionFeedbackTitle",
                     snapshot.footer.executionFeedback ? qString(snapshot.footer.executionFeedback->title) : QString()},
                    {"executionFeedbackPhase", feedbackPhase(snapshot.footer.executionFeedback)},
                },
            .sceneState =
                {
                    {"isInlineResultsExpanded", state.isInlineResultsExpanded()},
                    {"isShowResultsSelected", state.isShowResultsSelected()},
                    {"loadingMorphProgress", state.loadingMorphProgress()},
                    {"loadingMorphTarget", operations.loadingMorphTarget()},
                    {"selectedTrackingTimelineEventIndex", state.selectedTrackingTimelineEventIndex()},
                },
        };
    }
};

// Members are built in the order they are declared below, whatever the order of this initializer
// list, and that order is needed. The snapshot is made from the model; operations takes the state
// and lifecycle takes both. onCommandCompleted is copied for operations and moved only later, for
// actions; declaring actions earlier would hand operations an emptied callback. Closures capture
// this Parts, so it must stay at one address, which the unique_ptr ensures. The owner's parts_ is
// still null while this runs, so nothing here may call the owner's accessors.
struct LauncherScenePublication::Parts {
    Parts(LauncherScenePublication& owner, LauncherScenePublicationDependencies& dependencies)
        : model(dependencies.model), main(dependencies.main), snapshot(LauncherSceneAdapter::makeSnapshot(model)),
          operations(
              state, main, [this]() -> const LauncherSceneSnapshot& { return snapshot; },
              LauncherSceneAdapter::makeActions(model, dependencies.onCommandCompleted).search),
          lifecycle(state, dependencies.keyBridge, dependencies.lifecycleBridge, operations.keyRoutingActions(),
                    operations.lifecycleCallbacks()),
          results(new LauncherSceneListModel(resultRoles, &owner)),
          paletteActions(new LauncherSceneListModel(actionRoles, &owner)),
          systemActions(new LauncherSceneListModel(actionRoles, &owner)),
          inlineArguments(new LauncherSceneListModel(argumentRoles, &owner)),
          actions(new LauncherScenePublishedActions(
              LauncherSceneAdapter::makeActions(model, std::move(dependencies.onCommandCompleted)),
              [this]() -> const LauncherSceneSnapshot& { return snapshot; }, operations, &owner)),
          weakFactory(owner) {}

    LauncherSceneAdapter::Model model;
    MainExecutor& main;
    // Operations and actions read this member through closures that return a reference to it.
    // Rebuild therefore assigns to it in place, and both see the new contents without being told.
    LauncherSceneSnapshot snapshot;
    LauncherSceneState state;
    LauncherSceneSurfaceOperations operations;
    LauncherSceneLifecycleModifier lifecycle;
    // What was last published. It starts empty, so the first rebuild finds all six maps different
    // and fills them.
    Groups groups;
    // Children of the publication.
    LauncherSceneListModel* results;
    // Like the other raw pointers here, deleted by the publication's QObject base, which is
    // destroyed after Parts. These objects outlive the snapshot and operations they were given, so
    // their destructors must not use them.
    LauncherSceneListModel* paletteActions;
    LauncherSceneListModel* systemActions;
    LauncherSceneListModel* inlineArguments;
    LauncherScenePublishedActions* actions;
    // True from the posting of a rebuild until that rebuild starts.
    bool isRebuildScheduled = false;
    // True once a session has changed since the snapshot was made. While it is false, a rebuild
    // reuses the snapshot and works out only what depends on the scene's own state and operations.
    bool isSnapshotStale = false;
    std::vector<SignalConnection> connections;
    // Declared last, so it is destroyed first, while the members that bound callbacks could reach
    // still exist.
    WeakReferenceFactory<LauncherScenePublication> weakFactory;
};

LauncherScenePublication::LauncherScenePublication(LauncherScenePublicationDependencies dependencies, QObject* parent)
    : QObject(parent), parts_(std::make_unique<Parts>(*this, dependencies)) {
    // Connecting comes before the first rebuild, so a change reported while it runs schedules
    // another instead of being lost. That rebuild is called directly, not posted, so lists and
    // maps are filled when the constructor returns. It normally reuses the snapshot just made in
    // Parts, since the stale flag starts false.
    follow(dependencies);
    rebuild();
    // Rebuild has already passed its inputs to lifecycle.update by now. The projection is made
    // afresh because rebuild's own was local to it, and it picks up any state that changed
    // meanwhile.
    parts_->lifecycle.appear(LauncherSceneLifecycleModifier::Inputs::of(
        LauncherScenePresentationProjection(parts_->snapshot, parts_->state)));
}

LauncherScenePublication::~LauncherScenePublication() {
    // The connections go first: disappear may change state or operations, and their handlers would
    // then schedule a rebuild or emit focusChanged from an object being destroyed.
    parts_->connections.clear();
    parts_->lifecycle.disappear();
}

void LauncherScenePublication::follow(LauncherScenePublicationDependencies& dependencies) {
    auto& model = parts_->model;
    // Bound with true because these signals come from what the snapshot is made of. A new session
    // that makeSnapshot reads needs its signal connected here too, or its changes show only when
    // something else marks the snapshot stale.
    const auto sessionChanged = parts_->weakFactory.bind(&LauncherScenePublication::scheduleRebuild, true);
    // Takes the argument these signals carry and ignores it: the snapshot is remade whole,
    // whichever field changed.
    const auto anyField = [sessionChanged](const auto&) { sessionChanged(); };
    auto& connections = parts_->connections;
    connections.push_back(model.search.queryChanged.connect(sessionChanged));
    connections.push_back(dependencies.results.revisionDidChange.connect(sessionChanged));
    connections.push_back(dependencies.results.visibleCommandsDidChange.connect(sessionChanged));
    connections.push_back(dependencies.results.visibleSectionsDidChange.connect(sessionChanged));
    connections.push_back(model.selection.stateChanged.connect(sessionChanged));
    connections.push_back(model.inlineArguments.valuesChanged.connect(sessionChanged));
    connections.push_back(model.status.messageChanged.connect(sessionChanged));
    connections.push_back(model.feedback.feedbackChanged.connect(sessionChanged));
    connections.push_back(model.menus.changed.connect(anyField));
    connections.push_back(model.destinations.changed.connect(anyField));
    connections.push_back(model.scope.changed.connect(anyField));
    // The scene's own state feeds the projection, not the snapshot.
    connections.push_back(parts_->state.changed.connect(
        [stateChanged = parts_->weakFactory.bind(&LauncherScenePublication::scheduleRebuild, false)](const auto&) {
            // Passes false, so a run of state changes, such as the steps of the loading morph,
            // does not read every session again.
            stateChanged();
        }));
    // The loading-morph target is published in the sceneState map, so it needs a rebuild. Focus is
    // in none of the maps; its getters read operations directly, so the signal can go out at once.
    // Capturing this is possible because the destructor drops the connection before anything else.
    connections.push_back(parts_->operations.changed.connect([this](LauncherSceneSurfaceOperations::Field field) {
        if (field == LauncherSceneSurfaceOperations::Field::loadingMorphTarget) {
            scheduleRebuild(false);
        } else {
            Q_EMIT focusChanged();
        }
    }));
}

// Merges the changes of one turn into one rebuild. The stale flag is updated before the early
// return, and only ever raised here: if a state change passes false and a query change then passes
// true, the second call posts nothing, yet the pending rebuild still remakes the snapshot.
// Returning first would lose the query change.
void LauncherScenePublication::scheduleRebuild(bool modelChanged) {
    parts_->isSnapshotStale = parts_->isSnapshotStale || modelChanged;
    if (std::exchange(parts_->isRebuildScheduled, true)) {
        return;
    }
    // LauncherResultsFrame counts on this task being posted as the list arrives, ahead of its own
    // queued call. A later or delayed post would let it time a frame that still shows the old
    // list.
    parts_->main.post(parts_->weakFactory.bind(&LauncherScenePublication::rebuild));
}

void LauncherScenePublication::rebuild() {
    // Both flags are cleared before the work starts. Setting rows, emitting signals and updating
    // the lifecycle can all cause new changes, and those must be able to post another rebuild;
    // cleared at the end, the flags would swallow them.
    parts_->isRebuildScheduled = false;
    if (std::exchange(parts_->isSnapshotStale, false)) {
        parts_->snapshot = LauncherSceneAdapter::makeSnapshot(parts_->model);
    }
    // Made after the snapshot is replaced, since the lists, the maps and the lifecycle inputs
    // below all come from this one projection and so agree with each other.
    const LauncherScenePresentationProjection projection(parts_->snapshot, parts_->state);
    const auto& snapshot = parts_->snapshot;
    // Lists are updated before the maps are published, so a handler of searchChanged or
    // menusChanged that looks up the selected ID finds the row already in its list.
    parts_->results->setRows(resultRows(projection.listSections()));
    parts_->paletteActions->setRows(actionRows(snapshot.menus.actionPalette.visibleActions));
    parts_->systemActions->setRows(actionRows(snapshot.menus.systemActions));
    parts_->inlineArguments->setRows(argumentRows(snapshot.search));
    publish(Groups::of(projection, parts_->operations));
    parts_->lifecycle.update(LauncherSceneLifecycleModifier::Inputs::of(projection));
}

void LauncherScenePublication::publish(Groups groups) {
    auto& shown = parts_->groups;
    const auto replace = [this](QVariantMap& stored, QVariantMap& next, void (LauncherScenePublication::*notify)()) {
        // Stores before notifying, because the handler reads the new map back through the getter.
        // An equal map is neither stored nor announced: typing a letter changes "query" and so
        // emits searchChanged, while an unchanged scope map stays silent.
        if (stored != next) {
            stored = std::move(next);
            Q_EMIT(this->*notify)();
        }
    };
    // The maps are replaced one at a time, so a searchChanged handler that also reads presentation
    // still gets the previous one; presentationChanged follows if it differs.
    replace(shown.search, groups.search, &LauncherScenePublication::searchChanged);
    replace(shown.presentation, groups.presentation, &LauncherScenePublication::presentationChanged);
    replace(shown.scope, groups.scope, &LauncherScenePublication::scopeChanged);
    replace(shown.menus, groups.menus, &LauncherScenePublication::menusChanged);
    replace(shown.footer, groups.footer, &LauncherScenePublication::footerChanged);
    replace(shown.sceneState, groups.sceneState, &LauncherScenePublication::sceneStateChanged);
}

QVariantMap LauncherScenePublication::search() const {
    return parts_->groups.search;
}

QVariantMap LauncherScenePublication::presentation() const {
    return parts_->groups.presentation;
}

QVariantMap LauncherScenePublication::scope() const {
    return parts_->groups.scope;
}

QVariantMap LauncherScenePublication::menus() const {
    return parts_->groups.menus;
}

QVariantMap LauncherScenePublication::footer() const {
    return parts_->groups.footer;
}

QVariantMap LauncherScenePublication::sceneState() const {
    return parts_->groups.sceneState;
}

// Reads the state directly, so it can be ahead of the "loadingMorphProgress" in the sceneState map
// until the pending rebuild runs.
double LauncherScenePublication::loadingMorphProgress() const {
    return parts_->state.loadingMorphProgress();
}

void LauncherScenePublication::setLoadingMorphProgress(double progress) {
    parts_->state.setLoadingMorphProgress(progress);
}

bool LauncherScenePublication::searchIsFocused() const {
    return parts_->operations.searchIsFocused();
}

// Emits nothing itself: focusChanged comes from the operations.changed handler in follow, the same
// way as for focus moved by other code.
void LauncherScenePublication::setSearchIsFocused(bool focused) {
    parts_->operations.setSearchIsFocused(focused);
}

QString LauncherScenePublication::focusedInlineArgumentID() const {
    return qString(parts_->operations.focusedInlineArgumentID());
}

void LauncherScenePublication::setFocusedInlineArgumentID(const QString& argumentID) {
    // An empty ID stands for no focused argument and becomes nullopt, the reverse of what qString
    // does with nullopt.
    parts_->operations.setFocusedInlineArgumentID(argumentID.isEmpty() ? std::nullopt
                                                                       : std::optional(argumentID.toStdString()));
}

// The same model for the publication's whole life; only its rows change, so views can bind to it
// once. The same holds for the three lists below and for actions.
LauncherSceneListModel* LauncherScenePublication::results() const {
    return parts_->results;
}

LauncherSceneListModel* LauncherScenePublication::paletteActions() const {
    return parts_->paletteActions;
}

LauncherSceneListModel* LauncherScenePublication::systemActions() const {
    return parts_->systemActions;
}

LauncherSceneListModel* LauncherScenePublication::inlineArguments() const {
    return parts_->inlineArguments;
}

LauncherScenePublishedActions* LauncherScenePublication::actions() const {
    return parts_->actions;
}

// Refers to the member that rebuild overwrites. A caller that needs these values past the next
// rebuild must copy them.
const LauncherSceneSnapshot& LauncherScenePublication::snapshot() const {
    return parts_->snapshot;
}

// Changes made through this reference take the usual path: state.changed schedules a rebuild.
LauncherSceneState& LauncherScenePublication::state() const {
    return parts_->state;
}

LauncherSceneSurfaceOperations& LauncherScenePublication::operations() const {
    return parts_->operations;
}

} // namespace kestrovane
