#pragma once

#include "KestrovaneCommandKit/CommandSection.hpp"
#include "KestrovaneShared/Callables/Signal.hpp"
#include "LauncherFeature/Search/LauncherCommandCatalogSession.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kestrovane {

class LauncherCommandScopeSession;
class LauncherCommandSelectionSession;

// What the search interaction reports to the event relay.
struct LauncherSearchInteractionEvent {
    struct StatusChanged {
        std::string text;
    };
    // Collapse an expanded parcel-tracking row.
    struct ClearExpandedTracking {};

    std::variant<StatusChanged, ClearExpandedTracking> value;

    template <typename Case> [[nodiscard]] const Case* as() const { return std::get_if<Case>(&value); }
};

// Holds the launcher's query and turns each change of it into work: the catalogue's
// query and scope context follow it, an open scope gets it, the file search and a
// refresh of the visible list start, and the selection follows each published
// list. Arriving file results never take the selection. Main thread only.
class LauncherSearchInteractionCoordinator {
public:
    // What it needs of the open scope's workflows.
    struct ScopeHooks {
        // Reloads the open scope for a new query.
        std::function<void(const std::string& query)> setScopeQuery;
        // How many store entries the store scope counts as visible.
        std::function<std::int64_t()> storeVisibleTotalCount;
        std::function<void(std::int64_t)> setStoreVisibleTotalCount;
    };
    using EventHandler = std::function<void(const LauncherSearchInteractionEvent&)>;

    // Installs itself as the catalogue's event handler.
    LauncherSearchInteractionCoordinator(LauncherCommandCatalogSession& catalog,
                                         LauncherCommandSelectionSession& selection, LauncherCommandScopeSession& scope,
                                         ScopeHooks hooks);
    ~LauncherSearchInteractionCoordinator();
    LauncherSearchInteractionCoordinator(const LauncherSearchInteractionCoordinator&) = delete;
    LauncherSearchInteractionCoordinator& operator=(const LauncherSearchInteractionCoordinator&) = delete;

    [[nodiscard]] const std::string& query() const { return query_; }
    [[nodiscard]] bool isUpdatingSilently() const { return isUpdatingSilently_; }

    // Typed. With a tracking destination open the query only feeds that destination.
    void updateQuery(std::string query, bool isTrackingDestinationOpen);
    // Set by the program: refreshes at once, even for the current query.
    void setQuery(std::string query);
    void syncSelection(std::optional<SelectionSource> source, bool preferFirst);
    // Brings the catalogue's scope context up to date and refreshes the list at once.
    void refreshVisible(bool preferFirst);
    // Empties a non-blank query together with the file results, and refreshes.
    void clearQueryBehindTracking();
    // Publishes the list of the typed query now when its refresh is still pending
    // (typing has not paused, or the ranking runs off the main thread), so that
    // what acts on the selection acts on the list of the text in the field.
    // Answers whether one was pending.
    bool completePendingRefresh();

    // Whether results of the current query are still to come: the index is still
    // loading, its refresh waits for the debounce or the ranking, or its file search
    // has not answered yet.
    [[nodiscard]] bool areResultsComing() const;
    // Whether the query's file search ran and answered.
    [[nodiscard]] bool haveFilesBeenSearched() const;
    // Keeps `run` (one at most: a later one replaces it) until the current query's
    // results are in, then calls it once if the list is not empty. A change of the
    // query, an empty list or forgetPendingRun drops it.
    void runOnceResultsArrive(std::function<void()> run);
    void forgetPendingRun() { pendingRun_ = nullptr; }

    // The commands of the visible sections in order, or the visible list when the
    // sections hold none.
    [[nodiscard]] CommandList selectableCommands() const;
    [[nodiscard]] const CommandList& visibleCommands() const { return catalog_.visibleCommands(); }
    [[nodiscard]] const std::vector<CommandSection>& visibleSections() const { return catalog_.visibleSections(); }

    // Whether the now-playing row leads the list; installed by the event relay.
    std::function<bool()> hasLeadingMediaPlayback = [] { return false; };
    EventHandler onEvent = [](const LauncherSearchInteractionEvent&) {};

    Signal<> queryChanged;
    Signal<> isUpdatingSilentlyChanged;

private:
    void setQueryValue(std::string query);
    void setUpdatingSilently(bool updating);
    [[nodiscard]] LauncherCatalogScopeContext scopeContext() const;
    void handleCatalogEvent(const LauncherCommandCatalogEvent& event);
    void runPendingIfResultsAreIn();

    LauncherCommandCatalogSession& catalog_;
    LauncherCommandSelectionSession& selection_;
    LauncherCommandScopeSession& scope_;
    ScopeHooks hooks_;
    std::string query_;
    bool isUpdatingSilently_ = false;
    std::function<void()> pendingRun_;
    // While arriving file results are put in the list, whose publication is not yet the end.
    bool isTakingFileResults_ = false;
};

} // namespace kestrovane
