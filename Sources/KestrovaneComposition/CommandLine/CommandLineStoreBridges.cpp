/*
 * Builds one store graph and offers it to the runner as two bridges, which turn the coordinator's
 * events and answers into the runner's outcomes. An import is followed through its events until
 * one closes it. A native request is first checked against the imported summaries, then put to the
 * coordinator, whose answer is reduced to titles and subtitles. Both bridges share the graph,
 * which lives as long as either of them is held.
 */
#include "KestrovaneComposition/CommandLine/CommandLineStoreBridges.hpp"

#include "KestrovaneComposition/Application/TerminationSignalNotifier.hpp"
#include "KestrovaneComposition/CommandLine/CommandLineNativeTarget.hpp"
#include "KestrovaneShared/Async/WorkerPool.hpp"
#include "KestrovaneShared/Time/Clock.hpp"
#include "Platform/Modules/NetworkBackendModule.hpp"
#include "Platform/QtMainExecutor.hpp"
#include "Platform/Store/LiveStoreFileSystem.hpp"
#include "Platform/Store/StorePlatformFactory.hpp"
#include "StoreFeature/Import/RaycastImportOutcome.hpp"
#include "StoreFeature/Runtimes/RaycastPreferenceRuntimeService.hpp"

#include <QCoreApplication>

#include <memory>

namespace kestrovane {
namespace {

// Everything the modes run on; shared by the bridges that need it.
struct CommandLineStore {
    // Declaration order matters: members are initialised from top to bottom, and the store's
    // initialiser uses the clock, file system, executor and pool above it. Destruction runs the
    // other way, so the store goes before what it was built on.
    SystemClock clock;
    std::shared_ptr<const StoreFileSystem> fileSystem = std::make_shared<const LiveStoreFileSystem>();
    QtMainExecutor main;
    ThreadWorkerPool pool;
    StorePlatform store = StorePlatformFactory::make(
        StorePlatformFactory::liveDependencies(
            fileSystem, NetworkBackendModule::loadedClient(NetworkBackendModule::live(), pool),
            ExtensionRuntimePasteboardClient::inert(), ExtensionRuntimeURLOpenClient::inert(),
            RaycastStaticSurfaceEffectClient::inert(), RuntimePromptClient{}, main, pool, clock),
        LauncherPlatformActions::inert(), StoreLauncherHooks{});
    // Declared last so that the store exists before the handler can be called and the notifier is
    // destroyed first. The handler keeps `this`, which holds because the struct is created in
    // place by make_shared and not moved.
    TerminationSignalNotifier signals{[this] {
        // A cancelled import still ends through its own event, so the runner gets to print the
        // failure and choose the exit status. With no import running there is nothing to wait for,
        // and the event loop is left with status 1.
        if (store.coordinator->isImporting()) {
            store.coordinator->cancelImport();
        } else {
            QCoreApplication::exit(1);
        }
    }};
};

void runImport(StoreCoordinator& store, const std::string& input, OnceCallable<void(CommandLineImportOutcome)> done) {
    struct Progress {
        OnceCallable<void(CommandLineImportOutcome)> done;
        std::optional<CommandLineImportResult> summary;
        std::optional<std::string> failureMessage;
    };
    // The event callback is not mutable and is called for several events, so the state it changes
    // and the completion it calls sit behind a shared pointer that the callback keeps alive.
    auto progress = std::make_shared<Progress>(
        Progress{.done = std::move(done), .summary = std::nullopt, .failureMessage = std::nullopt});
    store.importExtension(
        {.source = ExtensionImportRequest::Input{input}, .purpose = ExtensionImportRequest::Purpose::userImport},
        [progress](const StoreImportEvent& event) {
            if (const auto* succeeded = event.as<StoreImportEvent::Succeeded>()) {
                progress->summary = CommandLineImportResult{
                    .title = succeeded->summary.title,
                    .commandCount = succeeded->summary.commands.size(),
                    .importDirectory = succeeded->summary.importDirectory,
                    .unrunnableCommands = RaycastImportOutcome::unrunnableCommands(succeeded->summary)};
            } else if (const auto* failed = event.as<StoreImportEvent::Failed>()) {
                progress->failureMessage = failed->message;
            } else {
                // Events that neither succeed nor fail leave the completion untouched. It is meant
                // for a single call, so it must wait for the event that closes the import.
                return;
            }
            progress->done(commandLineImportOutcome(progress->summary, progress->failureMessage));
        });
}

void listNativeCommands(StoreCoordinator& store, const CommandLineNativeExtension& extension,
                        OnceCallable<void(CommandLineNativeOutcome)> done) {
    // Checked before any request is made, so a wrong id gets a precise reason instead of the
    // general "no registered native runtime". The answer then comes within this call.
    if (auto missing = missingNativeTarget(store.loadImportedSummaries(), extension)) {
        done(std::move(*missing));
        return;
    }
    const StoreExtensionCommandRequest request{
        .importID = extension.importID, .commandID = extension.commandID, .query = extension.query};
    // The handler owns only the completion; the request is built from copies or references used
    // before this point, and nothing in the handler refers to the parameters.
    store.handleRuntimeRequest(StoreRuntimeRequest::ExtensionCommands{request}, CancellationToken(),
                               [done = std::move(done)](AsyncResult<StoreRuntimeEvent> answer) mutable {
                                   if (answer.failed()) {
                                       done(CommandLineBridgeError{answer.failure().message()});
                                       return;
                                   }
                                   const auto* listed = answer.value().as<StoreRuntimeEvent::Commands>();
                                   // An answer of another kind and one without a list both become
                                   // nullopt, which the runner reports as no registered runtime.
                                   // An empty list goes on and is reported as 0 commands.
                                   if (listed == nullptr || !listed->commands) {
                                       done(std::optional<std::vector<CommandLineNativeCommand>>());
                                       return;
                                   }
                                   // A command waiting for its preferences does not run.
                                   if (listed->commands->size() == 1U) {
                                       // Answering with an error makes the run exit with status 1
                                       // instead of listing a command that cannot start. Lists of
                                       // two or more go on without this test.
                                       if (auto missing = RaycastPreferenceRuntimeService::missingPreferencesSentence(
                                               listed->commands->front())) {
                                           done(CommandLineBridgeError{std::move(*missing)});
                                           return;
                                       }
                                   }
                                   std::vector<CommandLineNativeCommand> commands;
                                   for (const auto& command : *listed->commands) {
                                       commands.push_back({.title = command.presentation().title,
                                                           .subtitle = command.presentation().subtitle});
                                   }
                                   done(std::optional(std::move(commands)));
                               });
}

} // namespace

CommandLineBridges commandLineStoreBridges() {
    // Each bridge holds a share of the graph, but the completions handed to the coordinator do
    // not. The caller therefore has to keep the bridges until the answer has come.
    const auto shared = std::make_shared<CommandLineStore>();
    return {
        .importExtension =
            [shared](const std::string& input, OnceCallable<void(CommandLineImportOutcome)> done) {
                runImport(*shared->store.coordinator, input, std::move(done));
            },
        .nativeCommands =
            [shared](const CommandLineNativeExtension& extension, OnceCallable<void(CommandLineNativeOutcome)> done) {
                listNativeCommands(*shared->store.coordinator, extension, std::move(done));
            },
    };
}

} // namespace kestrovane
