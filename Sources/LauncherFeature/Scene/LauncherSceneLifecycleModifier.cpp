/*
 * Drives the scene surface's lifecycle as a small reducer. Each new set of inputs is compared with
 * the stored one, each difference becomes an event, directives() maps the event to a list and
 * resets scene state, and execute() runs the list through the callbacks, the key bridge or the
 * state. appear() must come before update() has any effect beyond storing inputs. Focus is decided
 * in two places: the reducer asks for it, and execute() drops the request when the panel does not
 * allow focus or a document is presented.
 */
#include "LauncherFeature/Scene/LauncherSceneLifecycleModifier.hpp"

#include "KestrovaneShared/Callables/Overloaded.hpp"
#include "LauncherFeature/Scene/LauncherSceneInteractionProjection.hpp"
#include "LauncherFeature/Scene/LauncherScenePresentationProjection.hpp"
#include "LauncherFeature/Scene/LauncherSceneState.hpp"
#include "LauncherFeature/Scene/LauncherViewKeyBridge.hpp"

namespace kestrovane {

namespace Events = LauncherSceneLifecycleEvents;
namespace Directives = LauncherSceneLifecycleDirectives;
using LifecycleDirective = LauncherSceneLifecycleDirective;

namespace {

// Inputs keep only the id, so a command whose content is refreshed under the same id does not
// count as changed and resets no selection.
std::optional<std::string> commandID(const std::optional<LauncherCommand>& command) {
    return command ? std::optional(command->id()) : std::nullopt;
}

LifecycleDirective focusOrRelease(bool releases, bool force) {
    return releases ? LifecycleDirective(Directives::ReleaseSearchFocus{})
                    : LifecycleDirective(Directives::FocusSearch{force});
}

} // namespace

LauncherSceneLifecycleModifier::Inputs
LauncherSceneLifecycleModifier::Inputs::of(const LauncherScenePresentationProjection& projection) {
    const auto& snapshot = projection.snapshot();
    // The document flag and event count below are taken from this routing snapshot, so the
    // lifecycle and the key router cannot disagree on them within one update.
    const auto routing =
        LauncherSceneInteractionProjection{snapshot, projection, projection.state()}.keyRoutingSnapshot();
    return {
        .keyRoutingSnapshot = routing,
        .presentationRevision = snapshot.presentation.revision,
        .hasPresentedDocument = routing.hasPresentedDocument,
        .isActionPaletteVisible = snapshot.menus.isActionPaletteVisible,
        .inlineResultID = commandID(projection.inlineResult()),
        .openedTrackingCommandID = commandID(snapshot.presentation.openedTrackingCommand),
        .expandedTrackingCommandID = snapshot.presentation.expandedTrackingCommandID,
        .query = snapshot.search.query,
        .isLoading = projection.searchSurfaceState().isLoadingRequested,
        .trackingEventCount = routing.activeTrackingTimelineEventCount,
    };
}

LauncherSceneLifecycleModifier::LauncherSceneLifecycleModifier(LauncherSceneState& state,
                                                               LauncherViewKeyBridge* keyBridge,
                                                               LauncherViewLifecycleBridge* lifecycleBridge,
                                                               LauncherViewKeyRouter::Actions keyRoutingActions,
                                                               Callbacks callbacks)
    : state_(state), keyBridge_(keyBridge), lifecycleBridge_(lifecycleBridge),
      keyRoutingActions_(std::move(keyRoutingActions)), callbacks_(std::move(callbacks)) {}

// Disconnects the focus owner first, because its callbacks capture this object. Removing the
// handler does nothing if disappear() has already done so.
LauncherSceneLifecycleModifier::~LauncherSceneLifecycleModifier() {
    focusOwner_.disconnect();
    removeKeyHandler();
}

void LauncherSceneLifecycleModifier::appear(Inputs inputs) {
    // Stored before registering, since the focus callback runs execute(), which reads the document
    // flag from these inputs.
    inputs_ = std::move(inputs);
    isAppeared_ = true;
    bool isPresented = true;
    if (lifecycleBridge_) {
        auto registration = lifecycleBridge_->registerFocusOwner(
            focusOwnerID_,
            [this] {
                // Must be set before the directive runs: execute() drops focus requests while this
                // is false.
                allowsFocus_ = true;
                execute(Directives::FocusSearch{true});
            },
            [this] {
                allowsFocus_ = false;
                callbacks_.onReleaseSearchFocus();
            });
        focusOwner_ = std::move(registration.handle);
        // Without a lifecycle bridge this stays true and the surface may take focus at once.
        isPresented = registration.isPresented;
        if (!isPresented) {
            callbacks_.onReleaseSearchFocus();
        }
    }
    // The answer from the registration has the last word and is what the appearance event reports.
    // If the panel is not presented, focus waits for the bridge's callback.
    allowsFocus_ = isPresented;
    apply(Events::Appeared{inputs_.isLoading, allowsFocus_});
}

void LauncherSceneLifecycleModifier::disappear() {
    // Unregistering may hand focus to another owner at once.
    focusOwner_.disconnect();
    // From here on update() only stores its inputs, so a late snapshot cannot reinstall the key
    // handler that the next line removes.
    isAppeared_ = false;
    apply(Events::Disappeared{});
}

void LauncherSceneLifecycleModifier::update(Inputs inputs) {
    // The new inputs are in place before any event is applied, because execute() and
    // installKeyHandler() read the stored inputs rather than the event.
    const auto previous = std::exchange(inputs_, std::move(inputs));
    if (!isAppeared_) {
        return;
    }
    const auto& next = inputs_;
    if (next.presentationRevision != previous.presentationRevision) {
        apply(Events::PresentationChanged{next.hasPresentedDocument});
    }
    // Tested apart from the revision, as the flag also covers the camera and can change alone. If
    // a revision goes from 4 to 5 and a document opens with it, the same event is applied twice.
    if (next.hasPresentedDocument != previous.hasPresentedDocument) {
        apply(Events::PresentationChanged{next.hasPresentedDocument});
    }
    if (next.isActionPaletteVisible != previous.isActionPaletteVisible) {
        apply(Events::ActionPaletteVisibilityChanged{next.isActionPaletteVisible, next.hasPresentedDocument});
    }
    if (next.inlineResultID != previous.inlineResultID) {
        apply(Events::InlineResultChanged{});
    }
    if (next.openedTrackingCommandID != previous.openedTrackingCommandID) {
        apply(Events::OpenedTrackingCommandChanged{previous.openedTrackingCommandID, next.openedTrackingCommandID});
    }
    if (next.expandedTrackingCommandID != previous.expandedTrackingCommandID) {
        apply(Events::ExpandedTrackingChanged{});
    }
    if (next.query != previous.query) {
        apply(Events::QueryChanged{});
    }
    if (next.isLoading != previous.isLoading) {
        apply(Events::LoadingChanged{next.isLoading});
    }
    if (next.trackingEventCount != previous.trackingEventCount) {
        apply(Events::TrackingEventCountChanged{next.trackingEventCount});
    }
    // The installed handler routes with the snapshot it captured; keep it current.
    if (next.keyRoutingSnapshot != previous.keyRoutingSnapshot && keyBridge_) {
        installKeyHandler();
    }
}

// Touches nothing but `state`, and needs no modifier instance, bridge or callback.
std::vector<LifecycleDirective> LauncherSceneLifecycleModifier::directives(const LauncherSceneLifecycleEvent& event,
                                                                           LauncherSceneState& state) {
    return std::visit(
        Overloaded{
            [](const Events::Appeared& appeared) {
                std::vector<LifecycleDirective> list{Directives::InstallKeyHandler{},
                                                     Directives::UpdateLoading{appeared.isLoading}};
                if (appeared.allowsFocus) {
                    list.emplace_back(Directives::FocusSearch{true});
                }
                return list;
            },
            [](const Events::PresentationChanged& changed) {
                // Forced, so focus is applied again even where the field already counts as
                // focused, for instance after a document that hid it has closed.
                return std::vector<LifecycleDirective>{Directives::InstallKeyHandler{},
                                                       focusOrRelease(changed.hasPresentedDocument, true)};
            },
            [](const Events::ActionPaletteVisibilityChanged& changed) {
                return std::vector<LifecycleDirective>{
                    focusOrRelease(changed.isVisible || changed.hasPresentedDocument, false)};
            },
            [&state](const Events::OpenedTrackingCommandChanged& changed) {
                // An index belongs to one command's timeline, so it starts again at the first
                // event on opening, switching and closing alike.
                state.setSelectedTrackingTimelineEventIndex(0);
                // A tracking command was closed: the field takes focus back.
                return changed.oldID && !changed.newID ? std::vector<LifecycleDirective>{Directives::FocusSearch{true}}
                                                       : std::vector<LifecycleDirective>{};
            },
            [](const Events::LoadingChanged& changed) {
                return std::vector<LifecycleDirective>{Directives::UpdateLoading{changed.isLoading}};
            },
            [](const Events::TrackingEventCountChanged& changed) {
                return std::vector<LifecycleDirective>{Directives::ClampTrackingSelection{changed.count}};
            },
            [](const Events::Disappeared&) {
                // Cancelling the pending focus task matters as much as the release: left running,
                // it could focus the field of a surface that is gone.
                return std::vector<LifecycleDirective>{Directives::ReleaseSearchFocus{}, Directives::RemoveKeyHandler{},
                                                       Directives::CancelTasks{}};
            },
            [&state](const Events::InlineResultChanged&) {
                state.setIsInlineResultsExpanded(false);
                state.setIsShowResultsSelected(false);
                state.setSelectedTrackingTimelineEventIndex(0);
                return std::vector<LifecycleDirective>{Directives::FocusSearch{false}};
            },
            [&state](const Events::ExpandedTrackingChanged&) {
                state.setSelectedTrackingTimelineEventIndex(0);
                return std::vector<LifecycleDirective>{};
            },
            [&state](const Events::QueryChanged&) {
                // While a tracking destination is open the query filters its events, so an old
                // index could point at a different event or past the end of the shorter list.
                state.setSelectedTrackingTimelineEventIndex(0);
                state.setIsShowResultsSelected(false);
                return std::vector<LifecycleDirective>{};
            },
        },
        event);
}

void LauncherSceneLifecycleModifier::apply(const LauncherSceneLifecycleEvent& event) {
    // The whole list is built, and the scene state reset, before the first directive runs, so the
    // callbacks already see the reset selection.
    for (const auto& directive : directives(event, state_)) {
        execute(directive);
    }
}

void LauncherSceneLifecycleModifier::execute(const LifecycleDirective& directive) {
    std::visit(Overloaded{
                   [this](const Directives::FocusSearch& focus) {
                       // Dropped behind the action palette, in a dismissing panel, and behind a
                       // document, which hides the field: the document's view holds the focus.
                       if (allowsFocus_ && !inputs_.hasPresentedDocument) {
                           callbacks_.onFocusSearch(focus.force);
                       }
                   },
                   [this](const Directives::UpdateLoading& loading) { callbacks_.onUpdateLoading(loading.isLoading); },
                   [this](const Directives::ClampTrackingSelection&) { callbacks_.onClampTrackingSelection(); },
                   [this](const Directives::InstallKeyHandler&) { installKeyHandler(); },
                   [this](const Directives::RemoveKeyHandler&) { removeKeyHandler(); },
                   [this](const Directives::ReleaseSearchFocus&) { callbacks_.onReleaseSearchFocus(); },
                   [this](const Directives::CancelTasks&) { state_.cancelFocusTask(); },
               },
               directive);
}

void LauncherSceneLifecycleModifier::installKeyHandler() {
    if (!keyBridge_) {
        return;
    }
    keyBridge_->installHandler(
        [snapshot = inputs_.keyRoutingSnapshot, actions = keyRoutingActions_](const LauncherKeyIntent& intent) {
            return LauncherViewKeyRouter::route(intent, snapshot, actions);
        });
    installedKeyHandler_ = true;
}

void LauncherSceneLifecycleModifier::removeKeyHandler() {
    // The flag limits removal to a handler this modifier installed itself, so one that never
    // appeared leaves the bridge alone.
    if (keyBridge_ && installedKeyHandler_) {
        keyBridge_->removeHandler();
        installedKeyHandler_ = false;
    }
}

} // namespace kestrovane
