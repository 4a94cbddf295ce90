/*
 * Runs extension imports as a small state machine. Typed input, reinstall, clipboard and chosen
 * folder all meet in `startImport`, which hands `perform_` one callback for events and one for the
 * end. `handle` turns events into states; `complete` settles a state still open and releases
 * `task_`. While `task_` is set no other import starts, and `generation_` ties each callback to
 * its own import.
 */
#include "SettingsFeature/ExtensionImportModel.hpp"

#include "KestrovaneShared/Async/MainThread.hpp"
#include "KestrovaneShared/Callables/Overloaded.hpp"
#include "KestrovaneShared/Text/Text.hpp"
#include "StoreFeature/Import/RaycastImportOutcome.hpp"

namespace kestrovane {

ExtensionImportModel::ExtensionImportModel(Perform perform, ChooseDirectory chooseDirectory)
    : perform_(std::move(perform)), chooseDirectory_(std::move(chooseDirectory)) {}

ExtensionImportModel::~ExtensionImportModel() {
    if (task_) {
        task_->cancel();
    }
}

void ExtensionImportModel::setInput(std::string input) {
    assertMainThread();
    setIfChanged(input_, std::move(input), [this] { inputChanged.emit(); });
}

void ExtensionImportModel::setDidFinish(std::function<void()> didFinish) {
    assertMainThread();
    didFinish_ = std::move(didFinish);
}

bool ExtensionImportModel::isBusy() const {
    assertMainThread();
    // Reads the state, not `task_`: after an outcome event the model is no longer busy, yet
    // `startImport` still refuses until `complete` has run.
    return std::holds_alternative<Importing>(state_) || std::holds_alternative<Cancelling>(state_);
}

void ExtensionImportModel::importInput() {
    assertMainThread();
    // Tested before the input, so a blank field cannot replace a running import's state with
    // `Failed`.
    if (task_) {
        return;
    }
    auto trimmed = text::trimmed(input_);
    if (trimmed.empty() || trimmed.size() > maximumInputBytes) {
        setState(Failed{rejectedInputMessage});
        return;
    }
    startImport(ExtensionImportRequest::Input{std::move(trimmed)});
}

void ExtensionImportModel::reinstall(const std::string& source) {
    assertMainThread();
    if (!task_) {
        startImport(ExtensionImportRequest::Input{source});
    }
}

void ExtensionImportModel::importFromClipboard() {
    assertMainThread();
    startImport(ExtensionImportRequest::Clipboard{});
}

void ExtensionImportModel::chooseFolder() {
    assertMainThread();
    // `startImport` tests again once a folder is chosen, since an import may have begun while the
    // chooser was open.
    if (isBusy()) {
        return;
    }
    chooseDirectory_(weakFactory_.bind(&ExtensionImportModel::importChosenFolder));
}

void ExtensionImportModel::importChosenFolder(const std::optional<std::string>& path) {
    if (!path) {
        return;
    }
    setInput(*path);
    startImport(ExtensionImportRequest::Input{*path});
}

void ExtensionImportModel::cancel() {
    assertMainThread();
    if (!std::holds_alternative<Importing>(state_)) {
        return;
    }
    // Set before the token is cancelled, so a failure event that the cancel sets off at once is
    // read as `Cancelled`.
    setState(Cancelling{});
    if (task_) {
        task_->cancel();
    }
}

void ExtensionImportModel::startImport(ExtensionImportRequest::Source source) {
    if (task_) {
        return;
    }
    // Generation, state and `task_` are all set before `perform_` runs, because it may call back
    // before returning. The first import runs as 1, its completion raises the count to 2, and the
    // next runs as 3.
    const auto generation = ++generation_;
    setState(Importing{preparingMessage});
    task_ = CancellationToken();
    perform_(source, weakFactory_.bind(&ExtensionImportModel::handle, generation), *task_,
             weakFactory_.bind(&ExtensionImportModel::complete, generation));
}

void ExtensionImportModel::handle(std::int64_t generation, const StoreImportEvent& event) {
    if (generation != generation_) {
        return;
    }
    std::visit(Overloaded{
                   [this](const StoreImportEvent::Started& started) {
                       // Late progress must not turn `Cancelling` back into `Importing`. A
                       // success, by contrast, is shown even after a cancel.
                       if (!std::holds_alternative<Cancelling>(state_)) {
                           setState(Importing{started.message});
                       }
                   },
                   [this](const StoreImportEvent::Succeeded& succeeded) {
                       if (RaycastImportOutcome::unrunnableCommands(succeeded.summary).empty()) {
                           setState(Succeeded{succeeded.message});
                       } else {
                           setState(Incomplete{succeeded.message});
                       }
                   },
                   [this](const StoreImportEvent::Failed& failed) {
                       if (std::holds_alternative<Cancelling>(state_)) {
                           setState(Cancelled{});
                       } else {
                           setState(Failed{failed.message});
                       }
                   },
               },
               event.value);
}

void ExtensionImportModel::complete(std::int64_t generation) {
    if (generation != generation_) {
        return;
    }
    // Still busy here means no outcome event came, so the token decides between cancelled and
    // unfinished.
    if (isBusy()) {
        const auto wasCancelled = task_ && task_->isCancelled();
        setState(wasCancelled ? State(Cancelled{}) : State(Failed{unfinishedMessage}));
    }
    task_.reset();
    // Events arriving after the end now carry an old number and are dropped. `didFinish_` comes
    // last, when `task_` is already empty, so it may start another import.
    ++generation_;
    if (didFinish_) {
        didFinish_();
    }
}

void ExtensionImportModel::setState(State state) {
    setIfChanged(state_, std::move(state), [this] { stateChanged.emit(); });
}

} // namespace kestrovane
