#pragma once

#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"
#include "Platform/Store/JavaScript/GenericJSRuntimeTransport.hpp"
#include "StoreFeature/JavaScript/GenericJSRuntimeConfiguration.hpp"
#include "StoreFeature/JavaScript/GenericJSRuntimePolicy.hpp"

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace kestrovane {

// One Node session per imported command, by its key "import::command". Rendering
// replaces the command's session; a failed request stops it; a session idle for
// the policy's time after its last completed request stops, unless it is held.
// How each command was last rendered is kept until it is forgotten, so that a
// stopped session can be started again as it was. Main thread only;
// completions run there.
class GenericJSNodeProcessPool {
public:
    using NodeLookup = std::function<std::optional<std::filesystem::path>()>;
    using Completion = GenericJSNodeSession::Completion;

    GenericJSNodeProcessPool(NodeLookup findNode, GenericJSRuntimePolicy policy, MainExecutor& main,
                             WorkerPool& workers, const StoreFileSystem& fileSystem, ResidentChildren& children,
                             GenericJSHostScriptLookup findHostScript);
    ~GenericJSNodeProcessPool();
    GenericJSNodeProcessPool(const GenericJSNodeProcessPool&) = delete;
    GenericJSNodeProcessPool& operator=(const GenericJSNodeProcessPool&) = delete;

    // Starts the command in a new session with "start" and the configuration.
    void render(const std::string& importID, const std::string& commandName, const std::filesystem::path& artifact,
                const GenericJSRuntimeConfiguration& configuration, Completion completion);
    void snapshot(const std::string& importID, const std::string& commandName,
                  const std::optional<std::string>& actionID, Completion completion);
    void request(const std::string& key, const std::string& method, const nlohmann::json& params,
                 Completion completion);
    // Renders the command again as it was last rendered; fails with
    // sessionMissing when it never was or has been forgotten since.
    void restart(const std::string& importID, const std::string& commandName, Completion completion);
    void stop(const std::string& key);
    // Stops the session and drops how it was rendered and its hold: the command is done with.
    void forget(const std::string& key);
    // A held session does not stop for idleness; released by every holder (an
    // open scope, a confirmation on top), it stops once idle for the policy's
    // time from now.
    void hold(const std::string& key, bool held);

    // The key's session, for checks.
    [[nodiscard]] const GenericJSNodeSession* session(const std::string& key) const;

private:
    struct Entry {
        std::shared_ptr<GenericJSNodeSession> session;
        CancellationToken idleExpiry;
    };
    struct Start {
        std::filesystem::path artifact;
        GenericJSRuntimeConfiguration configuration;
    };

    void finishRequest(const std::string& key, const std::weak_ptr<GenericJSNodeSession>& session,
                       Completion& completion, AsyncResult<GenericJSSnapshot> outcome);
    void armIdleExpiry(const std::string& key, Entry& entry);
    void expireIfIdle(const std::string& key, const std::weak_ptr<GenericJSNodeSession>& session);
    [[nodiscard]] bool holds(const std::string& key, const std::weak_ptr<GenericJSNodeSession>& session) const;

    NodeLookup findNode_;
    GenericJSRuntimePolicy policy_;
    MainExecutor& main_;
    WorkerPool& workers_;
    const StoreFileSystem& fileSystem_;
    ResidentChildren& children_;
    GenericJSHostScriptLookup findHostScript_;
    std::map<std::string, Entry> sessions_;
    std::map<std::string, Start> starts_;
    // How many holders each held session has.
    std::map<std::string, int> held_;
    WeakReferenceFactory<GenericJSNodeProcessPool> weakFactory_{*this};
};

} // namespace kestrovane
