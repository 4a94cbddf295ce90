#pragma once

#include "KestrovaneShared/Async/AsyncResult.hpp"
#include "KestrovaneShared/Async/SerialWorkQueue.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"
#include "Platform/Processes/CappedLineBuffer.hpp"
#include "Platform/Processes/ResidentChildren.hpp"
#include "StoreFeature/NativeExtensions/ExtensionManifest.hpp"
#include "StoreFeature/NativeExtensions/ExtensionServiceError.hpp"

#include <nlohmann/json.hpp>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kestrovane {

class MainExecutor;
class WorkerPool;

// One native extension's long-lived child and the requests it answers. The
// child starts with the first request and is not restarted by itself; each
// launch has a generation, and output or exits of an earlier one are dropped.
// Requests are written in the order they are made, one writer per process;
// each is answered within two seconds or fails, and the child with it. Main
// thread only; completions run there, each in a task of its own. Destroying the process stops its child
// and drops the requests still waiting.
class NativeExtensionProcess {
public:
    using Completion = OnceCallable<void(AsyncResult<nlohmann::json>)>;

    static constexpr std::chrono::seconds requestTimeout{2};
    static constexpr std::size_t unreadOutputLimit = 64 * 1024 * 1024;

    NativeExtensionProcess(ExtensionManifest manifest, MainExecutor& main, WorkerPool& pool,
                           ResidentChildren& children);
    ~NativeExtensionProcess();
    NativeExtensionProcess(const NativeExtensionProcess&) = delete;
    NativeExtensionProcess& operator=(const NativeExtensionProcess&) = delete;

    [[nodiscard]] const ExtensionManifest& manifest() const { return manifest_; }
    // A child of this process is live.
    [[nodiscard]] bool isRunning() const { return generation_.has_value(); }

    // Sends `method` and hands its "result" object, or why it failed, to `completion`.
    void request(const std::string& method, const nlohmann::json& params, Completion completion);

    // Stops the child of that launch (any child without one) and fails every
    // waiting request with "Extension process exited: " and the id.
    void stop(const std::optional<std::string>& generation = std::nullopt);

    // How the manifest's executable is started: "~" expanded; a path with a "/"
    // taken as is or inside the extension's folder; a bare name through
    // "/usr/bin/env". The environment is this program's, with the extension's
    // id and version and the usual program folders ahead of PATH.
    [[nodiscard]] static ResidentChildLaunch launchCommand(const ExtensionManifest& manifest);
    [[nodiscard]] static std::string childSearchPath(const char* inheritedPath);

private:
    struct Pending {
        std::string method;
        Completion completion;
    };

    void start();
    void handleOutput(const std::string& generation, const std::string& chunk);
    void handleLine(std::string_view line);
    void handleTermination(const std::string& generation);
    void timeOut(const std::string& id, const std::string& generation);
    void writeFailed(const std::string& id, const std::string& description);
    // Takes the request out of the table; none when it already finished.
    std::optional<Pending> takePending(const std::string& id);
    void failEveryPending(ExtensionServiceError::Kind kind);
    // Completions run in a task of their own, so whatever they do to this
    // process happens outside its handlers.
    void finish(Completion completion, AsyncResult<nlohmann::json> outcome);
    void clearChild();

    ExtensionManifest manifest_;
    MainExecutor& main_;
    ResidentChildren& children_;
    SerialWorkQueue writer_;
    std::shared_ptr<ResidentChild> child_;
    std::optional<std::string> generation_;
    CappedLineBuffer readBuffer_{unreadOutputLimit};
    std::map<std::string, Pending> pending_;
    WeakReferenceFactory<NativeExtensionProcess> weakFactory_{*this};
};

} // namespace kestrovane
