/*
 * Builds a client whose closures share one pool of Node sessions and the child processes that pool
 * starts. Whether a command is prepared is answered at once from the file system; the other calls
 * go to the pool through tasks posted to the main executor, so the pool is not entered on the
 * caller's stack. Arguments are copied into each task, and its answer comes through the completion
 * handed on to the pool. The closures hold the shared runtime, which ends when the last client
 * copy and the last queued task let go of it.
 */
#include "Platform/Store/JavaScript/LiveGenericJSRuntimeClient.hpp"

#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "Platform/Processes/ResidentChildren.hpp"
#include "Platform/Store/JavaScript/GenericJSNodeProcessPool.hpp"
#include "Platform/Store/JavaScript/LiveGenericJSHostScriptPlaces.hpp"
#include "StoreFeature/JavaScript/GenericJSHostProtocol.hpp"
#include "StoreFeature/JavaScript/GenericJSHostScript.hpp"
#include "StoreFeature/JavaScript/NodeExecutableLookup.hpp"
#include "StoreFeature/StoreFileSystem.hpp"

#include <cstdlib>
#include <memory>

namespace kestrovane {
namespace {

// The pool and the children it starts, shared by every copy of the live client.
struct LiveRuntime {
    // The environment is moved into the lookup closure, so every lookup uses the search path and
    // home folder captured at construction, while its checks of the disk are made anew. The script
    // places are likewise worked out once, and only the runtime folder varies from call to call.
    LiveRuntime(NodeLookupEnvironment environment, MainExecutor& main, WorkerPool& workers,
                const StoreFileSystem& fileSystem)
        : pool([environment = std::move(environment)] { return findNodeExecutable(environment); },
               GenericJSRuntimePolicy{}, main, workers, fileSystem, children,
               [places = liveGenericJSHostScriptPlaces(), &fileSystem](const std::filesystem::path& runtimeFolder) {
                   return findGenericJSHostScript(places, runtimeFolder, fileSystem);
               }) {}

    // Declared before the pool because the pool's constructor is handed it. Members are destroyed
    // in reverse order, so the pool goes first and the children it was given are still there
    // meanwhile.
    ResidentChildren children;
    GenericJSNodeProcessPool pool;
};

// An unset search path stays distinct from an empty one, as nullopt against an empty string. An
// unset home folder becomes an empty path.
NodeLookupEnvironment capturedEnvironment(const StoreFileSystem& fileSystem) {
    const char* searchPath = std::getenv("PATH");
    const char* home = std::getenv("HOME");
    return NodeLookupEnvironment{
        .searchPath = searchPath != nullptr ? std::optional<std::string>(searchPath) : std::nullopt,
        .home = home != nullptr ? std::filesystem::path(home) : std::filesystem::path(),
        .isExecutableFile =
            [&fileSystem](const std::filesystem::path& path) { return fileSystem.isExecutableFile(path); },
        .visibleEntries =
            [&fileSystem](const std::filesystem::path& folder) {
                // A folder that is missing or cannot be listed counts as empty, so one bad entry
                // does not end the lookup with an exception.
                try {
                    return fileSystem.contentsOfDirectory(folder, {.skipsHiddenFiles = true});
                } catch (const std::exception&) {
                    return std::vector<std::filesystem::path>{};
                }
            },
    };
}

} // namespace

GenericJSRuntimeClient liveGenericJSRuntimeClient(MainExecutor& main, WorkerPool& workers,
                                                  const StoreFileSystem& fileSystem) {
    using Completion = GenericJSRuntimeClient::Completion;
    const auto runtime = std::make_shared<LiveRuntime>(capturedEnvironment(fileSystem), main, workers, fileSystem);
    return GenericJSRuntimeClient{
        .isPrepared =
            [&fileSystem](const std::filesystem::path& importFolder, const std::string& commandName) {
                return fileSystem.fileExists(GenericJSRuntimeClient::artifactPath(importFolder, commandName));
            },
        .render =
            [runtime, &main](const std::string& importID, const std::string& commandName,
                             const std::filesystem::path& importFolder,
                             const GenericJSRuntimeConfiguration& configuration, Completion completion) {
                // The parameters are references that may be gone when the task runs, so the task
                // takes copies, and the artifact path is worked out before posting. The lambda is
                // mutable because the completion is moved out of it.
                main.post([runtime, importID, commandName,
                           artifact = GenericJSRuntimeClient::artifactPath(importFolder, commandName), configuration,
                           completion = std::move(completion)]() mutable {
                    runtime->pool.render(importID, commandName, artifact, configuration, std::move(completion));
                });
            },
        .snapshot =
            [runtime, &main](const std::string& importID, const std::string& commandName,
                             const std::optional<std::string>& actionID, Completion completion) {
                main.post([runtime, importID, commandName, actionID, completion = std::move(completion)]() mutable {
                    runtime->pool.snapshot(importID, commandName, actionID, std::move(completion));
                });
            },
        .invoke =
            [runtime, &main](const std::string& importID, const std::string& commandName, const std::string& actionID,
                             const std::map<std::string, std::string>& values, Completion completion) {
                // The session key and the request are built in the capture list, thus on the
                // caller's thread before posting. Cancel and hold derive their key the same way,
                // so all three address the same session.
                main.post([runtime, key = GenericJSRuntimeClient::sessionKey(importID, commandName),
                           request = genericJSInvokeRequest(actionID, values),
                           completion = std::move(completion)]() mutable {
                    runtime->pool.request(key, request.method, request.params, std::move(completion));
                });
            },
        .restart =
            [runtime, &main](const std::string& importID, const std::string& commandName, Completion completion) {
                main.post([runtime, importID, commandName, completion = std::move(completion)]() mutable {
                    runtime->pool.restart(importID, commandName, std::move(completion));
                });
            },
        .cancel =
            [runtime, &main](const std::string& importID, const std::string& commandName) {
                // There is no completion here: the call returns before the session is forgotten.
                main.post([runtime, key = GenericJSRuntimeClient::sessionKey(importID, commandName)] {
                    runtime->pool.forget(key);
                });
            },
        .hold =
            [runtime, &main](const std::string& importID, const std::string& commandName, bool held) {
                main.post([runtime, key = GenericJSRuntimeClient::sessionKey(importID, commandName), held] {
                    runtime->pool.hold(key, held);
                });
            },
        .policy = GenericJSRuntimePolicy{},
    };
}

} // namespace kestrovane
