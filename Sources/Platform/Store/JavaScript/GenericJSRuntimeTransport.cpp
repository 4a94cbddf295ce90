/*
 * Carries requests to a Node child and its answers back. A request waits at the gate, becomes the
 * active one, and is written as a line by the worker queue; output chunks return as main-thread
 * tasks, are cut into lines, and one line answers the active request. Success and failure alike
 * leave through finish, which posts the completion and passes the gate on. Whatever ends the
 * session must mark it shut down before that, or the next waiter would start a new child.
 */
#include "Platform/Store/JavaScript/GenericJSRuntimeTransport.hpp"

#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "KestrovaneShared/Text/Uuid.hpp"
#include "Platform/Processes/ResidentChildren.hpp"
#include "StoreFeature/JavaScript/GenericJSHostProtocol.hpp"
#include "StoreFeature/JavaScript/GenericJSRuntimeError.hpp"
#include "StoreFeature/NativeExtensions/ExtensionProtocol.hpp"
#include "StoreFeature/StoreFileSystem.hpp"

namespace kestrovane {
namespace {

// Begins with a colon because it follows the Node executable's own folder, which is therefore
// searched first.
constexpr std::string_view systemSearchPathTail = ":/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin";

} // namespace

// Checks the total before storing anything. With a limit of 10, a 9-byte line counts 10 with its
// newline and fits an empty reader; a 10-byte line counts 11 and is refused.
bool GenericJSOutputReader::append(std::string_view bytes) {
    auto lines = lines_.append(bytes);
    std::size_t added = 0;
    if (lines) {
        for (const auto& line : *lines) {
            added += line.size() + 1;
        }
    }
    if (!lines || finishedBytes_ + added + lines_.unfinishedSize() > maximumBytes_) {
        clear();
        return false;
    }
    finishedBytes_ += added;
    for (auto& line : *lines) {
        finished_.push_back(std::move(line));
    }
    return true;
}

std::optional<std::string> GenericJSOutputReader::takeLine() {
    if (finished_.empty()) {
        return std::nullopt;
    }
    auto line = std::move(finished_.front());
    finished_.pop_front();
    // Gives back exactly what append counted for this line, newline included.
    finishedBytes_ -= line.size() + 1;
    return line;
}

void GenericJSOutputReader::clear() {
    lines_.clear();
    finished_.clear();
    finishedBytes_ = 0;
}

void GenericJSRequestGate::acquire(Holder holder) {
    if (isAcquired_) {
        waiters_.push_back(std::move(holder));
        return;
    }
    // Set before the holder runs, so that an acquire made from inside it queues.
    isAcquired_ = true;
    holder();
}

void GenericJSRequestGate::release() {
    if (waiters_.empty()) {
        isAcquired_ = false;
        return;
    }
    // The gate stays acquired during the handover, so a newcomer cannot overtake the waiters. The
    // waiter leaves the queue before it runs because it may release the gate again within this
    // call.
    auto next = std::move(waiters_.front());
    waiters_.pop_front();
    next();
}

GenericJSNodeSession::GenericJSNodeSession(Settings settings, MainExecutor& main, WorkerPool& workers,
                                           const StoreFileSystem& fileSystem, ResidentChildren& children,
                                           GenericJSHostScriptLookup findHostScript)
    : settings_(std::move(settings)), main_(main), fileSystem_(fileSystem), children_(children), writer_(workers),
      findHostScript_(std::move(findHostScript)), outputReader_(settings_.maximumResponseBytes) {}

// Stops the timer and the child without running the active request's completion.
GenericJSNodeSession::~GenericJSNodeSession() {
    if (active_) {
        active_->timer.cancel();
    }
    stopChild();
}

std::vector<std::string> GenericJSNodeSession::hostEnvironment(const std::filesystem::path& nodeExecutable,
                                                               const std::filesystem::path& home,
                                                               const std::filesystem::path& temporary) {
    return {
        "HOME=" + home.string(),
        "TMPDIR=" + temporary.string(),
        "PATH=" + nodeExecutable.parent_path().string() + std::string(systemSearchPathTail),
        "LANG=en_US.UTF-8",
        "SHELL=/bin/sh",
        "XDG_CONFIG_HOME=" + (home / ".config").string(),
        "XDG_CACHE_HOME=" + (home / ".cache").string(),
        "XDG_DATA_HOME=" + (home / ".local/share").string(),
    };
}

std::optional<pid_t> GenericJSNodeSession::processIdentifier() const {
    if (!child_) {
        return std::nullopt;
    }
    return child_->processIdentifier();
}

void GenericJSNodeSession::send(const std::string& method, const nlohmann::json& params, Completion completion) {
    // The gate belongs to this session, so a waiter never outlives it.
    requestGate_.acquire([this, method, params, completion = std::move(completion)]() mutable {
        begin(method, params, std::move(completion));
    });
}

void GenericJSNodeSession::begin(const std::string& method, const nlohmann::json& params, Completion completion) {
    const auto id = makeUuidString();
    // Set before anything can fail, since finish needs an active request. The id lets a late
    // time-out or write failure be told from one that concerns this request.
    active_ = Active{id, std::move(completion),
                     main_.postAfter(settings_.requestTimeout, weakFactory_.bind(&GenericJSNodeSession::timeOut, id))};
    try {
        // Checked only now because the session may have ended while the request waited at the
        // gate.
        if (isShutdown_) {
            throw GenericJSRuntimeError(GenericJSRuntimeError::Kind::sessionMissing);
        }
        // A launch that throws leaves the session open with no child, so the next request tries
        // again.
        if (!child_) {
            launch();
        }
        // The task holds the child's input and a weakly bound callback instead of the session,
        // which may be destroyed while the write is blocked. A failure is posted back because
        // session state belongs to the main thread.
        writer_.submit([&main = main_, input = child_->input(), line = encodeExtensionRequestLine(id, method, params),
                        failed = weakFactory_.bind(&GenericJSNodeSession::writeFailed, id)] {
            if (auto reason = writeToChild(*input, line)) {
                main.post([failed, reason = std::move(*reason)] { failed(reason); });
            }
        });
    } catch (...) {
        finish(AsyncFailure::describing(std::current_exception()));
        return;
    }
    deliverLine(); // a line the host wrote earlier answers first
}

void GenericJSNodeSession::launch() {
    using Kind = GenericJSRuntimeError::Kind;
    const auto& artifact = settings_.artifactPath;
    if (!fileSystem_.fileExists(artifact)) {
        throw GenericJSRuntimeError(Kind::artifactMissing);
    }
    // Two levels up from the script: "runtime/build/list.js" gives "runtime", which also holds the
    // child's home and temporary folders.
    const auto runtimeFolder = artifact.parent_path().parent_path();
    const auto hostScript = findHostScript_(runtimeFolder);
    if (!hostScript || !fileSystem_.fileExists(*hostScript)) {
        throw GenericJSRuntimeError(Kind::artifactMissing);
    }
    const auto home = runtimeFolder / "environment" / "home";
    const auto temporary = runtimeFolder / "environment" / "tmp";
    fileSystem_.createDirectory(home);
    fileSystem_.createDirectory(temporary);

    const ResidentChildLaunch command{
        .executable = settings_.nodeExecutable.string(),
        .arguments = {settings_.nodeExecutable.string(), hostScript->string(), artifact.string()},
        .environment = hostEnvironment(settings_.nodeExecutable, home, temporary),
        .workingDirectory = artifact.parent_path().string(),
    };
    // Marks this child's output. Chunks still queued when the child is stopped no longer match
    // generation_ and are ignored.
    const auto generation = makeUuidString();
    auto& main = main_;
    const auto self = weakFactory_.reference();
    const auto deliver = [&main, self, generation](std::string chunk) {
        main.post([self, generation, chunk = std::move(chunk)] {
            if (auto* session = self.get()) {
                session->handleOutput(generation, chunk);
            }
        });
    };
    // The end of the output and the child's exit both end the session; whichever
    // comes first counts.
    child_ = children_.launch(command, {.output = deliver, .exited = [deliver] { deliver({}); }});
    generation_ = generation;
}

void GenericJSNodeSession::handleOutput(const std::string& generation, const std::string& chunk) {
    if (generation_ != generation) {
        return;
    }
    using Kind = GenericJSRuntimeError::Kind;
    if (chunk.empty()) {
        // Ends the session before failing the request, because fail lets the next waiter begin,
        // and that one must find the session shut down. It also clears generation_, so the second
        // end signal does nothing.
        end();
        if (active_) {
            fail(GenericJSRuntimeError(Kind::processExited, settings_.artifactPath.string()));
        }
        return;
    }
    if (!outputReader_.append(chunk)) {
        end();
        if (active_) {
            fail(GenericJSRuntimeError(Kind::responseTooLarge));
        }
        return;
    }
    deliverLine();
}

void GenericJSNodeSession::deliverLine() {
    if (!active_) {
        return;
    }
    // Takes one line per request; further lines stay unread for the next one. Without a finished
    // line, the request waits for more output or its time-out.
    const auto line = outputReader_.takeLine();
    if (!line) {
        return;
    }
    try {
        finish(decodeGenericJSResponse(*line, active_->id));
    } catch (const GenericJSRuntimeError& error) {
        fail(error);
    }
}

void GenericJSNodeSession::timeOut(const std::string& id) {
    // The time-out may already be queued when its request finishes, so the id must still match. A
    // real one ends the whole session, so no late answer can reach a later request.
    if (active_ && active_->id == id) {
        shutdown(ShutdownReason::timedOut);
    }
}

void GenericJSNodeSession::writeFailed(const std::string& id, const std::string& reason) {
    // Fails this request alone; the session and its child stay as they are.
    if (active_ && active_->id == id) {
        finish(AsyncFailure("Could not write to the JavaScript runtime: " + reason));
    }
}

void GenericJSNodeSession::shutdown(ShutdownReason reason) {
    // Must precede fail: the waiters it lets through then each fail with sessionMissing.
    isShutdown_ = true;
    shutdownReason_ = reason;
    stopChild();
    if (active_) {
        using Kind = GenericJSRuntimeError::Kind;
        fail(reason == ShutdownReason::timedOut
                 ? GenericJSRuntimeError(Kind::requestTimedOut)
                 : GenericJSRuntimeError(Kind::processExited, settings_.artifactPath.string()));
    }
}

void GenericJSNodeSession::end() {
    isShutdown_ = true;
    stopChild();
}

void GenericJSNodeSession::fail(const GenericJSRuntimeError& error) {
    finish(AsyncFailure::describing(std::make_exception_ptr(error)));
}

void GenericJSNodeSession::finish(AsyncResult<GenericJSSnapshot> outcome) {
    // Requires an active request. It is moved out and cleared first because releasing the gate may
    // start the next request at once, which fills active_ again.
    auto active = std::move(*active_);
    active_.reset();
    active.timer.cancel();
    // Posted, so the caller's code cannot re-enter or destroy the session in the middle of this
    // method.
    main_.post([completion = std::move(active.completion), outcome = std::move(outcome)]() mutable {
        completion(std::move(outcome));
    });
    requestGate_.release();
}

// Can be repeated, as when the destructor follows a shutdown. Unread output goes too.
void GenericJSNodeSession::stopChild() {
    if (child_) {
        child_->stop();
    }
    child_.reset();
    generation_.reset();
    outputReader_.clear();
}

} // namespace kestrovane
