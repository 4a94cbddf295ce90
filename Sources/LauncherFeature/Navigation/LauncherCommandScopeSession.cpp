/*
 * Holds the state of the open command scope and announces changes to it in two ways. Each field
 * setter emits a signal naming the field, while the larger steps, such as opening a scope or
 * cancelling a load, also send events to the sink. The navigation state does the work for the back
 * stack, load ids and cache, and the wrappers here add the thread check and the signal. A load
 * runs from beginLoad() to finishLoad(), whose answer tells the caller whether its result still
 * counts. Going back takes two calls, popSnapshot() and then restore().
 */
#include "LauncherFeature/Navigation/LauncherCommandScopeSession.hpp"

#include "KestrovaneShared/Async/MainThread.hpp"

#include <utility>

namespace kestrovane {

LauncherCommandScopeSession::LauncherCommandScopeSession(std::shared_ptr<LauncherScopeEventSink> events)
    : events_(std::move(events)) {}

// An empty list still counts as an open scope; nullopt is what marks it closed.
void LauncherCommandScopeSession::setCommands(std::optional<std::vector<LauncherCommand>> commands) {
    assertMainThread();
    setIfChanged(commands_, std::move(commands), [this] { changed.emit(Field::commands); });
}

void LauncherCommandScopeSession::setRequest(std::optional<StoreExtensionCommandRequest> request) {
    assertMainThread();
    setIfChanged(request_, std::move(request), [this] { changed.emit(Field::request); });
}

void LauncherCommandScopeSession::setRefreshAction(std::optional<CommandAction> refreshAction) {
    assertMainThread();
    setIfChanged(refreshAction_, std::move(refreshAction), [this] { changed.emit(Field::refreshAction); });
}

void LauncherCommandScopeSession::setTitle(std::optional<std::string> title) {
    assertMainThread();
    setIfChanged(title_, std::move(title), [this] { changed.emit(Field::title); });
}

void LauncherCommandScopeSession::setContextCommand(std::optional<LauncherCommand> contextCommand) {
    assertMainThread();
    setIfChanged(contextCommand_, std::move(contextCommand), [this] { changed.emit(Field::contextCommand); });
}

void LauncherCommandScopeSession::setIsLoading(bool isLoading) {
    assertMainThread();
    setIfChanged(isLoading_, isLoading, [this] { changed.emit(Field::isLoading); });
}

void LauncherCommandScopeSession::setIsOpening(bool isOpening) {
    assertMainThread();
    setIfChanged(isOpening_, isOpening, [this] { changed.emit(Field::isOpening); });
}

void LauncherCommandScopeSession::setQuery(std::string query) {
    setIfChanged(query_, std::move(query), [this] { changed.emit(Field::query); });
}

bool LauncherCommandScopeSession::isStoreActive() const {
    // The refresh action tells which kind of scope this is, but it counts just while commands are
    // present.
    return commands_ && refreshAction_ && refreshAction_->is<CommandAction::OpenStore>();
}

bool LauncherCommandScopeSession::isClipboardActive() const {
    return commands_ && refreshAction_ && refreshAction_->is<CommandAction::OpenClipboardHistory>();
}

bool LauncherCommandScopeSession::isImportedExtensionScope() const {
    // Judged by the context command, not by the current request, so a scope stacked on an imported
    // one still counts while that context is kept.
    return commands_ && contextCommand_ && contextCommand_->execution().action.is<StoreExtensionCommandRequest>();
}

std::optional<std::string> LauncherCommandScopeSession::searchPlaceholder() const {
    return scopeContextValue("scopeSearchPlaceholder");
}

bool LauncherCommandScopeSession::isFilteredBySource() const {
    // A missing value compares unequal to "none", so a scope that says nothing is not treated as
    // filtered by its source.
    return isStoreActive() || scopeContextValue("scopeFiltering") == "none";
}

// What the first extension-runtime command carrying `key` says about the whole scope.
std::optional<std::string> LauncherCommandScopeSession::scopeContextValue(const std::string& key) const {
    if (!commands_) {
        return std::nullopt;
    }
    for (const auto& command : *commands_) {
        if (auto value = runtimeContextValue(command.execution().action, key)) {
            return value;
        }
    }
    return std::nullopt;
}

void LauncherCommandScopeSession::open(std::string title, std::vector<LauncherCommand> commands,
                                       std::optional<StoreExtensionCommandRequest> request,
                                       std::optional<CommandAction> refreshAction,
                                       std::optional<LauncherCommand> contextCommand, OpenOptions options) {
    assertMainThread();
    // The snapshot must be taken before the setters below overwrite the fields it copies. Without
    // pushing, the back stack is left as it is, not cleared. With the option set but no scope
    // open, there is nothing to stack and this is skipped.
    if (options.pushesCurrentScope && commands_) {
        navigation_.backStack.push_back(makeSnapshot(*commands_));
        navigationChanged();
    }
    setTitle(std::move(title));
    setRequest(std::move(request));
    setRefreshAction(std::move(refreshAction));
    setCommands(std::move(commands));
    setQuery("");
    setIsLoading(false);
    setIsOpening(false);
    // A stacked scope keeps the context of the scope it was opened from.
    const bool keepsContext = options.pushesCurrentScope && contextCommand_;
    // Stacking takes the given context just when there is none yet. When no context is given, the
    // current one stays, even if the scope is being replaced.
    if (!keepsContext && contextCommand) {
        setContextCommand(std::move(contextCommand));
    }
    // Sent after every field is set, so a listener that reads the session sees the new scope and
    // not a mix of both.
    events_->send(LauncherScopeTransition::Opened{options.preserveInteraction});
}

void LauncherCommandScopeSession::openLoading(std::string title, std::optional<StoreExtensionCommandRequest> request,
                                              std::optional<CommandAction> refreshAction,
                                              std::optional<LauncherCommand> contextCommand) {
    assertMainThread();
    // A scope opened this way starts a new trail: the scopes stacked before it can no longer be
    // returned to.
    clearBackStack();
    // Without an explicit refresh action, the request itself becomes the action. This has to
    // happen before the request is moved into the session below.
    if (!refreshAction && request) {
        refreshAction = CommandAction(*request);
    }
    setTitle(std::move(title));
    setRequest(std::move(request));
    setRefreshAction(std::move(refreshAction));
    // An empty list, not nullopt, so that the scope counts as open while its commands are still on
    // the way.
    setCommands(std::vector<LauncherCommand>{});
    setQuery("");
    if (contextCommand) {
        setContextCommand(std::move(contextCommand));
    }
    setIsLoading(true);
    // Both flags together mark a first load with nothing to show yet; beginLoading() sets the
    // loading flag alone.
    setIsOpening(true);
    events_->send(LauncherScopeTransition::LoadingOpened{});
}

void LauncherCommandScopeSession::replaceCommands(std::vector<LauncherCommand> commands) {
    assertMainThread();
    setCommands(std::move(commands));
}

void LauncherCommandScopeSession::updateQuery(std::string query) {
    assertMainThread();
    setQuery(std::move(query));
}

// Does not touch the back stack, so the caller pops the snapshot first. Both loading flags are
// cleared because a snapshot doesn't record them.
void LauncherCommandScopeSession::restore(const LauncherCommandScopeSnapshot& snapshot) {
    assertMainThread();
    setTitle(snapshot.title);
    setCommands(snapshot.commands);
    setRequest(snapshot.request);
    setRefreshAction(snapshot.refreshAction);
    setQuery(snapshot.query);
    setIsLoading(false);
    setIsOpening(false);
}

std::optional<LauncherCommandScopeSnapshot> LauncherCommandScopeSession::popSnapshot() {
    assertMainThread();
    auto snapshot = navigation_.popSnapshot();
    // Emitted even when the stack was empty and nullopt is returned.
    navigationChanged();
    return snapshot;
}

void LauncherCommandScopeSession::clearBackStack() {
    assertMainThread();
    navigation_.backStack.clear();
    navigationChanged();
}

void LauncherCommandScopeSession::close() {
    assertMainThread();
    navigation_.backStack.clear();
    // A load still in flight loses its id here, so its later finishLoad() answers false. A caller
    // that wants to report the cancellation has to take the id before closing.
    navigation_.activeLoadID.reset();
    navigationChanged();
    setCommands(std::nullopt);
    setRequest(std::nullopt);
    setRefreshAction(std::nullopt);
    setTitle(std::nullopt);
    setContextCommand(std::nullopt);
    setQuery("");
    setIsLoading(false);
    setIsOpening(false);
}

void LauncherCommandScopeSession::beginLoading() {
    assertMainThread();
    setIsLoading(true);
    // Loading over a scope that is already open is not an opening, so this flag is cleared even if
    // openLoading() had set it.
    setIsOpening(false);
}

void LauncherCommandScopeSession::endLoading() {
    assertMainThread();
    setIsLoading(false);
    setIsOpening(false);
}

std::string LauncherCommandScopeSession::beginLoad() {
    assertMainThread();
    // Has to come before the new id is made: the navigation state overwrites the old id silently,
    // and the replaced load would never be reported as cancelled.
    supersedeActiveLoad();
    const auto id = navigation_.beginLoad();
    navigationChanged();
    return id;
}

void LauncherCommandScopeSession::supersedeActiveLoad() {
    assertMainThread();
    if (!navigation_.activeLoadID) {
        return;
    }
    // The id is taken before the event goes out, so a listener that asks isActiveLoad() about the
    // cancelled load gets false. The check above ensures there is a value to dereference.
    const auto replaced = takeActiveLoad();
    events_->send(LauncherScopeOperationEvent::Cancelled{*replaced});
}

bool LauncherCommandScopeSession::isActiveLoad(const std::string& id) const {
    return navigation_.isActiveLoad(id);
}

bool LauncherCommandScopeSession::finishLoad(const std::string& id) {
    assertMainThread();
    // Callers should apply a load's result just when this is true. If load A was replaced by load
    // B, finishing A answers false and B stays active.
    const bool finished = navigation_.finishLoad(id);
    navigationChanged();
    return finished;
}

std::optional<std::string> LauncherCommandScopeSession::takeActiveLoad() {
    assertMainThread();
    // Sends no event, unlike supersedeActiveLoad(); reporting the load that ended is left to the
    // caller.
    auto id = std::exchange(navigation_.activeLoadID, std::nullopt);
    navigationChanged();
    return id;
}

std::optional<std::vector<LauncherCommand>>
LauncherCommandScopeSession::cachedCommands(const StoreExtensionCommandRequest& request) {
    assertMainThread();
    auto commands = navigation_.cachedCommands(request);
    // A hit moves the entry in the order of use, so even this lookup can change the navigation
    // state. The signal is emitted on a miss too.
    navigationChanged();
    return commands;
}

void LauncherCommandScopeSession::cacheCommands(std::vector<LauncherCommand> commands,
                                                const StoreExtensionCommandRequest& request) {
    assertMainThread();
    navigation_.cacheCommands(std::move(commands), request);
    navigationChanged();
}

LauncherCommandScopeSnapshot LauncherCommandScopeSession::makeSnapshot(std::vector<LauncherCommand> commands) const {
    // The context command and the loading flags are not part of the snapshot, which is why
    // restoring one leaves the context alone.
    return {title_.value_or("Imported View"), std::move(commands), request_, refreshAction_, query_};
}

} // namespace kestrovane
