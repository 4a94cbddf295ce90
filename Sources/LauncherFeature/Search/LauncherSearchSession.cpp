/*
 * Turns a refresh request into a published launcher list in two steps. requestRefresh marks the
 * request as the newest and emits RefreshRequested, at once or after the debounce; applyRefresh is
 * then called with the inputs, completes them in makeSnapshot, builds on this thread or hands over
 * to the pipeline, and ends in publish. The request id in activeRefreshID_ ties the steps
 * together: applyRefresh and publish both drop a request whose id no longer matches. File search
 * runs beside this, guarded in the same way by activeQuery_, and its results enter the list when
 * the next snapshot is made.
 */
#include "LauncherFeature/Search/LauncherSearchSession.hpp"

#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "KestrovaneShared/Async/MainThread.hpp"
#include "KestrovaneShared/Text/Text.hpp"
#include "LauncherFeature/Search/CommandScorer.hpp"
#include "LauncherFeature/Search/LauncherVisibleCommandsBuilder.hpp"

#include <algorithm>
#include <unordered_set>

namespace kestrovane {
namespace {

constexpr std::int64_t suggestionLimit = 5;
// Five minutes, handed to the pinned event policy as its window.
constexpr double pinnedEventWindowSeconds = 300.0;

bool isEligible(const LauncherCommand& command) {
    return command.identity().usageTrackingPolicy == LauncherCommandUsageTrackingPolicy::eligible;
}

// File search commands are left out, so their usage keys are not asked for when a typed query's
// counts are gathered.
bool isCounted(const LauncherCommand& command) {
    return command.identity().category != CommandCategory::fileSearch && isEligible(command);
}

} // namespace

std::optional<LauncherFileSearchRequest> LauncherSearchFileRequest::fileSearchRequest() const {
    auto trimmedQuery = text::trimmed(query);
    // Length is measured after trimming and in graphemes, so " a " counts as 1 and gives no
    // request, while "ab" counts as 2 and gives one.
    if (!isEnabled || hasExactNonFileMatch || text::graphemeCount(trimmedQuery) < 2) {
        return std::nullopt;
    }
    return LauncherFileSearchRequest{std::move(trimmedQuery)};
}

// The executor and the clock are kept as references and must outlive the session; the pipelines
// and clients are moved in and owned.
LauncherSearchSession::LauncherSearchSession(Dependencies dependencies)
    : main_(dependencies.main), clock_(dependencies.clock),
      fileSearchPipeline_(std::move(dependencies.fileSearchPipeline)),
      visibleCommandsPipeline_(std::move(dependencies.visibleCommandsPipeline)),
      telemetry_(std::move(dependencies.telemetry)), usage_(std::move(dependencies.usage)),
      pinnedEvent_(std::move(dependencies.pinnedEvent)),
      visibleDebounceDuration_(dependencies.visibleDebounceDuration) {}

LauncherSearchSession::~LauncherSearchSession() = default;

void LauncherSearchSession::setOnEvent(std::function<void(const LauncherSearchEvent&)> onEvent) {
    assertMainThread();
    // An empty function is replaced by one that does nothing, because emit calls the handler
    // unchecked and calling an empty std::function throws.
    onEvent_ = onEvent ? std::move(onEvent) : [](const LauncherSearchEvent&) {};
}

void LauncherSearchSession::requestRefresh(const LauncherSearchRefreshRequest& request) {
    assertMainThread();
    visibleRefreshTask_.cancel();
    visibleCommandsPipeline_->cancel();
    // Set before anything is emitted: a handler that calls applyRefresh straight from the event is
    // turned away unless this id already matches.
    activeRefreshID_ = request.id;
    pendingRefresh_.reset();
    if (!request.isDebounced) {
        emit({LauncherSearchEvent::RefreshRequested{request}});
        return;
    }
    pendingRefresh_ = request;
    visibleRefreshTask_.reset(
        main_.postAfter(visibleDebounceDuration_, weakFactory_.bind([request](LauncherSearchSession& self) {
            self.visibleRefreshTask_.cancel();
            // The debounce is over, so the mark goes before the handler runs; applyRefresh sets it
            // again if it starts an asynchronous computation.
            self.pendingRefresh_.reset();
            self.emit({LauncherSearchEvent::RefreshRequested{request}});
        })));
}

bool LauncherSearchSession::completePendingRefresh() {
    if (!pendingRefresh_) {
        return false;
    }
    // A copy is needed, since requestRefresh resets pendingRefresh_ and a reference into it would
    // not survive the call.
    auto request = *pendingRefresh_;
    // With both flags off, requestRefresh emits before it returns and applyRefresh builds the list
    // on this thread.
    request.isDebounced = false;
    request.usesAsyncComputation = false;
    requestRefresh(request);
    return true;
}

void LauncherSearchSession::applyRefresh(LauncherSearchSnapshotRequest snapshotRequest,
                                         const LauncherSearchRefreshRequest& request) {
    assertMainThread();
    if (activeRefreshID_ != request.id || snapshotRequest.query != request.query) {
        return;
    }
    auto snapshot = makeSnapshot(std::move(snapshotRequest));
    // A blank query is built here even when asynchronous computation was asked for. Otherwise the
    // request becomes pending again until publish clears it.
    if (request.usesAsyncComputation && !text::trimmed(snapshot.query).empty()) {
        pendingRefresh_ = request;
        visibleCommandsPipeline_->compute(std::move(snapshot), [this, request](VisibleCommandsResult result) {
            publish(std::move(result), request);
        });
        return;
    }
    // A computation started earlier for this same id would still pass the check in publish and
    // could overwrite the list built here.
    visibleCommandsPipeline_->cancel();
    // Gathered before the timer starts, so that its cost is not part of the recorded duration.
    auto metadata = visibleRefreshMetadata(snapshot);
    const auto startedAt = telemetry_.startTimer();
    auto result = LauncherVisibleCommandsBuilder::build(snapshot);
    telemetry_.recordDuration({"commands.visible.refresh", startedAt, std::move(metadata), 40.0, false});
    publish(std::move(result), request);
}

void LauncherSearchSession::prepareCatalog(SharedCommandCatalog catalog) {
    visibleCommandsPipeline_->prepare(std::move(catalog));
}

VisibleCommandsSnapshot LauncherSearchSession::makeSnapshot(LauncherSearchSnapshotRequest request) const {
    VisibleCommandsSnapshot snapshot;
    // The catalogue is dereferenced on every path, so request.commands must not be null, even for
    // a scoped list.
    const auto& catalog = *request.commands;
    // A scoped list gets neither usage counts nor suggestions, a typed query gets only counts, and
    // a blank one only suggestions.
    if (request.scopedCommands) {
        snapshot.scopedCommands = std::move(request.scopedCommands);
    } else if (!text::trimmed(request.query).empty()) {
        // The catalogue's keys are prepared once per catalogue; only the few other
        // commands' keys are gathered here.
        std::unordered_set<std::string_view> furtherKeys;
        for (const auto& command : request.rankedAnswers) {
            if (isCounted(command)) {
                furtherKeys.insert(command.identity().usageKey);
            }
        }
        for (const auto& answer : request.inlineAnswers) {
            if (isCounted(answer)) {
                furtherKeys.insert(answer.identity().usageKey);
            }
        }
        // Only counts whose key belongs to the catalogue or to one of the answers are asked for.
        // The set holds views into the answers' own strings, so it must not outlive them.
        snapshot.usageCounts = usage_.counts([&](std::string_view usageKey) {
            return catalog.hasCountedUsageKey(usageKey) || furtherKeys.contains(usageKey);
        });
    } else {
        // Points into the catalogue and the ranked answers, neither of which may change until the
        // suggestions have been chosen.
        std::vector<const LauncherCommand*> eligible;
        eligible.reserve(catalog.size() + request.rankedAnswers.size());
        std::vector<LauncherCommand> calendarCommands;
        const auto consider = [&](const LauncherCommand& command) {
            if (isEligible(command)) {
                eligible.push_back(&command);
                if (command.calendar()) {
                    calendarCommands.push_back(command);
                }
            }
        };
        std::for_each(catalog.commands().begin(), catalog.commands().end(), consider);
        std::for_each(request.rankedAnswers.begin(), request.rankedAnswers.end(), consider);
        // Ranking the calendar commands alone keeps their relative order of the
        // whole ranking; only they can be pinned.
        const auto rankedCalendarCommands = CommandScorer::rank(calendarCommands, {});
        if (pinnedEvent_) {
            if (auto pinned = pinnedEvent_(rankedCalendarCommands, clock_.wallNow(), pinnedEventWindowSeconds)) {
                snapshot.suggestedCommands.push_back(std::move(*pinned));
            }
        }
        // A pinned event uses up one of the five places: with one pinned the limit is 5 - 1 = 4,
        // without it 5.
        const auto limit =
            std::max<std::int64_t>(0, suggestionLimit - static_cast<std::int64_t>(snapshot.suggestedCommands.size()));
        auto suggestions = usage_.suggestedCommands(eligible, limit);
        snapshot.suggestedCommands.insert(snapshot.suggestedCommands.end(),
                                          std::make_move_iterator(suggestions.begin()),
                                          std::make_move_iterator(suggestions.end()));
    }
    snapshot.query = std::move(request.query);
    snapshot.commands = std::move(request.commands);
    // File results come from the session's own state, not from the request, so each snapshot
    // carries whatever has arrived by then.
    snapshot.fileSearchResults = fileSearchResults_;
    snapshot.inlineAnswers = std::move(request.inlineAnswers);
    snapshot.rankedAnswers = std::move(request.rankedAnswers);
    snapshot.isStoreScopeActive = request.isStoreScopeActive;
    snapshot.visibleStoreTotalCount = request.visibleStoreTotalCount;
    snapshot.isScopeFilteredBySource = request.isScopeFilteredBySource;
    return snapshot;
}

void LauncherSearchSession::updateFileSearch(const LauncherSearchFileRequest& fileRequest) {
    assertMainThread();
    // Trimmed just as fileSearchRequest trims it, so that the query coming back with the results
    // can match. Both query fields change before the results are cleared, because clearing may
    // signal a new revision to listeners.
    activeQuery_ = text::trimmed(fileRequest.query);
    filesSearchedQuery_.reset();
    clearFileSearchResults();
    fileSearchPipeline_->schedule(fileRequest.fileSearchRequest(),
                                  [this](std::vector<LauncherCommand> results, const std::string& query) {
                                      receiveFileSearchResults(std::move(results), query);
                                  });
}

void LauncherSearchSession::cancelFileSearch() {
    assertMainThread();
    activeQuery_.clear();
    filesSearchedQuery_.reset();
    fileSearchPipeline_->cancel();
    clearFileSearchResults();
}

void LauncherSearchSession::clearFileSearchResults() {
    assertMainThread();
    // Clearing an empty list leaves the revision alone, so listeners are not woken for nothing.
    if (fileSearchResults_.empty()) {
        return;
    }
    fileSearchResults_.clear();
    incrementRevision();
}

void LauncherSearchSession::reset() {
    assertMainThread();
    visibleRefreshTask_.cancel();
    // Without an active id, publish and applyRefresh reject whatever is still under way. The list
    // and sections already published stay as they are.
    activeRefreshID_.reset();
    visibleCommandsPipeline_->cancel();
    pendingRefresh_.reset();
    activeQuery_.clear();
    filesSearchedQuery_.reset();
    fileSearchPipeline_->cancel();
    clearFileSearchResults();
}

void LauncherSearchSession::publish(VisibleCommandsResult result, const LauncherSearchRefreshRequest& request) {
    if (activeRefreshID_ != request.id) {
        return;
    }
    pendingRefresh_.reset();
    setIfChanged(visibleCommands_, std::move(result.visibleCommands), [this] { visibleCommandsDidChange.emit(); });
    setAndNotify(visibleSections_, std::move(result.visibleSections), [this] { visibleSectionsDidChange.emit(); });
    // Raised once both the list and the sections are in place, so a revision listener reads a
    // matching pair; a visibleCommandsDidChange listener still sees the previous sections.
    incrementRevision();
    emit({LauncherSearchEvent::VisibleCommandsChanged{request, result.visibleStoreTotalCount}});
}

void LauncherSearchSession::receiveFileSearchResults(std::vector<LauncherCommand> results, const std::string& query) {
    // An answer for an earlier query is dropped here, which keeps fileSearchResults_ tied to
    // activeQuery_.
    if (activeQuery_ != query) {
        return;
    }
    fileSearchResults_ = std::move(results);
    filesSearchedQuery_ = query;
    incrementRevision();
    emit({LauncherSearchEvent::FileSearchResultsChanged{query}});
}

void LauncherSearchSession::emit(LauncherSearchEvent event) const {
    const auto handler = onEvent_; // the handler may replace itself
    handler(event);
}

void LauncherSearchSession::incrementRevision() {
    ++revision_;
    revisionDidChange.emit();
}

} // namespace kestrovane
