/*
 * Carries out store operations through a StoreClient and records import, removal and preference
 * outcomes in a snapshot that views follow through snapshotChanged. An import is the long
 * operation: importExtension claims running_, runImport hands the text to the client, and success,
 * failure or cancellation ends in finishImport, which frees the slot before the sink hears of it.
 * Removals, preference saves and command switches finish before they return, with client
 * exceptions turned into Failed events. Runtime requests that name a command are checked against
 * its switch, then answered later through a completion that wraps the client's value in a
 * StoreRuntimeEvent.
 */
#include "StoreFeature/StoreCoordinator.hpp"

#include "KestrovaneShared/Async/MainThread.hpp"
#include "KestrovaneShared/Callables/Overloaded.hpp"
#include "KestrovaneShared/Text/Text.hpp"
#include "StoreFeature/Import/RaycastImportOutcome.hpp"
#include "StoreFeature/StoreErrors.hpp"

#include <stdexcept>
#include <utility>

namespace kestrovane {

namespace {

// The error a failure was built from; one made of its words when it carries none.
template <typename Use> auto withError(const AsyncFailure& failure, Use&& use) {
    // Rethrowing is how a stored exception_ptr becomes a std::exception reference again, with its
    // dynamic type intact, so `use` can still tell a StoreImportError from another error.
    if (failure.error()) {
        try {
            std::rethrow_exception(failure.error());
        } catch (const std::exception& error) {
            // Runs inside the handler, where the caught exception is sure to be alive; `use` must
            // not keep the reference. An exception thrown by `use` itself leaves this function,
            // because the catch-all below does not cover a sibling handler.
            return use(error);
        } catch (...) {
        }
    }
    // Reached when no error is stored, and also when the stored one does not derive from
    // std::exception: the catch-all drops it and its words stand in.
    return use(std::runtime_error(failure.message()));
}

// The description of the exception being handled.
std::string currentErrorMessage() {
    // Must be called from within a catch block; elsewhere std::current_exception() is null and
    // there is nothing to describe.
    return AsyncFailure::describing(std::current_exception()).message();
}

// A catalog install titled "Notes" gives "Installing Notes", and one without a title gives
// "Installing extension". Other purposes leave the title unused.
std::string startMessage(const ExtensionImportRequest& request) {
    if (request.purpose == ExtensionImportRequest::Purpose::catalogInstall) {
        return "Installing " + request.displayTitle.value_or("extension");
    }
    return "Importing extension...";
}

// Adapts the store's completion to the type the client answers with: a failure passes through, a
// value goes through `event` first. Value is spelled out by the callers, since it cannot be
// deduced from the lambda they pass for `event`.
template <typename Value>
OnceCallable<void(AsyncResult<Value>)> answering(StoreCompletion<StoreRuntimeEvent> completion,
                                                 std::function<StoreRuntimeEvent(Value&&)> event) {
    // The completion is moved into the closure because the answer may come after
    // handleRuntimeRequest has returned; `mutable` lets it be called as a non-const object.
    return [completion = std::move(completion), event = std::move(event)](AsyncResult<Value> answer) mutable {
        if (answer.failed()) {
            completion(answer.failure());
        } else {
            completion(event(std::move(answer.value())));
        }
    };
}

// The import id and command a native request names, when it names both.
std::optional<std::pair<std::string, std::string>> namedCommand(const ExtensionRuntimeRequest& request) {
    // "commandID" wins, and "commandName" is looked up when it is absent. A context of importID
    // "a" and commandName "b" gives the pair {"a", "b"}.
    const auto importID = request.context.find("importID");
    auto command = request.context.find("commandID");
    if (command == request.context.end()) {
        command = request.context.find("commandName");
    }
    // With either half missing there is no switch to look up, so handleRuntimeRequest passes such
    // a request on to the client.
    if (importID == request.context.end() || command == request.context.end()) {
        return std::nullopt;
    }
    return std::pair{importID->second, command->second};
}

} // namespace

// The state of one import, shared by running_ and the client's callback. It can outlive its place
// in running_, and even the coordinator, until the client lets go of the callback.
struct StoreCoordinator::RunningImport {
    ExtensionImportRequest::Purpose purpose;
    ImportEventSink sink;
    // The client works under this token; cancelImport and the destructor cancel it.
    CancellationToken token;
    // The form of the input shown to the user and used for failure details. The client gets the
    // original text instead.
    std::string displayInput{};
    // Once set, the import has ended or the coordinator is going away, and a late answer from the
    // client must be dropped.
    bool finished = false;
};

StoreCoordinator::StoreCoordinator(StoreClient client) : client_(std::move(client)) {}

// Marks the import finished before cancelling, so an answer that arrives during the cancel or
// after destruction returns before it touches the dead coordinator. The sink is told nothing here.
StoreCoordinator::~StoreCoordinator() {
    if (running_) {
        running_->finished = true;
        running_->token.cancel();
    }
}

void StoreCoordinator::setSnapshot(StoreSnapshot snapshot) {
    assertMainThread();
    setIfChanged(snapshot_, std::move(snapshot), [this] { snapshotChanged.emit(); });
}

void StoreCoordinator::setImportMessage(std::string message) {
    setAndNotify(snapshot_.importMessage, std::move(message), [this] { snapshotChanged.emit(); });
}

// Directories are ensured before the summaries are read; keep this order, as the reload assumes
// the folders have been prepared.
void StoreCoordinator::start() {
    assertMainThread();
    client_.ensureDirectories();
    reloadImportedExtensions();
}

void StoreCoordinator::reloadImportedExtensions() {
    assertMainThread();
    setAndNotify(snapshot_.importedExtensions, client_.loadImportedSummaries(), [this] { snapshotChanged.emit(); });
}

void StoreCoordinator::openExtensionsDirectory(StoreClient::FolderAnswer answer) {
    assertMainThread();
    client_.openExtensionsDirectory(std::move(answer));
}

void StoreCoordinator::openImportsDirectory(StoreClient::FolderAnswer answer) {
    assertMainThread();
    // Ensured again here, so opening this folder does not depend on start() having run.
    client_.ensureDirectories();
    client_.openImportsDirectory(std::move(answer));
}

void StoreCoordinator::openImportDirectory(const StoreInstalledExtension& extension, StoreClient::FolderAnswer answer) {
    assertMainThread();
    client_.openImportDirectory(extension, std::move(answer));
}

std::vector<StoreExtensionPreference> StoreCoordinator::preferences(const StoreInstalledExtension& extension) const {
    assertMainThread();
    return client_.preferences(extension);
}

StoreClient::PreferenceValues StoreCoordinator::preferenceValues(const std::string& importID) const {
    assertMainThread();
    return client_.preferenceValues(importID);
}

// Reads, merges and writes back as one guarded step: an exception from either client call becomes
// a Failed event, and the preferences revision stays as it was.
StorePreferenceEvent StoreCoordinator::savePreferences(const StorePreferenceRequest& request) {
    assertMainThread();
    const auto& importID = request.summary.id;
    try {
        // Starts from the stored values, so a name the request leaves out is kept rather than
        // removed. Stored {a: 1, b: 1} with a request of {b: 2} writes {a: 1, b: 2}.
        auto merged = client_.preferenceValues(importID);
        for (const auto& [name, value] : request.values) {
            merged[name] = value;
        }
        client_.writePreferenceValues(merged, importID);
    } catch (const std::exception&) {
        auto message = currentErrorMessage();
        setImportMessage(message);
        return StorePreferenceEvent::Failed{std::move(message)};
    }
    auto message = "Updated " + request.summary.title + " preferences";
    setImportMessage(message);
    // Raised after the write has succeeded, for example from 4 to 5, so a view that reads the
    // preferences again on a new revision finds the merged values. Listeners are notified twice
    // per save: for the message, then for the revision.
    setAndNotify(snapshot_.preferencesRevision, snapshot_.preferencesRevision + 1, [this] { snapshotChanged.emit(); });
    return StorePreferenceEvent::Saved{std::move(message)};
}

bool StoreCoordinator::isCommandEnabled(const StoreExtensionCommand& command,
                                        const StoreInstalledExtension& extension) const {
    assertMainThread();
    return client_.isCommandEnabled(extension.id, command.name);
}

// Leaves the snapshot alone, so the returned event is the caller's sole word of the outcome; no
// snapshotChanged follows.
StoreCommandEnablementEvent StoreCoordinator::setCommandEnabled(bool enabled, const StoreExtensionCommand& command,
                                                                const StoreInstalledExtension& extension) {
    assertMainThread();
    try {
        client_.setCommandEnabled(enabled, extension.id, command.name);
    } catch (const std::exception&) {
        return StoreCommandEnablementEvent::Failed{currentErrorMessage()};
    }
    return StoreCommandEnablementEvent::Updated{(enabled ? "Enabled " : "Disabled ") + command.title};
}

void StoreCoordinator::importExtension(const ExtensionImportRequest& request, ImportEventSink sink) {
    assertMainThread();
    // Checked before anything is stored, so a rejected request disturbs neither the running import
    // nor its message in the snapshot: failRejected speaks to the new sink alone.
    if (running_) {
        failRejected(sink, "Import", StoreImportError::Kind::importInProgress);
        return;
    }
    auto running = std::make_shared<RunningImport>(
        RunningImport{.purpose = request.purpose, .sink = std::move(sink), .token = CancellationToken()});
    // Claims the slot before the pasteboard is read or a listener is called, so a request made
    // from inside one of those callbacks is turned away as in progress. The local `running` keeps
    // the record alive if such a callback cancels and clears running_.
    running_ = running;

    std::string input;
    std::optional<std::string> normalized;
    if (const auto* given = std::get_if<ExtensionImportRequest::Input>(&request.source)) {
        // Given text that does not normalize is not rejected here; the client receives it and
        // decides.
        input = given->text;
        normalized = client_.normalizeImportInput(input);
    } else {
        // The pasteboard is read once; its text is passed on unchanged and never logged.
        auto text = client_.readClipboard();
        // An unreadable pasteboard and an unsupported text both leave `normalized` empty and share
        // the rejection below.
        if (text) {
            normalized = client_.normalizeImportInput(*text);
        }
        // The slot is freed before the message and the sink go out, so a listener may start
        // another import straight away. The failure detail is built from the label "Clipboard",
        // which keeps the pasteboard's text out of it.
        if (!normalized) {
            running_.reset();
            setImportMessage(StoreImportError(StoreImportError::Kind::unsupportedClipboard).what());
            failRejected(running->sink, "Clipboard", StoreImportError::Kind::unsupportedClipboard);
            return;
        }
        // `text` holds a value here, because `normalized` is set from it alone on this path.
        input = std::move(*text);
    }
    // For given text "  abc " that does not normalize, the user sees "abc" while `input` still
    // holds the spaces for the client.
    running->displayInput = normalized ? std::move(*normalized) : text::trimmed(input);

    const auto message = startMessage(request);
    setImportMessage(message);
    running->sink(
        StoreImportEvent::Started{message, running->displayInput, client_.importingDetail(running->displayInput)});
    if (running->finished) {
        return; // cancelled while the start was reported
    }
    runImport(running, std::move(input));
}

// Starts the client's work and turns its answer into the import's end. The callback holds
// `running` by shared ownership but `this` as a plain pointer, which is why it looks at `finished`
// before anything else.
void StoreCoordinator::runImport(const std::shared_ptr<RunningImport>& running, std::string input) {
    client_.importExtension(input, running->token, [this, running](AsyncResult<StoreInstalledExtension> result) {
        if (running->finished) {
            return; // cancelled: the import already ended
        }
        if (result.failed()) {
            // Hands failImport the original exception where there is one, so the client can build
            // its failure detail from the real error type.
            withError(result.failure(), [&](const std::exception& error) { failImport(running, error); });
            return;
        }
        const auto& extension = result.value();
        // The list is reloaded before the import finishes, so the snapshot already has the new
        // extension when the sink receives Succeeded.
        reloadImportedExtensions();
        const auto verb =
            running->purpose == ExtensionImportRequest::Purpose::catalogInstall ? "Installed" : "Imported";
        const auto message = RaycastImportOutcome::message(verb, extension);
        finishImport(running, StoreImportEvent::Succeeded{extension, message, client_.importResultDetail(extension)});
    });
}

void StoreCoordinator::cancelImport() {
    assertMainThread();
    if (!running_) {
        return;
    }
    // A copy of the pointer, because finishImport clears running_ while the record is still in
    // use.
    const auto running = running_;
    // Stops the client's work, with the processes it started.
    running->token.cancel();
    // The end is reported at once instead of waiting for the client to stop; its later answer
    // finds `finished` set and is ignored.
    failImport(running, StoreImportError(StoreImportError::Kind::cancelled));
}

// The exception's words become the user's message, while the client derives the detail from the
// shown input and the error.
void StoreCoordinator::failImport(const std::shared_ptr<RunningImport>& running, const std::exception& error) {
    finishImport(running,
                 StoreImportEvent::Failed{error.what(), client_.importFailureDetail(running->displayInput, error)});
}

// The common end of an import that claimed the slot and passed the pasteboard check. The order
// matters: mark it finished, free the slot, publish the message, then call the sink, so listeners
// no longer see this import as running and may begin another.
void StoreCoordinator::finishImport(const std::shared_ptr<RunningImport>& running, const StoreImportEvent& event) {
    running->finished = true;
    // Clears the slot only while it still belongs to this import, so a newer one is left in place.
    if (running_ == running) {
        running_.reset();
    }
    // Each alternative of the event must have a `message` member; a new one without it does not
    // compile.
    std::visit([this](const auto& ended) { setImportMessage(ended.message); }, event.value);
    running->sink(event);
}

// Reports a request that never reached the client. It changes neither running_ nor the snapshot;
// the pasteboard path sets its own message beforehand.
void StoreCoordinator::failRejected(const ImportEventSink& sink, const std::string& label,
                                    StoreImportError::Kind kind) {
    const StoreImportError error(kind);
    sink(StoreImportEvent::Failed{error.what(), client_.importFailureDetail(label, error)});
}

StoreRemovalEvent StoreCoordinator::removeExtension(const StoreInstalledExtension& extension) {
    assertMainThread();
    try {
        client_.removeImportedExtension(extension.id);
    } catch (const std::exception&) {
        auto message = currentErrorMessage();
        setImportMessage(message);
        return StoreRemovalEvent::Failed{std::move(message)};
    }
    // Reloaded only after a successful removal; a failure changes the message and keeps the
    // current list. The event carries the caller's copy of the extension, which the new list need
    // not contain.
    reloadImportedExtensions();
    auto message = "Removed " + extension.title;
    setImportMessage(message);
    return StoreRemovalEvent::Removed{extension, std::move(message)};
}

void StoreCoordinator::handleRuntimeRequest(const StoreRuntimeRequest& request, const CancellationToken& token,
                                            StoreCompletion<StoreRuntimeEvent> completion) {
    assertMainThread();
    using Commands = std::optional<StoreClient::Commands>;
    // One alternative runs, before std::visit returns, so the references captured here stay valid
    // and the completion is used by a single branch.
    std::visit(Overloaded{
                   [&](const StoreRuntimeRequest::ExtensionCommands& commands) {
                       if (!client_.isCommandEnabled(commands.request.importID, commands.request.commandID)) {
                           // A switched-off command answers with an empty list value, not a
                           // failure, so the caller sees success without commands. The native
                           // branch below fails instead.
                           completion(StoreRuntimeEvent::Commands{std::nullopt});
                           return;
                       }
                       client_.runtimeCommands(commands.request, token,
                                               answering<Commands>(std::move(completion), [](Commands&& list) {
                                                   return StoreRuntimeEvent::Commands{std::move(list)};
                                               }));
                   },
                   [&](const StoreRuntimeRequest::Native& native) {
                       const auto named = namedCommand(native.request);
                       if (named && !client_.isCommandEnabled(named->first, named->second)) {
                           // Built without a throw, so the error travels in the failure with its
                           // type and the receiver can recognise it.
                           completion(AsyncFailure::describing(
                               std::make_exception_ptr(StoreCommandDisabledError(native.request.displayName))));
                           return;
                       }
                       client_.runNative(native.request, token,
                                         answering<ExtensionRuntimeResult>(
                                             std::move(completion), [](ExtensionRuntimeResult&& result) {
                                                 return StoreRuntimeEvent::NativeResult{std::move(result)};
                                             }));
                   },
                   [&](const StoreRuntimeRequest::StorePageQuery& page) {
                       // A page query names no imported command, so there is no switch to check.
                       client_.loadStorePage(page.query, page.offset, page.limit, token,
                                             answering<StorePage>(std::move(completion), [](StorePage&& loaded) {
                                                 return StoreRuntimeEvent::StorePageResult{std::move(loaded)};
                                             }));
                   },
               },
               request.value);
}

std::vector<LauncherCommand>
StoreCoordinator::enabledImportedCommands(const std::vector<StoreInstalledExtension>& extensions) const {
    assertMainThread();
    std::vector<LauncherCommand> enabled;
    for (auto& command : client_.loadImportedCommands(extensions)) {
        // A command whose action is not an extension request has no switch and is kept. The
        // pointer refers into `command`, so it must be read before the move below.
        const auto* request = command.execution().action.as<StoreExtensionCommandRequest>();
        if (!request || client_.isCommandEnabled(request->importID, request->commandID)) {
            enabled.push_back(std::move(command));
        }
    }
    return enabled;
}

bool StoreCoordinator::canOpenNativeView(const StoreExtensionCommandRequest& request) const {
    assertMainThread();
    return client_.isCommandEnabled(request.importID, request.commandID) && client_.canOpenNativeView(request);
}

void StoreCoordinator::cancelRuntime(const StoreExtensionCommandRequest& request, OnceCallable<void()> completion) {
    assertMainThread();
    client_.cancelRuntime(request, std::move(completion));
}

void StoreCoordinator::holdRuntime(const StoreExtensionCommandRequest& request, bool held) {
    assertMainThread();
    client_.holdRuntime(request, held);
}

std::vector<LauncherAction> StoreCoordinator::actions(const LauncherCommand& command) const {
    assertMainThread();
    return client_.actions(command);
}

std::string StoreCoordinator::reportURL(const StoreExtensionCommandRequest& request) const {
    assertMainThread();
    return client_.reportURL(request);
}

std::optional<std::string> StoreCoordinator::importedCommandMode(const StoreExtensionCommandRequest& request) const {
    assertMainThread();
    return client_.importedCommandMode(request);
}

std::optional<LauncherCommand> StoreCoordinator::importCommand(const std::string& query) const {
    assertMainThread();
    return client_.importCommand(query);
}

std::vector<StoreInstalledExtension> StoreCoordinator::loadImportedSummaries() const {
    assertMainThread();
    return client_.loadImportedSummaries();
}

StoreExtensionFormEvent StoreCoordinator::resolveForm(const StoreExtensionFormRequest& request) const {
    assertMainThread();
    return client_.resolveForm(request);
}

} // namespace kestrovane
