#pragma once

#include "KestrovaneShared/Async/AsyncResult.hpp"
#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Async/SerialWorkQueue.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"
#include "Platform/Processes/CappedLineBuffer.hpp"
#include "StoreFeature/JavaScript/GenericJSSnapshot.hpp"

#include <nlohmann/json_fwd.hpp>

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kestrovane {

class GenericJSRuntimeError;
class MainExecutor;
class ResidentChild;
class ResidentChildren;
class StoreFileSystem;
class WorkerPool;

// Cuts a host's output into lines and keeps them until they are read. Every
// unread byte counts against the limit, finished lines and their newlines
// included, so a line of `maximumBytes - 1` bytes and its newline fit.
class GenericJSOutputReader {
public:
    explicit GenericJSOutputReader(std::size_t maximumBytes) : maximumBytes_(maximumBytes), lines_(maximumBytes) {}

    // False, with everything unread dropped, when the bytes would exceed the limit.
    [[nodiscard]] bool append(std::string_view bytes);
    // The oldest finished line without its newline.
    [[nodiscard]] std::optional<std::string> takeLine();
    void clear();

private:
    std::size_t maximumBytes_;
    CappedLineBuffer lines_;
    std::deque<std::string> finished_;
    std::size_t finishedBytes_ = 0;
};

// One holder at a time; callers wait in the order they came.
class GenericJSRequestGate {
public:
    using Holder = OnceCallable<void()>;

    // Runs `holder` at once when the gate is free; otherwise when its turn comes.
    void acquire(Holder holder);
    // Hands the gate to the next waiter, or frees it.
    void release();
    [[nodiscard]] bool isAcquired() const { return isAcquired_; }

private:
    bool isAcquired_ = false;
    std::deque<Holder> waiters_;
};

// Where the host script lives for a runtime folder (an import's "runtime"); none
// when it is nowhere.
using GenericJSHostScriptLookup = std::function<std::optional<std::filesystem::path>(const std::filesystem::path&)>;

// One imported command running in one Node.js child under the host script. The
// child starts with the first request; requests go one at a time, each bounded
// by the time-out (counted from holding the gate) and its answer by the byte
// limit. A child that ends, or a shutdown, ends the session for good: every later
// request fails with `sessionMissing`. Request lines are written on a worker, one
// after the other, so a host that stops reading never blocks the main thread; its
// request times out. Main thread only; completions run there,
// each in a task of its own. Destroying the session stops its child and drops the
// requests still waiting.
class GenericJSNodeSession {
public:
    enum class ShutdownReason { cancelled, timedOut };
    using Completion = OnceCallable<void(AsyncResult<GenericJSSnapshot>)>;

    struct Settings {
        std::filesystem::path nodeExecutable{};
        // The command's compiled script in the import's "runtime/build".
        std::filesystem::path artifactPath{};
        std::chrono::nanoseconds requestTimeout{};
        std::size_t maximumResponseBytes = 0;
    };

    GenericJSNodeSession(Settings settings, MainExecutor& main, WorkerPool& workers, const StoreFileSystem& fileSystem,
                         ResidentChildren& children, GenericJSHostScriptLookup findHostScript);
    ~GenericJSNodeSession();
    GenericJSNodeSession(const GenericJSNodeSession&) = delete;
    GenericJSNodeSession& operator=(const GenericJSNodeSession&) = delete;

    void send(const std::string& method, const nlohmann::json& params, Completion completion);
    // Ends the session and its child; the request in flight fails.
    void shutdown(ShutdownReason reason);

    [[nodiscard]] bool isShutdown() const { return isShutdown_; }
    [[nodiscard]] std::optional<ShutdownReason> shutdownReason() const { return shutdownReason_; }
    // The running child, for the pool's and the tests' checks.
    [[nodiscard]] std::optional<pid_t> processIdentifier() const;

    // The eight variables the host runs with, for a home and temporary folder.
    [[nodiscard]] static std::vector<std::string> hostEnvironment(const std::filesystem::path& nodeExecutable,
                                                                  const std::filesystem::path& home,
                                                                  const std::filesystem::path& temporary);

private:
    struct Active {
        std::string id;
        Completion completion;
        CancellationToken timer;
    };

    void begin(const std::string& method, const nlohmann::json& params, Completion completion);
    void launch();
    void handleOutput(const std::string& generation, const std::string& chunk);
    void deliverLine();
    void timeOut(const std::string& id);
    void writeFailed(const std::string& id, const std::string& reason);
    // The child is gone or unusable: the session ends without a shutdown reason.
    void end();
    void fail(const GenericJSRuntimeError& error);
    void finish(AsyncResult<GenericJSSnapshot> outcome);
    void stopChild();

    Settings settings_;
    MainExecutor& main_;
    const StoreFileSystem& fileSystem_;
    ResidentChildren& children_;
    SerialWorkQueue writer_;
    GenericJSHostScriptLookup findHostScript_;
    std::shared_ptr<ResidentChild> child_;
    std::optional<std::string> generation_;
    GenericJSOutputReader outputReader_;
    GenericJSRequestGate requestGate_;
    std::optional<Active> active_;
    bool isShutdown_ = false;
    std::optional<ShutdownReason> shutdownReason_;
    WeakReferenceFactory<GenericJSNodeSession> weakFactory_{*this};
};

} // namespace kestrovane
