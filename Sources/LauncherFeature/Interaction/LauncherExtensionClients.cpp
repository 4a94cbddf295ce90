/*
 * Supplies do-nothing versions of the two extension clients, with every callable set so that
 * callers can invoke them without checking. Those that take a completion call it at once, before
 * returning, with an empty answer, so nobody is left waiting.
 */
#include "LauncherFeature/Interaction/LauncherExtensionClients.hpp"

#include "KestrovaneShared/Callables/OnceCallable.hpp"

namespace kestrovane {

// Lookups give empty lists, values or optionals, while the callable that takes a list of commands
// hands it back unchanged, so the commands are not lost.
LauncherExtensionInputClient LauncherExtensionInputClient::inert() {
    return LauncherExtensionInputClient{
        [](const LauncherCommand&) { return std::vector<LauncherInlineArgument>(); },
        [](const LauncherCommand&, const LauncherFieldValues&) { return std::optional<CommandAction>(); },
        [](const CommandFormDocument&) { return LauncherFieldValues(); },
        [](const CommandFormDocument&, const LauncherFieldValues&) { return std::optional<std::string>(); },
        [](const std::vector<LauncherCommand>& commands) { return commands; },
        [](const CommandFormDocument&, const LauncherFieldValues&, const CancellationToken&,
           FormUpdateCompletion completion) { completion(std::optional<LauncherExecutionOutcome>()); },
    };
}

LauncherNativeExtensionClient LauncherNativeExtensionClient::inert() {
    return LauncherNativeExtensionClient{
        [](const CancellationToken&, OnceCallable<void(std::vector<LauncherCommand>)> completion) { completion({}); },
        [](const LauncherCommand&, const CancellationToken&,
           OnceCallable<void(std::vector<LauncherAction>)> completion) { completion({}); },
        [](const ExtensionCommandRequest&, const CancellationToken&, RunCompletion completion) {
            // An empty optional here means the run has no text to report.
            completion(std::optional<std::string>());
        },
        [] {},
    };
}

} // namespace kestrovane
