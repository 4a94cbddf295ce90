/*
 * Builds small navigation values, turns scope events into short text lines, and supplies a
 * provider that records requests instead of doing work. Asynchronous calls are parked in queues
 * together with their reply callbacks, so the test decides when and how each one ends. Calls that
 * return at once answer from the fake's fields or from the request itself. The recorder stores
 * events as they are sent and formats them only when lines are requested.
 */
#include "NavigationTestSupport.hpp"

#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "KestrovaneShared/Callables/Overloaded.hpp"

#include <fmt/format.h>

namespace kestrovane::test {

LauncherCommand makeNavigationCommand(std::string id, CommandAction action, CommandCategory category,
                                      std::string title) {
    // Must run before id is moved into the identity below, because the default is built from it:
    // s0 becomes Title s0.
    if (title.empty()) {
        title = "Title " + id;
    }
    return LauncherCommand(LauncherCommandIdentity(std::move(id), category), {.title = std::move(title)}, {},
                           std::nullopt, LauncherCommandSearchMetadata({}, 0), {std::move(action), false});
}

// Numbering starts at 0, so prefix s with count 3 gives s0, s1 and s2. Equal arguments give equal
// commands, and a longer list begins with the shorter one, which lets tests build overlapping
// pages and compare whole lists.
std::vector<LauncherCommand> makeCommands(const std::string& prefix, int count) {
    std::vector<LauncherCommand> commands;
    for (int index = 0; index < count; ++index) {
        commands.push_back(makeNavigationCommand(fmt::format("{}{}", prefix, index)));
    }
    return commands;
}

LauncherCommand makeRuntimeCommand(std::string id, std::map<std::string, std::string> context, std::string itemID,
                                   std::string action) {
    // The runtime, kind and item title are fixed, so two of these requests differ only in what the
    // caller passes.
    return makeNavigationCommand(std::move(id), ExtensionRuntimeRequest{"runtime", "kind", std::move(itemID), "Item",
                                                                        std::move(action), std::move(context)});
}

StoreExtensionCommandRequest makeStoreRequest(std::string commandID, std::optional<std::string> query) {
    return {"import", std::move(commandID), "/reports/import.md", std::nullopt, std::move(query), {}};
}

CommandDetailDocument makeDetail(std::string id) {
    return {.id = std::move(id), .title = "Detail"};
}

CommandFormDocument makeForm(std::string id) {
    return {.id = std::move(id), .submitAction = CommandAction::Noop{"x"}};
}

// Works in two steps: the outer visit picks the family of event and the inner ones pick its kind.
// There is no catch-all branch, so an alternative added to these variants fails to compile until
// it gets a line here. Changing a text breaks every test that compares it.
std::string describe(const LauncherScopeEvent& event) {
    return std::visit(
        Overloaded{
            [](const LauncherScopeTransition& transition) {
                return std::visit(
                    Overloaded{
                        [](const LauncherScopeTransition::Opened& opened) {
                            // Wrapped in std::string because std::visit needs the same return type
                            // from all branches, and fmt::format already returns one.
                            return std::string(opened.preserveInteraction ? "opened(preserve)" : "opened");
                        },
                        [](const LauncherScopeTransition::Restored& restored) {
                            // Carries the title and query, so a test can tell which scope came
                            // back and with what text.
                            return fmt::format("restored({}, {})", restored.title, restored.query);
                        },
                        [](const LauncherScopeTransition::CommandsChanged& changed) {
                            return std::string(changed.preferFirst ? "commandsChanged(first)" : "commandsChanged");
                        },
                        [](const LauncherScopeTransition::LoadingOpened&) { return std::string("loadingOpened"); },
                        [](const LauncherScopeTransition::Closed&) { return std::string("closed"); },
                    },
                    transition.value);
            },
            [](const LauncherScopeOperationEvent& operation) {
                return std::visit(
                    Overloaded{
                        [](const LauncherScopeOperationEvent::Started& started) {
                            return fmt::format("started({})", name(started.kind));
                        },
                        [](const LauncherScopeOperationEvent::Completed& completed) {
                            return fmt::format("completed({}, {})", name(completed.kind), completed.status);
                        },
                        [](const LauncherScopeOperationEvent::Cancelled&) { return std::string("cancelled"); },
                        [](const LauncherScopeOperationEvent::Failed& failed) {
                            return fmt::format("failed({}, {})", name(failed.kind), failed.message);
                        },
                    },
                    operation.value);
            },
            [](const ExtensionRuntimePresentation& presentation) {
                // Looked up by the variant's index, so the names must keep the order and number of
                // its alternatives. The compiler does not check this, unlike the visits above.
                static constexpr const char* names[] = {"detail", "form", "auth", "scope"};
                return fmt::format("presentation({})", names[presentation.value.index()]);
            },
            [](const LauncherScopeImportEvent& import) {
                // Also tied to the order of the alternatives. The feedback ID is printed because
                // it is what links the events of one import.
                static constexpr const char* names[] = {"started", "succeeded", "failed"};
                return fmt::format("import({}, {})", names[import.event.value.index()], import.feedbackID);
            },
            [](const CommandScopeLaunch& launch) { return fmt::format("launch({})", launch.command.id()); },
            [](const CommandScopeMessage& message) {
                return fmt::format("message({}, {})", name(message.phase), message.text);
            },
        },
        event.value);
}

ScopeEventRecorder::ScopeEventRecorder(LauncherScopeEventSink& sink) {
    // Takes over the sink's handler, replacing one set earlier. The lambda holds this object's
    // address, so the recorder must not move and must outlive any event the sink sends. Events are
    // copied, so they stay readable after the sender is done with them.
    sink.onEvent = [this](const LauncherScopeEvent& event) { events.push_back(event); };
}

std::vector<std::string> ScopeEventRecorder::lines() const {
    std::vector<std::string> lines;
    for (const auto& event : events) {
        lines.push_back(describe(event));
    }
    return lines;
}

LauncherScopeProvider FakeScopeProvider::provider() {
    // Starting from the inert provider leaves each callback not set below with its inert
    // behaviour. The lambdas below that capture this point back at the fake, which must outlive
    // the provider and stay where it is.
    LauncherScopeProvider provider = LauncherScopeProvider::inert();
    // Nothing is answered here. The reply moves into the queue with the request and token, and the
    // operation stays pending until the test takes the entry and calls it.
    provider.commands = [this](const StoreExtensionCommandRequest& request, CancellationToken token,
                               LauncherScopeProvider::Reply<std::optional<Commands>> reply) {
        commandsCalls.push_back({request, token, std::move(reply)});
    };
    provider.run = [this](const ExtensionRuntimeRequest& request, CancellationToken token,
                          LauncherScopeProvider::Reply<std::optional<ExtensionRuntimeResult>> reply) {
        runCalls.push_back({request, token, std::move(reply)});
    };
    // Only notes the request. A parked run call stays in its queue, so a test can still answer it
    // after the cancellation.
    provider.cancelRuntime = [this](const StoreExtensionCommandRequest& request) {
        cancelledRuntimes.push_back(request);
    };
    // Holds and releases share one list, so a test can check how they interleave.
    provider.holdRuntime = [this](const StoreExtensionCommandRequest& request, bool held) {
        holds.push_back((held ? "hold " : "release ") + request.commandID);
    };
    // Keeps the query, offset and limit exactly as requested, which is how tests see where a page
    // starts.
    provider.storePage = [this](const std::string& query, int offset, int limit, CancellationToken token,
                                LauncherScopeProvider::Reply<StorePage> reply) {
        storePageCalls.push_back({query, offset, limit, token, std::move(reply)});
    };
    // Returns the same rows whatever the query and limit are. Tests check those through the
    // recorded pairs.
    provider.clipboardCommands = [this](const std::string& query, int limit) {
        clipboardQueries.emplace_back(query, limit);
        return clipboard;
    };
    // These three write to one log, so their relative order can be checked. None of them changes
    // the rows that clipboardCommands returns.
    provider.clearClipboard = [this] { clipboardOperations.push_back("clear"); };
    provider.enforceClipboardRetention = [this] { clipboardOperations.push_back("retention"); };
    provider.removeClipboardItem = [this](const std::string& id) { clipboardOperations.push_back("remove:" + id); };
    // Keeps the callbacks so a test can announce a change by calling them. Observing again
    // replaces the earlier pair.
    provider.observeClipboardChanges = [this](std::function<void()> previews, std::function<void()> history) {
        previewsChanged = std::move(previews);
        historyChanged = std::move(history);
    };
    // The cancellation token is not kept, so a schedule entry cannot show whether its load was
    // cancelled.
    provider.scheduleCommands = [this](WallTime start, int days, int limit, CancellationToken,
                                       OnceCallable<void(Commands)> reply) {
        scheduleCalls.push_back({start, days, limit, std::move(reply)});
    };
    // Reads the field when called, not when the provider is built, so a test may change the answer
    // at any time. The same goes for importedCommandMode.
    provider.canOpenNativeView = [this](const StoreExtensionCommandRequest&) { return canOpenNativeView; };
    provider.reportURL = [](const StoreExtensionCommandRequest& request) { return "file://" + request.reportPath; };
    provider.importedCommandMode = [this](const StoreExtensionCommandRequest&) { return importedCommandMode; };
    // The test plays the importer: it sends as many events as it likes through onEvent and then
    // calls done to end the import.
    provider.importExtension = [this](const ExtensionImportRequest& request,
                                      std::function<void(StoreImportEvent)> onEvent, OnceCallable<void()> done) {
        importCalls.push_back({request, std::move(onEvent), std::move(done)});
    };
    return provider;
}

} // namespace kestrovane::test
