/*
 * Routes events between sessions through closures that connect() installs and disconnect()
 * replaces with ones that do nothing. Media events reach the selection, the status line, the
 * command flow and the palette; scope events go to the command flow, whose own events return to
 * the search, the selection and the menus. The closures capture this relay, so they must be taken
 * out before it goes, which the destructor does.
 */
#include "LauncherFeature/Interaction/LauncherInteractionEventRelay.hpp"

#include "KestrovaneShared/Callables/Overloaded.hpp"
#include "LauncherFeature/Interaction/LauncherActionPaletteCoordinator.hpp"
#include "LauncherFeature/Interaction/LauncherCommandFlowCoordinator.hpp"
#include "LauncherFeature/Interaction/LauncherCommandSelectionSession.hpp"
#include "LauncherFeature/Interaction/LauncherSearchInteractionCoordinator.hpp"
#include "LauncherFeature/Interaction/LauncherStateProjection.hpp"
#include "LauncherFeature/Interaction/LauncherStatusSession.hpp"
#include "LauncherFeature/Navigation/LauncherDestinationSession.hpp"
#include "LauncherFeature/Navigation/LauncherScopeEventSink.hpp"
#include "LauncherFeature/Navigation/LauncherTransientMenuSession.hpp"

namespace kestrovane {

namespace {

using FlowEvent = LauncherCommandFlowEvent;

} // namespace

// The referenced sessions must outlive the relay, since its destructor still writes to them. The
// scope sink is shared instead, so holding it here keeps it alive until then.
LauncherInteractionEventRelay::LauncherInteractionEventRelay(Dependencies dependencies)
    : state_(dependencies.state), selection_(dependencies.selection), menus_(dependencies.menus),
      search_(dependencies.search), destinations_(dependencies.destinations), status_(dependencies.status),
      actionPalette_(dependencies.actionPalette), commandFlow_(dependencies.commandFlow),
      media_(std::move(dependencies.media)), scopeEvents_(std::move(dependencies.scopeEvents)),
      camera_(std::move(dependencies.camera)) {}

LauncherInteractionEventRelay::~LauncherInteractionEventRelay() {
    disconnect();
}

void LauncherInteractionEventRelay::connect() {
    if (isConnected_) {
        return;
    }
    isConnected_ = true;
    // Evaluated at each call, not once here: it turns false as soon as a query is typed or the
    // media suggestion goes away. The search gets the same rule, so both agree on whether the
    // media row leads.
    const auto mediaLeads = [this] { return state_.isMediaSuggestionAvailable() && state_.isBlankQueryAtRoot(); };

    media_.setOnEvent([this, mediaLeads](const LauncherMediaInteractionEvent& event) {
        if (const auto* playback = event.as<LauncherMediaInteractionEvent::PlaybackChanged>()) {
            // Playback that appears passes on whether the media row leads at this moment; playback
            // that ends clears the media selection whatever the query is.
            if (playback->isAvailable) {
                selection_.applyMediaPlaybackPreference(mediaLeads());
            } else {
                selection_.clearMediaPlaybackSelection();
            }
        } else if (const auto* status = event.as<LauncherMediaInteractionEvent::StatusChanged>()) {
            status_.setMessage(status->text);
        } else if (const auto* failed = event.as<LauncherMediaInteractionEvent::Failed>()) {
            commandFlow_.tellFailure(failed->subject, failed->reason);
        } else {
            menus_.closeActions();
        }
    });
    search_.hasLeadingMediaPlayback = mediaLeads;
    search_.onEvent = [this](const LauncherSearchInteractionEvent& event) {
        if (const auto* status = event.as<LauncherSearchInteractionEvent::StatusChanged>()) {
            status_.setMessage(status->text);
        } else {
            // Reached by every search event other than a status change, so a new event type would
            // also collapse the expanded tracking unless it gets its own branch.
            destinations_.clearExpandedTracking();
        }
    };
    scopeEvents_->onEvent = [this](const LauncherScopeEvent& event) { commandFlow_.handleScopeEvent(event); };
    actionPalette_.onEvent = [this](const LauncherActionPaletteEvent& event) {
        if (const auto* opened = event.as<LauncherActionPaletteEvent::Opened>()) {
            menus_.openActions(opened->actions);
            return;
        }
        // Throws std::bad_variant_access for anything but Updated, so a third event type needs a
        // branch before this line.
        const auto& updated = std::get<LauncherActionPaletteEvent::Updated>(event.value);
        auto context = state_.selectedCommand();
        // Without a selected command, the palette may belong to the opened tracking command. The
        // menus get the id of this current command, or none, beside the id the update was made
        // for.
        if (!context) {
            context = destinations_.openedTrackingCommand();
        }
        menus_.replaceActions(updated.actions, context ? std::optional(context->id()) : std::nullopt,
                              updated.commandID);
    };
    // This visit has no catch-all, so a new flow event does not compile until it is handled here.
    commandFlow_.events().handler = [this](const LauncherCommandFlowEvent& event) {
        std::visit(Overloaded{
                       [&](const FlowEvent::SetQuerySilently& set) { search_.setQuery(set.text); },
                       [&](const FlowEvent::SelectCommand& select) {
                           selection_.select(select.command.id(), SelectionSource::keyboard);
                       },
                       [&](const FlowEvent::CloseActions&) { menus_.closeActions(); },
                       [&](const FlowEvent::SyncSelection& sync) { search_.refreshVisible(sync.preferFirst); },
                       [&](const FlowEvent::RefreshVisible& refresh) { search_.refreshVisible(refresh.preferFirst); },
                       [&](const FlowEvent::ClearQueryBehindTracking&) { search_.clearQueryBehindTracking(); },
                   },
                   event.value);
    };
    destinations_.onDestinationReplaced = [this](const LauncherDestinationSession::Destination& previous,
                                                 const std::optional<LauncherDestinationSession::Destination>&) {
        // Done for every replaced destination, whatever its type, so that an answer still on its
        // way does not act on what is shown next.
        commandFlow_.cancelFormSync();
        // The next destination is not looked at: a camera replaced by another camera is
        // deactivated too, and its open actions are closed.
        if (previous.is<CameraDestination>()) {
            camera_.deactivate();
            menus_.closeActions();
        }
    };
}

void LauncherInteractionEventRelay::disconnect() {
    if (!isConnected_) {
        return;
    }
    isConnected_ = false;
    // Closures that do nothing, not empty ones: a session may still emit after this, and calling
    // an empty std::function throws.
    media_.setOnEvent([](const LauncherMediaInteractionEvent&) {});
    search_.hasLeadingMediaPlayback = [] { return false; };
    search_.onEvent = [](const LauncherSearchInteractionEvent&) {};
    scopeEvents_->onEvent = [](const LauncherScopeEvent&) {};
    actionPalette_.onEvent = [](const LauncherActionPaletteEvent&) {};
    commandFlow_.events().reset();
    destinations_.onDestinationReplaced = [](const LauncherDestinationSession::Destination&,
                                             const std::optional<LauncherDestinationSession::Destination>&) {};
}

} // namespace kestrovane
