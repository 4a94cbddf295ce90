#pragma once

#include "KestrovaneCommandKit/CommandSection.hpp"
#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Callables/Signal.hpp"
#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"
#include "KestrovaneShared/Time/Clock.hpp"
#include "LauncherFeature/Search/LauncherCommandUsageClient.hpp"
#include "LauncherFeature/Search/LauncherFileSearchPipeline.hpp"
#include "LauncherFeature/Search/LauncherModuleDefaults.hpp"
#include "LauncherFeature/Search/LauncherSearchRequests.hpp"
#include "LauncherFeature/Search/LauncherTelemetryClient.hpp"
#include "LauncherFeature/Search/LauncherVisibleCommandsPipeline.hpp"
#include "LauncherFeature/Search/VisibleCommandsSnapshot.hpp"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

class MainExecutor;

// Picks the calendar event to pin at the top of the empty launcher (one in
// progress, or starting within the window): given the calendar commands among the
// candidates, in ranked order, the current date and the window in seconds.
using LauncherPinnedEventPolicy = std::function<std::optional<LauncherCommand>(
    const std::vector<LauncherCommand>& rankedCalendarCommands, WallTime now, double windowSeconds)>;

// Owns the list the launcher shows. Turns refresh requests into computations of
// it (at once or after the debounce, on the main thread or on the worker pool)
// and drops every result that no longer belongs to the newest request. Also runs
// the file search of the current query and keeps its results. Main thread only.
class LauncherSearchSession {
public:
    struct Dependencies {
        MainExecutor& main;
        const Clock& clock;
        std::unique_ptr<LauncherFileSearchPipeline> fileSearchPipeline;
        std::unique_ptr<LauncherVisibleCommandsPipeline> visibleCommandsPipeline;
        LauncherTelemetryClient telemetry;
        LauncherCommandUsageClient usage;
        LauncherPinnedEventPolicy pinnedEvent;
        std::chrono::nanoseconds visibleDebounceDuration = LauncherModuleDefaults::visibleDebounceDuration;
    };

    explicit LauncherSearchSession(Dependencies dependencies);
    LauncherSearchSession(const LauncherSearchSession&) = delete;
    LauncherSearchSession& operator=(const LauncherSearchSession&) = delete;
    ~LauncherSearchSession();

    [[nodiscard]] const CommandList& visibleCommands() const { return visibleCommands_; }
    [[nodiscard]] const std::vector<CommandSection>& visibleSections() const { return visibleSections_; }
    // Grows on every published list and every change of the file results.
    [[nodiscard]] std::int64_t revision() const { return revision_; }
    [[nodiscard]] const std::vector<LauncherCommand>& fileSearchResults() const { return fileSearchResults_; }

    // Only when the list differs from the previous one.
    Signal<> visibleCommandsDidChange;
    // On every assignment, changed or not.
    Signal<> visibleSectionsDidChange;
    Signal<> revisionDidChange;

    void setOnEvent(std::function<void(const LauncherSearchEvent&)> onEvent);

    // Makes `request` the newest, cancelling the pending debounce and computation of
    // older ones, and emits refreshRequested at once or after the debounce.
    void requestRefresh(const LauncherSearchRefreshRequest& request);

    // Prepares a new catalogue for typed queries off the main thread.
    void prepareCatalog(SharedCommandCatalog catalog);

    // Whether the newest request still waits for its debounce or its off-main computation.
    [[nodiscard]] bool hasPendingRefresh() const { return pendingRefresh_.has_value(); }
    // Whether the file search of the trimmed query still waits for its debounce or its answer.
    [[nodiscard]] bool isSearchingFiles(std::string_view trimmedQuery) const {
        return fileSearchPipeline_->isActive() && activeQuery_ == trimmedQuery;
    }
    // Whether the file search of the trimmed query ran and answered, found files or not.
    [[nodiscard]] bool hasSearchedFiles(std::string_view trimmedQuery) const {
        return filesSearchedQuery_ == trimmedQuery;
    }
    // Runs the pending request now, on the main thread, so the list matches the
    // newest query before the caller acts on it. Answers whether one was pending.
    bool completePendingRefresh();

    // Computes and publishes the list for a due request; nothing when the request is
    // no longer the newest or the inputs are for another query.
    void applyRefresh(LauncherSearchSnapshotRequest snapshotRequest, const LauncherSearchRefreshRequest& request);

    // Completes the catalogue session's inputs with file results, suggestions or usage counts.
    [[nodiscard]] VisibleCommandsSnapshot makeSnapshot(LauncherSearchSnapshotRequest snapshotRequest) const;

    void updateFileSearch(const LauncherSearchFileRequest& fileRequest);
    void cancelFileSearch();
    void clearFileSearchResults();

    // Cancels and forgets everything in flight.
    void reset();

private:
    void publish(VisibleCommandsResult result, const LauncherSearchRefreshRequest& request);
    void receiveFileSearchResults(std::vector<LauncherCommand> results, const std::string& query);
    void emit(LauncherSearchEvent event) const;
    void incrementRevision();

    MainExecutor& main_;
    const Clock& clock_;
    std::unique_ptr<LauncherFileSearchPipeline> fileSearchPipeline_;
    std::unique_ptr<LauncherVisibleCommandsPipeline> visibleCommandsPipeline_;
    LauncherTelemetryClient telemetry_;
    LauncherCommandUsageClient usage_;
    LauncherPinnedEventPolicy pinnedEvent_;
    std::chrono::nanoseconds visibleDebounceDuration_;

    CommandList visibleCommands_;
    std::vector<CommandSection> visibleSections_;
    std::int64_t revision_ = 0;
    std::vector<LauncherCommand> fileSearchResults_;
    std::function<void(const LauncherSearchEvent&)> onEvent_ = [](const LauncherSearchEvent&) {};
    ScopedCancellation visibleRefreshTask_;
    std::optional<LauncherRequestID> activeRefreshID_;
    std::optional<LauncherSearchRefreshRequest> pendingRefresh_;
    std::string activeQuery_;
    // The query whose file search answered last; none since a newer one began.
    std::optional<std::string> filesSearchedQuery_;
    WeakReferenceFactory<LauncherSearchSession> weakFactory_{*this};
};

} // namespace kestrovane
