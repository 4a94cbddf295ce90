#pragma once

#include "KestrovaneCommandKit/CommandRequests.hpp"
#include "KestrovaneCommandKit/LauncherAction.hpp"
#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "KestrovaneShared/Async/AsyncResult.hpp"
#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"
#include "KestrovaneShared/Files/KestrovaneDirectories.hpp"
#include "Platform/Processes/ResidentChildren.hpp"
#include "Platform/Store/NativeExtensions/NativeExtensionProcess.hpp"
#include "StoreFeature/NativeExtensions/ExtensionManifest.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

class MainExecutor;
class StoreFileSystem;
class WorkerPool;

// The launcher's side of native extensions: finds them at every command load,
// keeps one child per extension (reused while it runs, started again on the
// next use after it ends), and asks them for their commands and palette actions. Loads, action requests and runs may
// interleave; they share the children. Main thread only; completions run there. Destroying the service stops every
// child and waits until each is gone.
class ExtensionCommandService {
public:
    static constexpr std::size_t maximumListingsInFlight = 4;

    ExtensionCommandService(KestrovaneDirectories directories, const StoreFileSystem& fileSystem, MainExecutor& main,
                            WorkerPool& pool);
    ~ExtensionCommandService();
    ExtensionCommandService(const ExtensionCommandService&) = delete;
    ExtensionCommandService& operator=(const ExtensionCommandService&) = delete;

    // Every extension's commands, by priority then title; an extension that
    // fails to list adds none. Scans the extensions first, stopping the children
    // of extensions that changed or went away.
    void loadCommands(const CancellationToken& token, OnceCallable<void(std::vector<LauncherCommand>)> completion);
    // The palette actions of an extension command; none for other commands or
    // when the extension fails to answer.
    void actions(const LauncherCommand& command, const CancellationToken& token,
                 OnceCallable<void(std::vector<LauncherAction>)> completion);
    // The message the extension answers, if any, or why it failed.
    void run(const ExtensionCommandRequest& request, const CancellationToken& token,
             OnceCallable<void(AsyncResult<std::optional<std::string>>)> completion);
    void stopAll();

    // The extension's process: the running one, else a new one (not started).
    NativeExtensionProcess& process(const ExtensionManifest& manifest);
    // Takes a fresh scan and stops the children of extensions gone or changed.
    void replaceManifests(const std::vector<ExtensionManifest>& manifests);

private:
    struct Load;

    void listCommands(std::vector<ExtensionManifest> manifests, const CancellationToken& token,
                      OnceCallable<void(std::vector<LauncherCommand>)> completion);
    void startNextListing(const std::shared_ptr<Load>& load);

    KestrovaneDirectories directories_;
    const StoreFileSystem& fileSystem_;
    MainExecutor& main_;
    WorkerPool& pool_;
    // Declared before the processes: it outlives them and waits for their children.
    ResidentChildren children_;
    std::map<std::string, ExtensionManifest> manifests_;
    std::map<std::string, std::unique_ptr<NativeExtensionProcess>> processes_;
    WeakReferenceFactory<ExtensionCommandService> weakFactory_{*this};
};

} // namespace kestrovane
