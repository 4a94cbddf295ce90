/*
 * Joins two asynchronous loads, which may finish in either order, into one command list. Both
 * callbacks share a PendingLoad: each fills its own slot, and the one that comes second builds the
 * result and completes. The store and system loaders return directly and run inside the extension
 * callback.
 */
#include "LauncherFeature/Search/LauncherCommandIndexCoordinator.hpp"

#include "KestrovaneShared/Callables/OnceCallable.hpp"

#include <optional>

namespace kestrovane {
namespace {

struct PendingLoad {
    std::optional<std::vector<LauncherCommand>> applications;
    std::optional<LauncherCommandIndexResult> rest; // system, extension and store commands in order
    OnceCallable<void(LauncherCommandIndexResult)> completion;

    void finishIfComplete() {
        // An empty list still counts as arrived, because the optional is tested and not its
        // content. With 2 applications and 3 other commands the result holds 5, the applications
        // at positions 0 and 1.
        if (!applications || !rest || !completion) {
            return;
        }
        auto result = std::move(*rest);
        auto commands = std::move(*applications);
        commands.insert(commands.end(), std::make_move_iterator(result.commands.begin()),
                        std::make_move_iterator(result.commands.end()));
        result.commands = std::move(commands);
        // Emptied before it runs, so a further call finds no completion and cannot deliver twice.
        std::exchange(completion, {})(std::move(result));
    }
};

void append(std::vector<LauncherCommand>& commands, std::vector<LauncherCommand> more) {
    commands.insert(commands.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

} // namespace

void LauncherCommandIndexCoordinator::load(const CancellationToken& token,
                                           OnceCallable<void(LauncherCommandIndexResult)> completion) const {
    auto pending = std::make_shared<PendingLoad>();
    pending->completion = std::move(completion);
    loadAppCommands(token, [pending](std::vector<LauncherCommand> applications) {
        pending->applications = std::move(applications);
        pending->finishIfComplete();
    });
    // The loaders are copied into the callback, so the coordinator need not outlive the load.
    loadExtensionCommands(token, [pending, loaders = *this](std::vector<LauncherCommand> extensionCommands) {
        LauncherCommandIndexResult rest;
        // Loaded first because the store commands are made from this list, although they are
        // appended last.
        rest.installedStoreExtensions = loaders.loadStoreExtensions();
        auto storeCommands = loaders.loadStoreCommands(rest.installedStoreExtensions);
        rest.commands = loaders.loadSystemCommands();
        append(rest.commands, std::move(extensionCommands));
        append(rest.commands, std::move(storeCommands));
        pending->rest = std::move(rest);
        pending->finishIfComplete();
    });
}

} // namespace kestrovane
