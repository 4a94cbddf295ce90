/*
 * Runs one extension's child and matches its answers to the requests waiting for them. A request
 * starts the child if none is live, enters the pending table under a fresh id, and is written on
 * the serial writer while a timeout is set. Output and exit notices come back as main-thread
 * tasks, where the generation tells whether they still belong to the current child. Answer,
 * timeout, write failure and exit compete for a request by taking it out of the table, so
 * whichever comes first decides its outcome and the later ones find nothing.
 */
#include "Platform/Store/NativeExtensions/NativeExtensionProcess.hpp"

#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "KestrovaneShared/Files/PathResolver.hpp"
#include "KestrovaneShared/Text/Uuid.hpp"
#include "StoreFeature/NativeExtensions/ExtensionProtocol.hpp"

#include <cstdlib>

extern char** environ;

namespace kestrovane {
namespace {

constexpr std::string_view extensionSearchPath = "/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin";

// Copies the inherited variables except the three set below, so that each of those appears once
// and no inherited value can shadow the new one.
std::vector<std::string> extensionEnvironment(const ExtensionManifest& manifest) {
    std::vector<std::string> variables;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        const std::string_view variable(*entry);
        if (!variable.starts_with("PATH=") && !variable.starts_with("KESTROVANE_EXTENSION_ID=") &&
            !variable.starts_with("KESTROVANE_EXTENSION_VERSION=")) {
            variables.emplace_back(variable);
        }
    }
    variables.push_back("PATH=" + NativeExtensionProcess::childSearchPath(std::getenv("PATH")));
    variables.push_back("KESTROVANE_EXTENSION_ID=" + manifest.id);
    variables.push_back("KESTROVANE_EXTENSION_VERSION=" + manifest.version);
    return variables;
}

AsyncFailure failure(ExtensionServiceError::Kind kind, const std::string& value) {
    return AsyncFailure(ExtensionServiceError(kind, value).what());
}

} // namespace

NativeExtensionProcess::NativeExtensionProcess(ExtensionManifest manifest, MainExecutor& main, WorkerPool& pool,
                                               ResidentChildren& children)
    : manifest_(std::move(manifest)), main_(main), children_(children), writer_(pool) {}

NativeExtensionProcess::~NativeExtensionProcess() {
    pending_.clear(); // nobody is left to tell
    if (child_) {
        child_->stop();
    }
}

// The usual folders come first, then the inherited PATH: "/opt/bin" gives
// "/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin:/opt/bin". A null or empty value adds no colon,
// because an empty entry in PATH means the current directory.
std::string NativeExtensionProcess::childSearchPath(const char* inheritedPath) {
    std::string path(extensionSearchPath);
    if (inheritedPath != nullptr && *inheritedPath != '\0') {
        path += ':';
        path += inheritedPath;
    }
    return path;
}

ResidentChildLaunch NativeExtensionProcess::launchCommand(const ExtensionManifest& manifest) {
    const auto expanded = PathResolver::expandingTilde(manifest.executable);
    const auto arguments = manifest.arguments.value_or(std::vector<std::string>{});
    ResidentChildLaunch launch;
    if (expanded.find('/') != std::string::npos) {
        // With the folder "/x/ext", "./bin/run" becomes "/x/ext/bin/run". Without a folder the
        // path stays relative to the current directory.
        launch.executable = expanded.starts_with('/')
                                ? expanded
                                : (manifest.packageURL.value_or(".") / expanded).lexically_normal().string();
        launch.arguments.push_back(launch.executable);
    } else {
        // env looks the bare name up in the PATH of the environment it is given, which is the one
        // built below. The first argument is the program's own name, so the extension's name comes
        // second.
        launch.executable = "/usr/bin/env";
        launch.arguments = {launch.executable, expanded};
    }
    launch.arguments.insert(launch.arguments.end(), arguments.begin(), arguments.end());
    launch.environment = extensionEnvironment(manifest);
    if (manifest.packageURL) {
        launch.workingDirectory = manifest.packageURL->string();
    }
    return launch;
}

// Does nothing while a child is held. If the launch throws, child_ and generation_ stay unset, so
// the next request tries again.
void NativeExtensionProcess::start() {
    if (child_) {
        return;
    }
    const auto generation = makeUuidString();
    auto& main = main_;
    const auto self = weakFactory_.reference();
    child_ =
        children_.launch(launchCommand(manifest_), {.output =
                                                        [&main, self, generation](std::string chunk) {
                                                            // The weak reference is looked up only inside the
                                                            // posted task, on the main thread, so output that
                                                            // arrives after this process is destroyed is
                                                            // dropped.
                                                            main.post([self, generation, chunk = std::move(chunk)] {
                                                                if (auto* process = self.get()) {
                                                                    process->handleOutput(generation, chunk);
                                                                }
                                                            });
                                                        },
                                                    .exited =
                                                        [&main, self, generation] {
                                                            main.post([self, generation] {
                                                                if (auto* process = self.get()) {
                                                                    process->handleTermination(generation);
                                                                }
                                                            });
                                                        }});
    // Setting this after the launch is early enough: the callbacks only post, and their tasks
    // cannot run until this main-thread call has returned.
    generation_ = generation;
    readBuffer_.clear();
}

void NativeExtensionProcess::request(const std::string& method, const nlohmann::json& params, Completion completion) {
    try {
        start();
    } catch (...) {
        finish(std::move(completion), AsyncFailure::describing(std::current_exception()));
        return;
    }
    const auto id = makeUuidString();
    // Entered before the write is submitted, so that an answer or a write failure finds the
    // request in the table.
    pending_.emplace(id, Pending{method, std::move(completion)});
    auto& main = main_;
    // The job holds the input and the encoded line itself and never touches this process from the
    // worker; a failure is posted back through the weak binding.
    writer_.submit([&main, input = child_->input(), line = encodeExtensionRequestLine(id, method, params),
                    failed = weakFactory_.bind(&NativeExtensionProcess::writeFailed, id)] {
        if (auto error = writeToChild(*input, line)) {
            main.post([failed, error = std::move(*error)] { failed(error); });
        }
    });
    // The timer is not cancelled when the answer arrives. It then finds no such id in the table
    // and does nothing.
    main_.postAfter(requestTimeout, weakFactory_.bind(&NativeExtensionProcess::timeOut, id, *generation_));
}

// A generation that is not the current one, or any generation when no child is held, makes this a
// no-op, so a late caller cannot stop a newer child.
void NativeExtensionProcess::stop(const std::optional<std::string>& generation) {
    if (generation && generation_ != generation) {
        return;
    }
    if (child_) {
        child_->stop();
    }
    clearChild();
    failEveryPending(ExtensionServiceError::Kind::processExited);
}

void NativeExtensionProcess::handleOutput(const std::string& generation, const std::string& chunk) {
    if (generation_ != generation) {
        return;
    }
    // An empty chunk is taken as the end of the child. The exit notice that may follow no longer
    // matches the cleared generation and is ignored.
    if (chunk.empty()) {
        handleTermination(generation);
        return;
    }
    const auto lines = readBuffer_.append(chunk);
    if (!lines) {
        // Must come before stop(), which would otherwise report the same requests as
        // processExited.
        failEveryPending(ExtensionServiceError::Kind::responseTooLarge);
        stop(generation);
        return;
    }
    for (const auto& line : *lines) {
        if (generation_ != generation) {
            return; // a completion stopped this child
        }
        handleLine(line);
    }
}

// Answers are matched by id, so they may arrive in any order. Blank lines, lines without an id and
// answers to requests already finished are skipped. A result that cannot be decoded fails its own
// request only, and the child keeps running.
void NativeExtensionProcess::handleLine(std::string_view line) {
    if (line.empty()) {
        return;
    }
    const auto id = decodeExtensionResponseID(line);
    auto request = id ? takePending(*id) : std::nullopt;
    if (!request) {
        return;
    }
    auto outcome = [&]() -> AsyncResult<nlohmann::json> {
        try {
            return decodeExtensionResponseResult(line, request->method);
        } catch (...) {
            return AsyncFailure::describing(std::current_exception());
        }
    }();
    finish(std::move(request->completion), std::move(outcome));
}

void NativeExtensionProcess::handleTermination(const std::string& generation) {
    if (generation_ != generation) {
        return;
    }
    clearChild();
    failEveryPending(ExtensionServiceError::Kind::processExited);
}

// The late request is taken out first so that it alone reports timedOut. With A sent at 0 s and B
// at 1 s, both unanswered, at 2 s A fails with timedOut and B with processExited, since stopping
// the child fails whatever is left.
void NativeExtensionProcess::timeOut(const std::string& id, const std::string& generation) {
    if (auto request = takePending(id)) {
        finish(std::move(request->completion), failure(ExtensionServiceError::Kind::timedOut, request->method));
        stop(generation);
    }
}

// Fails this request alone; the child and the other waiting requests are left as they are.
void NativeExtensionProcess::writeFailed(const std::string& id, const std::string& description) {
    if (auto request = takePending(id)) {
        finish(std::move(request->completion), failure(ExtensionServiceError::Kind::writeFailed, description));
    }
}

std::optional<NativeExtensionProcess::Pending> NativeExtensionProcess::takePending(const std::string& id) {
    const auto found = pending_.find(id);
    if (found == pending_.end()) {
        return std::nullopt;
    }
    auto request = std::move(found->second);
    pending_.erase(found);
    return request;
}

void NativeExtensionProcess::failEveryPending(ExtensionServiceError::Kind kind) {
    // The table is emptied before anything is finished, so the loop works on its own list.
    auto waiting = std::exchange(pending_, {});
    for (auto& [id, request] : waiting) {
        finish(std::move(request.completion), failure(kind, manifest_.id));
    }
}

void NativeExtensionProcess::finish(Completion completion, AsyncResult<nlohmann::json> outcome) {
    // The task does not refer to this process, so an outcome already posted is still delivered if
    // the process is destroyed first.
    main_.post([completion = std::move(completion), outcome = std::move(outcome)]() mutable {
        completion(std::move(outcome));
    });
}

// Resets the three together: isRunning() reads generation_, start() reads child_, and a half-read
// line must not run into the next child's output.
void NativeExtensionProcess::clearChild() {
    child_.reset();
    generation_.reset();
    readBuffer_.clear();
}

} // namespace kestrovane
