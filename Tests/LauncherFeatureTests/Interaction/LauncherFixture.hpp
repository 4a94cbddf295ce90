/*
 * Wires a complete launcher model for tests on top of the catalogue and flow fixtures. A test
 * starts the model, settles the catalogue, then feeds it key intents or query text and reads back
 * the selection, the status and the recorded calls. Debounced work moves when the test advances
 * the catalogue's main queue, and a run ends when the test calls its pending completion. Sessions,
 * factory and palette exist before the constructor body, which builds the search coordinator and
 * then the model from them.
 */
#pragma once

#include "LauncherFeature/Interaction/LauncherActionFactory.hpp"
#include "LauncherFeature/Interaction/LauncherActionPaletteCoordinator.hpp"
#include "LauncherFeature/Interaction/LauncherCommandSelectionSession.hpp"
#include "LauncherFeature/Interaction/LauncherInlineArgumentSession.hpp"
#include "LauncherFeature/Interaction/LauncherModel.hpp"
#include "LauncherFeature/Interaction/LauncherSearchInteractionCoordinator.hpp"
#include "LauncherFeature/Navigation/LauncherTransientMenuSession.hpp"

#include "CatalogFixture.hpp"
#include "FlowFixture.hpp"

#include <algorithm>

namespace kestrovane::test {

// The name feeds the identity, the title and the path, so application("Sage") has the ID
// "app:Sage" and launches "/usr/share/applications/Sage.desktop". Tests compare against these
// exact strings.
inline LauncherCommand application(const std::string& name) {
    return LauncherCommand(LauncherCommandIdentity("app:" + name, CommandCategory::applications),
                           {.title = name, .subtitle = "Application"}, {}, std::nullopt,
                           LauncherCommandSearchMetadata({}, 0),
                           {CommandAction::LaunchApplication{"/usr/share/applications/" + name + ".desktop"}, true});
}

// One contextual action, "Show Details" (Ctrl+D), for every command.
inline LauncherActionFactory::FeatureResolvers detailsForEveryCommand() {
    // Just colorActions is assigned here. Its lambda ignores the command it gets, which is why the
    // action turns up for applications, scripts and files alike.
    LauncherActionFactory::FeatureResolvers resolvers;
    resolvers.colorActions = [](const LauncherCommand&) {
        return std::optional(
            std::vector<LauncherAction>{LauncherAction{.id = "test:details",
                                                       .title = "Show Details",
                                                       .shortcut = LauncherKeyboardShortcut("Cmd D"),
                                                       .commandAction = CommandAction::Noop{"details"}}});
    };
    return resolvers;
}

// The whole launcher over a real catalogue, search and selection, with runs that
// finish when the test says so.
struct LauncherFixture {
    // Members are constructed from top to bottom and destroyed in reverse. The search and the
    // model therefore go before the sessions they were given, an order to keep when adding
    // members.
    CatalogFixture catalogFixture{{application("Safari"), application("Sage"), application("Terminal")}};
    FlowFixture flows;
    LauncherCommandSelectionSession selection;
    LauncherTransientMenuSession menus{
        {LauncherAction{.id = "system:settings", .title = "Settings", .commandAction = CommandAction::OpenSettings{}}}};
    LauncherInlineArgumentSession inlineArguments;
    LauncherActionFactory factory{detailsForEveryCommand()};
    // The first callback lists actions without extension ones, the third with them. The loader
    // between them calls done at once with an empty result, so no palette waits on a pending load.
    // The lambdas hold this fixture's address, so it must stay where it was constructed.
    LauncherActionPaletteCoordinator palette{
        [this](const LauncherCommand& command, const std::optional<std::string>& tracking) {
            return factory.actions(command, {}, tracking);
        },
        [](const LauncherCommand&, const CancellationToken&, auto done) { done({}); },
        [this](const LauncherCommand& command, const std::vector<LauncherAction>& extension,
               const std::optional<std::string>& tracking) { return factory.actions(command, extension, tracking); },
        [] {}};
    // Pointers, because both need the catalogue that build() returns in the constructor body.
    std::unique_ptr<LauncherSearchInteractionCoordinator> search;
    std::unique_ptr<LauncherModel> model;
    int dismissals = 0;

    explicit LauncherFixture(LauncherExtensionInputClient extensionInput = LauncherExtensionInputClient::inert()) {
        auto& catalog = catalogFixture.build();
        auto& scopes = flows.scopes;
        // The hooks join the search to the scope fixtures: query text goes to the refresh, and the
        // total count is read from and written to the store, narrowed from 64 bits to int on the
        // way in.
        search = std::make_unique<LauncherSearchInteractionCoordinator>(
            catalog, selection, flows.scope,
            LauncherSearchInteractionCoordinator::ScopeHooks{
                [&scopes](const std::string& query) { scopes.refresh->setQuery(query); },
                [&scopes] { return std::int64_t(scopes.store->visibleTotalCount()); },
                [&scopes](std::int64_t count) { scopes.store->setVisibleTotalCount(static_cast<int>(count)); }});
        model = std::make_unique<LauncherModel>(LauncherModelEnvironment{
            .commandSelectionSession = selection,
            .transientMenuSession = menus,
            .inlineArgumentSession = inlineArguments,
            .searchInteractionCoordinator = *search,
            .destinationSession = flows.destinations,
            .statusSession = flows.status,
            .executionFeedbackSession = flows.feedback,
            .commandFlow = *flows.flow,
            .commandCatalog = catalog,
            .reloadSavedParcels = [](bool) { return false; },
            .actionPaletteCoordinator = palette,
            .extensionInput = std::move(extensionInput),
            .mediaInteraction = LauncherMediaInteraction::inert(),
            .interactionRecorder = flows.recorder,
            .cameraInteraction = LauncherCameraInteraction::inert(),
            .scopeSession = flows.scope,
            .scopeLifecycle = *scopes.lifecycle,
            .scopeEvents = scopes.events,
            .storeScope = *scopes.store,
            .importedScope = *scopes.imported,
            .clipboardScope = *scopes.clipboard,
            .clock = catalogFixture.clock,
        });
    }

    // The resets so far: each closes the scope, whose handling clears the file search.
    long resets() const { return std::count(flows.calls.begin(), flows.calls.end(), "clear file search"); }

    // Returns whether the model took the key. Both callbacks raise the same counter, so a test
    // sees that the launcher was dismissed but not through which callback.
    bool press(const LauncherKeyIntent& intent) {
        return model->handle(
            intent, [this] { ++dismissals; }, [this] { ++dismissals; });
    }

    // Typing that paused for `pause` only: the list may not have caught up yet.
    void typeQuickly(const std::string& query, std::chrono::milliseconds pause) {
        model->stateProjection().setQuery(query);
        catalogFixture.main.advance(pause);
    }

    void type(const std::string& query) {
        model->stateProjection().setQuery(query);
        // 55 ms carries the clock past the typing debounce; settling then lets the ranking finish,
        // so the displayed list matches the query on return.
        catalogFixture.main.advance(std::chrono::milliseconds(55));
        catalogFixture.settle();
    }

    std::vector<std::string> displayedIDs() { return searchtests::ids(model->stateProjection().displayedCommands()); }
};

} // namespace kestrovane::test
