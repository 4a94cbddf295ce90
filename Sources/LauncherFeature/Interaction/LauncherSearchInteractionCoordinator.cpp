/*
 * Holds the query text and passes each change to the catalogue together with a freshly built scope
 * context. The catalogue answers through handleCatalogEvent, which ignores lists and file results
 * of another query, brings the selection in line and then lets a kept run go once nothing is
 * outstanding. Typed text is debounced and computed asynchronously, while text set by the program
 * asks for neither. The kept run and the file results flag are shared between these paths, so the
 * order of steps in the event handler matters.
 */
#include "LauncherFeature/Interaction/LauncherSearchInteractionCoordinator.hpp"

#include "KestrovaneShared/Async/MainThread.hpp"
#include "KestrovaneShared/Text/Text.hpp"
#include "LauncherFeature/Interaction/LauncherCommandSelectionSession.hpp"
#include "LauncherFeature/Navigation/LauncherCommandScopeSession.hpp"

#include <utility>

namespace kestrovane {

// The handler captures this, and the sessions are held by reference, so all three must outlive the
// coordinator. The hooks are called without a check and must be filled in.
LauncherSearchInteractionCoordinator::LauncherSearchInteractionCoordinator(LauncherCommandCatalogSession& catalog,
                                                                           LauncherCommandSelectionSession& selection,
                                                                           LauncherCommandScopeSession& scope,
                                                                           ScopeHooks hooks)
    : catalog_(catalog), selection_(selection), scope_(scope), hooks_(std::move(hooks)) {
    catalog_.setOnEvent([this](const LauncherCommandCatalogEvent& event) { handleCatalogEvent(event); });
}

// Takes the handler back, because a later catalogue event would otherwise call into a destroyed
// object.
LauncherSearchInteractionCoordinator::~LauncherSearchInteractionCoordinator() {
    catalog_.setOnEvent({});
}

void LauncherSearchInteractionCoordinator::setQueryValue(std::string query) {
    setIfChanged(query_, std::move(query), [this] {
        // Dropped before the signal goes out, so a run that a listener keeps in response to the
        // new text survives.
        forgetPendingRun(); // it was for the results of the text before
        queryChanged.emit();
    });
}

void LauncherSearchInteractionCoordinator::setUpdatingSilently(bool updating) {
    setIfChanged(isUpdatingSilently_, updating, [this] { isUpdatingSilentlyChanged.emit(); });
}

// Built anew for each use, since the scope's commands and the store count can change between two
// requests.
LauncherCatalogScopeContext LauncherSearchInteractionCoordinator::scopeContext() const {
    return {.commands = scope_.commands(),
            .isStoreActive = scope_.isStoreActive(),
            .visibleStoreTotalCount = hooks_.storeVisibleTotalCount(),
            .isFilteredBySource = scope_.isFilteredBySource()};
}

void LauncherSearchInteractionCoordinator::updateQuery(std::string query, bool isTrackingDestinationOpen) {
    assertMainThread();
    if (query == query_) {
        return;
    }
    setQueryValue(query);
    // The flag is up while setQuery signals its change, so text that a listener sends back here is
    // stored but starts no search.
    if (isUpdatingSilently_) {
        return;
    }
    // Skipped during history navigation, so a recalled query that arrives here does not end the
    // navigation it came from.
    if (!selection_.isNavigatingQueryHistory()) {
        selection_.resetQueryHistoryNavigation();
    }
    selection_.setPrefersMediaPlaybackOnPresentation(false);
    if (isTrackingDestinationOpen) {
        return; // the query only feeds the open tracking view
    }
    onEvent({LauncherSearchInteractionEvent::ClearExpandedTracking{}});
    // The scope gets the query before scopeContext() below reads its commands.
    if (scope_.isOpen()) {
        hooks_.setScopeQuery(query);
    }
    catalog_.updateQuery(
        std::move(query), scopeContext(),
        {.source = SelectionSource::query, .preferFirst = true, .isDebounced = true, .usesAsyncComputation = true});
}

void LauncherSearchInteractionCoordinator::setQuery(std::string query) {
    assertMainThread();
    selection_.resetQueryHistoryNavigation();
    // The flag covers only the change of the text and its signal. It is down again before the
    // catalogue is asked to refresh.
    setUpdatingSilently(true);
    setQueryValue(query);
    setUpdatingSilently(false);
    catalog_.updateQuery(std::move(query), scopeContext(), {.source = SelectionSource::programmatic});
}

CommandList LauncherSearchInteractionCoordinator::selectableCommands() const {
    const auto& sections = catalog_.visibleSections();
    if (sections.size() == 1) {
        return sections.front().commands;
    }
    CommandList::Builder commands;
    for (const auto& section : sections) {
        commands.append(section.commands);
    }
    auto selectable = std::move(commands).build();
    // With no sections, or several empty ones, the visible list stands in. Sections of two and
    // three commands give five, in section order.
    return selectable.empty() ? catalog_.visibleCommands() : selectable;
}

void LauncherSearchInteractionCoordinator::syncSelection(std::optional<SelectionSource> source, bool preferFirst) {
    assertMainThread();
    LauncherSelectionSync sync{
        .source = source, .preferFirst = preferFirst, .selectsMediaPlayback = hasLeadingMediaPlayback()};
    for (const auto& command : selectableCommands()) {
        sync.visibleIDs.push_back(command.id());
    }
    selection_.syncSelection(sync);
}

void LauncherSearchInteractionCoordinator::refreshVisible(bool preferFirst) {
    assertMainThread();
    // The refresh request carries no scope, so the context has to be set first or the list would
    // be built from the old one.
    catalog_.setScope(scopeContext());
    catalog_.requestVisibleRefresh({.source = SelectionSource::programmatic, .preferFirst = preferFirst});
}

void LauncherSearchInteractionCoordinator::clearQueryBehindTracking() {
    assertMainThread();
    // A query of spaces alone counts as empty and is left as it is, without a refresh.
    if (text::trimmed(query_).empty()) {
        return;
    }
    // The search is cancelled before its results are cleared, so it cannot fill them again, and
    // both come before the refresh that setQuery starts.
    catalog_.cancelFileSearch();
    catalog_.search().clearFileSearchResults();
    setQuery("");
}

bool LauncherSearchInteractionCoordinator::completePendingRefresh() {
    return catalog_.search().completePendingRefresh();
}

bool LauncherSearchInteractionCoordinator::areResultsComing() const {
    const auto& search = catalog_.search();
    // The file search is asked by trimmed text: " notes " in the field means "notes" here, as in
    // handleCatalogEvent.
    return catalog_.isIndexing() || search.hasPendingRefresh() || search.isSearchingFiles(text::trimmed(query_));
}

bool LauncherSearchInteractionCoordinator::haveFilesBeenSearched() const {
    return catalog_.search().hasSearchedFiles(text::trimmed(query_));
}

void LauncherSearchInteractionCoordinator::runOnceResultsArrive(std::function<void()> run) {
    assertMainThread();
    // Only stores the run. If the results are already in, it waits for the next matching catalogue
    // event.
    pendingRun_ = std::move(run);
}

void LauncherSearchInteractionCoordinator::runPendingIfResultsAreIn() {
    if (!pendingRun_ || isTakingFileResults_ || areResultsComing()) {
        return;
    }
    // Taken out before it is called, so events caused by the run cannot start it twice and a new
    // run it keeps is not lost. An empty list uses it up as well.
    const auto run = std::exchange(pendingRun_, nullptr);
    if (!selectableCommands().empty()) {
        run();
    }
}

void LauncherSearchInteractionCoordinator::handleCatalogEvent(const LauncherCommandCatalogEvent& event) {
    if (const auto* status = event.as<LauncherCommandCatalogEvent::StatusChanged>()) {
        onEvent({LauncherSearchInteractionEvent::StatusChanged{status->text}});
        return;
    }
    if (const auto* published = event.as<LauncherCommandCatalogEvent::VisibleCommandsChanged>()) {
        // Compared untrimmed, unlike file results: a list for "no" is dropped once the field holds
        // "not".
        if (published->request.query != query_) {
            return; // computed for an older query
        }
        hooks_.setStoreVisibleTotalCount(published->totalCount);
        // The selection is synced before the kept run is tried, so the run acts on a row of the
        // new list.
        syncSelection(published->request.source, published->request.preferFirst);
        runPendingIfResultsAreIn();
        return;
    }
    const auto& files = std::get<LauncherCommandCatalogEvent::FileSearchResultsChanged>(event.value);
    if (text::trimmed(query_) != files.query) {
        return;
    }
    // Remembered before the refresh, whose publication can move the selection through
    // syncSelection; both values are needed to put it back afterwards.
    const auto selectedID = selection_.selectedCommandID();
    const auto source = selection_.source();
    catalog_.setScope(scopeContext());
    // Holds the kept run back if the refresh publishes within this call, because the selection is
    // not restored until selectPreferredOrFirst below.
    isTakingFileResults_ = true;
    catalog_.requestVisibleRefresh({.source = SelectionSource::query});
    isTakingFileResults_ = false;
    selection_.selectPreferredOrFirst(selectedID, source, selectableCommands());
    runPendingIfResultsAreIn();
}

} // namespace kestrovane
