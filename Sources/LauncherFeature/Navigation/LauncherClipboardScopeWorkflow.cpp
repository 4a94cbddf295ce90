/*
 * Fills the shared scope session with clipboard history and keeps the open list in step with it.
 * Opening writes the session fields one by one, then sends the events; edits go to the provider
 * first and reread the list afterwards. Changes in the history arrive through two handlers: a
 * history change rereads at once, while a preview change passes through the coalescer. Most paths
 * first ask the session whether the clipboard scope is the open one, because the same session also
 * serves other scopes.
 */
#include "LauncherFeature/Navigation/LauncherClipboardScopeWorkflow.hpp"

#include "KestrovaneShared/Text/Uuid.hpp"

#include <fmt/format.h>

#include <utility>

namespace kestrovane {

LauncherClipboardScopeWorkflow::LauncherClipboardScopeWorkflow(
    LauncherClipboardScopeController controller, std::shared_ptr<LauncherCommandScopeSession> session,
    std::shared_ptr<LauncherScopeRefreshWorkflow> refresh, std::shared_ptr<LauncherScopeEventSink> events,
    std::unique_ptr<LauncherClipboardPreviewRefreshCoalescer> previewRefreshCoalescer)
    : controller_(std::move(controller)), session_(std::move(session)), refresh_(std::move(refresh)),
      events_(std::move(events)), previewRefreshCoalescer_(std::move(previewRefreshCoalescer)) {}

void LauncherClipboardScopeWorkflow::open(const LauncherCommand& contextCommand) {
    // The list is read at once; a store, schedule or imported load still in flight is superseded.
    session_->supersedeActiveLoad();
    auto commands = controller_.commands("");
    session_->setTitle("Clipboard History");
    session_->setRequest(std::nullopt);
    session_->setRefreshAction(CommandAction(CommandAction::OpenClipboardHistory{}));
    session_->setCommands(commands);
    // The list above was read with an empty query, so the session's query is emptied to match it.
    session_->updateQuery("");
    session_->endLoading();
    session_->setContextCommand(contextCommand);
    // Sent after the session fields are set, so a listener that reads the session finds the new
    // scope complete.
    events_->send(LauncherScopeTransition::Opened{false});
    refresh_->scheduleRefresh(commands);
    const auto status = commands.empty() ? std::string("Clipboard history is empty")
                                         : fmt::format("{} clipboard entries", commands.size());
    // This opening has no load id of its own, so the completion carries a fresh one. Three entries
    // give the status "3 clipboard entries".
    events_->send(
        LauncherScopeOperationEvent::Completed{LauncherScopeOperationKind::clipboard, makeUuidString(), status});
}

bool LauncherClipboardScopeWorkflow::clear(const std::string& query) {
    // The history is cleared whether or not the scope is open; the open scope decides just the
    // reread and the answer.
    controller_.provider.clearClipboard();
    return session_->isClipboardActive() && refreshOpenScope(query, true);
}

bool LauncherClipboardScopeWorkflow::enforceRetention(const std::string& query) {
    controller_.provider.enforceClipboardRetention();
    return session_->isClipboardActive() && refreshOpenScope(query, true);
}

bool LauncherClipboardScopeWorkflow::removeItem(const LauncherCommand& command, const std::string& query) {
    // Unlike the overload that takes an entry id, this one removes nothing unless the clipboard
    // scope is open.
    if (!session_->isClipboardActive()) {
        return false;
    }
    const auto entryID = clipboardItemID(command);
    if (!entryID) {
        return false;
    }
    controller_.provider.removeClipboardItem(*entryID);
    if (!session_->isClipboardActive()) {
        return true;
    }
    return refreshOpenScope(query, true);
}

bool LauncherClipboardScopeWorkflow::removeItem(const std::string& entryID, const std::string& query) {
    controller_.provider.removeClipboardItem(entryID);
    return session_->isClipboardActive() && refreshOpenScope(query, true);
}

bool LauncherClipboardScopeWorkflow::refreshCommands(const std::string& query, bool preferFirst) {
    return session_->isClipboardActive() && refreshOpenScope(query, preferFirst);
}

std::optional<std::string> LauncherClipboardScopeWorkflow::clipboardItemID(const LauncherCommand& command) {
    constexpr std::string_view prefix = "clipboard:";
    if (command.identity().category != CommandCategory::clipboard || !command.id().starts_with(prefix)) {
        return std::nullopt;
    }
    // The id "clipboard:42" gives "42". An id that is just the prefix gives an empty string, not
    // nullopt.
    return command.id().substr(prefix.size());
}

void LauncherClipboardScopeWorkflow::observeChanges() {
    // Needs a shared_ptr to own this workflow already; otherwise weak_from_this() is empty and
    // both handlers do nothing.
    controller_.provider.observeClipboardChanges(
        [weak = weak_from_this()] {
            if (const auto self = weak.lock()) {
                self->previewsChanged();
            }
        },
        [weak = weak_from_this()] {
            if (const auto self = weak.lock()) {
                self->historyChanged();
            }
        });
}

void LauncherClipboardScopeWorkflow::previewsChanged() {
    // The coalescer keeps the first closure of a burst. That is enough, because refreshPreviews()
    // reads the query and the history when it runs, not when it was scheduled.
    previewRefreshCoalescer_->schedulePreviewRefresh([weak = weak_from_this()] {
        if (const auto self = weak.lock()) {
            self->refreshPreviews();
        }
    });
}

void LauncherClipboardScopeWorkflow::historyChanged() {
    if (!session_->isClipboardActive()) {
        return;
    }
    // Rereads with the session's own query, so a change in the history leaves the user's search in
    // place.
    session_->replaceCommands(controller_.commands(session_->query()));
    events_->send(LauncherScopeTransition::CommandsChanged{false});
}

bool LauncherClipboardScopeWorkflow::refreshOpenScope(const std::string& query, bool preferFirst) {
    session_->updateQuery(query);
    session_->replaceCommands(controller_.commands(query));
    // Sent last, so listeners find the new query and list. The constant true below lets callers
    // join this to their scope check with &&.
    events_->send(LauncherScopeTransition::CommandsChanged{preferFirst});
    return true;
}

void LauncherClipboardScopeWorkflow::refreshPreviews() {
    if (session_->isClipboardActive()) {
        session_->replaceCommands(controller_.commands(session_->query()));
    }
    // Clipboard rows also appear in the root list, so whatever is open redraws its rows.
    events_->send(LauncherScopeTransition::CommandsChanged{false});
}

} // namespace kestrovane
