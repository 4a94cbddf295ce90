/*
 * Turns the query, the scope and one shared catalogue into the visible list by steering three
 * owned sessions. A refresh is a round trip: requestVisibleRefresh hands a request to the search
 * session, which returns it through handleSearchEvent, and answerRefreshRequest then supplies the
 * catalogue, scope and inline answers as they are at that moment. Index events replace the
 * catalogue first and ask for a refresh second. Each request carries the query it was made for,
 * and one that no longer equals query_ is dropped.
 */
#include "LauncherFeature/Search/LauncherCommandCatalogSession.hpp"

#include "KestrovaneShared/Async/MainThread.hpp"
#include "KestrovaneShared/Text/Text.hpp"
#include "LauncherFeature/Search/LauncherModuleDefaults.hpp"
#include "LauncherFeature/Search/LauncherTextNormalizer.hpp"

#include <fmt/format.h>

namespace kestrovane {

LauncherCommandCatalogSession::LauncherCommandCatalogSession(Dependencies dependencies)
    : search_(std::move(dependencies.search)), index_(std::move(dependencies.index)),
      dynamic_(std::move(dependencies.dynamic)), isFileSearchEnabled_(std::move(dependencies.isFileSearchEnabled)) {
    // The three sessions are owned here and their handlers cleared on destruction.
    dynamic_->setOnCommandsChange([this](bool preferFirst) {
        // Progress of a lookup takes the same route as a typed query; the answers themselves are
        // fetched later, in answerRefreshRequest.
        requestVisibleRefresh({.source = SelectionSource::programmatic, .preferFirst = preferFirst});
    });
    search_->setOnEvent([this](const LauncherSearchEvent& event) { handleSearchEvent(event); });
    index_->setOnEvent([this](LauncherIndexSessionEvent event) { handleIndexEvent(std::move(event)); });
}

// The sessions are declared before commands_, query_ and onEvent_, so they are destroyed after
// them. A handler left in place could be called during that teardown and reach members that are
// already gone.
LauncherCommandCatalogSession::~LauncherCommandCatalogSession() {
    dynamic_->setOnCommandsChange({});
    search_->setOnEvent({});
    index_->setOnEvent({});
}

void LauncherCommandCatalogSession::setOnEvent(std::function<void(const LauncherCommandCatalogEvent&)> onEvent) {
    assertMainThread();
    // A no-op stands in for an empty handler, because emit calls it unchecked and an empty
    // std::function throws when called.
    onEvent_ = onEvent ? std::move(onEvent) : [](const LauncherCommandCatalogEvent&) {};
}

void LauncherCommandCatalogSession::requestVisibleRefresh(const LauncherVisibleRefreshOptions& options) {
    assertMainThread();
    LauncherSearchRefreshRequest request;
    // Copied now and compared with query_ when the request comes back: one made for "ca" is
    // ignored once query_ is "cal".
    request.query = query_;
    request.source = options.source;
    request.preferFirst = options.preferFirst;
    request.usesAsyncComputation = options.usesAsyncComputation;
    request.isDebounced = options.isDebounced;
    search_->requestRefresh(request);
}

void LauncherCommandCatalogSession::updateQuery(std::string query, LauncherCatalogScopeContext scope,
                                                const LauncherVisibleRefreshOptions& options) {
    assertMainThread();
    query_ = std::move(query);
    scope_ = std::move(scope);
    // Tests for presence, not content: a scope with an empty command list still counts as open and
    // starts no file search here. query_ must already be set, since updateFileSearch reads it.
    if (!scope_.commands) {
        updateFileSearch();
    }
    // With file search disabled, updateFileSearch has already asked for one refresh; this one
    // follows with the caller's options.
    requestVisibleRefresh(options);
}

void LauncherCommandCatalogSession::setScope(LauncherCatalogScopeContext scope) {
    assertMainThread();
    // Requests no refresh, so the new scope is first used when the next request is answered.
    scope_ = std::move(scope);
}

void LauncherCommandCatalogSession::updateFileSearch() {
    assertMainThread();
    const bool isEnabled = isFileSearchEnabled_();
    // Trimming serves the match alone; the search session receives query_ as it was typed.
    const bool exactMatch = hasExactNonFileMatch(text::trimmed(query_));
    search_->updateFileSearch({query_, isEnabled, exactMatch});
    if (!isEnabled) {
        // Nothing will arrive to refresh the list, and earlier file results just went.
        requestVisibleRefresh({.source = SelectionSource::query});
    }
}

void LauncherCommandCatalogSession::cancelFileSearch() {
    assertMainThread();
    search_->cancelFileSearch();
}

void LauncherCommandCatalogSession::fileSearchPreferencesDidChange() {
    assertMainThread();
    // Ends the search made under the old preferences. updateFileSearch then reads the enabled flag
    // afresh, so the change takes effect although the query is the same.
    cancelFileSearch();
    requestVisibleRefresh({.source = SelectionSource::query});
    updateFileSearch();
}

bool LauncherCommandCatalogSession::hasExactNonFileMatch(const std::string& query) const {
    const auto key = LauncherTextNormalizer::normalize(query);
    // A query that normalizes to nothing names no command, so neither the inline answers nor the
    // title index is asked.
    if (key.empty()) {
        return false;
    }
    // The providers get the query as passed in, while titles are looked up by the normalized key.
    return dynamic_->isAnsweredInFull(query) || !commands_->positionsWithExactTitle(key).empty();
}

void LauncherCommandCatalogSession::replaceCommands(std::vector<LauncherCommand> commands, bool preferFirst) {
    assertMainThread();
    // The catalogue is replaced before the request, because answerRefreshRequest reads commands_
    // whenever the search session comes back, which may be at once.
    setCommands(std::move(commands));
    requestVisibleRefresh({.source = SelectionSource::programmatic, .preferFirst = preferFirst});
}

void LauncherCommandCatalogSession::start() {
    assertMainThread();
    setCommands({});
    // Shows the emptied catalogue without waiting for the index; loaded commands arrive later as
    // index events with refreshes of their own.
    requestVisibleRefresh({.source = SelectionSource::programmatic});
    index_->refresh();
}

void LauncherCommandCatalogSession::refreshIndex() {
    assertMainThread();
    index_->refresh();
}

void LauncherCommandCatalogSession::refreshCalendarIfNeeded(std::optional<WallTime> now) {
    assertMainThread();
    index_->refreshCalendarIfNeeded(commands_, now);
}

void LauncherCommandCatalogSession::stop() {
    assertMainThread();
    // The catalogue, query_ and the handlers stay as they are; it is start() that empties the
    // catalogue.
    index_->stop();
    search_->reset();
    dynamic_->cancelAll();
}

void LauncherCommandCatalogSession::handleSearchEvent(const LauncherSearchEvent& event) {
    if (const auto* requested = event.as<LauncherSearchEvent::RefreshRequested>()) {
        // A stale request can be dropped without losing the refresh, since updateQuery ends by
        // requesting one for the new query.
        if (requested->request.query == query_) {
            answerRefreshRequest(requested->request);
        }
    } else if (const auto* published = event.as<LauncherSearchEvent::VisibleCommandsChanged>()) {
        // Compared a second time, because the query may have changed between answering the request
        // and publishing its list.
        if (published->request.query == query_) {
            emit({LauncherCommandCatalogEvent::VisibleCommandsChanged{published->request,
                                                                      published->visibleStoreTotalCount}});
        }
    } else if (const auto* files = event.as<LauncherSearchEvent::FileSearchResultsChanged>()) {
        emit({LauncherCommandCatalogEvent::FileSearchResultsChanged{files->query}});
    }
}

void LauncherCommandCatalogSession::answerRefreshRequest(const LauncherSearchRefreshRequest& request) {
    // This call also moves the providers' lookups to query_. When a lookup progresses, the handler
    // set in the constructor requests another refresh, which comes back here and picks up the new
    // answers.
    auto answers = dynamic_->snapshot(query_, !scope_.commands.has_value());
    LauncherSearchSnapshotRequest snapshotRequest;
    snapshotRequest.query = query_;
    snapshotRequest.commands = commands_;
    snapshotRequest.scopedCommands = scope_.commands;
    snapshotRequest.inlineAnswers = std::move(answers.inlineAnswers);
    snapshotRequest.rankedAnswers = std::move(answers.rankedAnswers);
    snapshotRequest.isStoreScopeActive = scope_.isStoreActive;
    snapshotRequest.visibleStoreTotalCount = scope_.visibleStoreTotalCount;
    snapshotRequest.isScopeFilteredBySource = scope_.isFilteredBySource;
    search_->applyRefresh(std::move(snapshotRequest), request);
}

void LauncherCommandCatalogSession::handleIndexEvent(LauncherIndexSessionEvent event) {
    using Event = LauncherIndexSessionEvent;
    if (event.as<Event::RefreshStarted>()) {
        isIndexing_ = true;
        emit({LauncherCommandCatalogEvent::StatusChanged{std::string(LauncherModuleDefaults::indexingStatusMessage)}});
    } else if (event.as<Event::RefreshCancelled>()) {
        isIndexing_ = false;
    } else if (auto* loaded = std::get_if<Event::InitialIndexLoaded>(&event.value)) {
        setCommands(std::move(loaded->result.commands));
        // Cleared before the status goes out, so a handler that asks isIndexing() already sees
        // false. The commands are set earlier still, as the status text counts them.
        isIndexing_ = false;
        emitIndexedStatus();
        requestVisibleRefresh({.source = SelectionSource::programmatic});
    } else if (auto* merged = std::get_if<Event::CalendarMerged>(&event.value)) {
        setCommands(std::move(merged->commands));
        emitIndexedStatus();
        requestVisibleRefresh({.source = SelectionSource::programmatic});
    } else if (auto* refreshed = std::get_if<Event::CalendarRefreshed>(&event.value)) {
        setCommands(std::move(refreshed->commands));
        // Unlike the other loads, this one sends no status text and asks for the first row to be
        // selected.
        requestVisibleRefresh({.source = SelectionSource::programmatic, .preferFirst = true});
    } else if (auto* applications = std::get_if<Event::ApplicationsRefreshed>(&event.value)) {
        // The event brings applications alone, so they are merged with the present commands
        // instead of replacing the whole catalogue.
        setCommands(mergingApplicationCommands(std::move(applications->applications), commands_->commands()));
        emitIndexedStatus();
        requestVisibleRefresh({.source = SelectionSource::programmatic});
    }
}

void LauncherCommandCatalogSession::setCommands(std::vector<LauncherCommand> commands) {
    // The one place that assigns commands_, which keeps the search session prepared for the same
    // catalogue that answerRefreshRequest hands it.
    commands_ = CommandCatalog::make(std::move(commands));
    search_->prepareCatalog(commands_);
}

void LauncherCommandCatalogSession::emitIndexedStatus() {
    // No singular form: "1 commands indexed".
    emit({LauncherCommandCatalogEvent::StatusChanged{fmt::format("{} commands indexed", commands_->size())}});
}

void LauncherCommandCatalogSession::emit(LauncherCommandCatalogEvent event) const {
    const auto handler = onEvent_; // the handler may replace itself
    handler(event);
}

} // namespace kestrovane
