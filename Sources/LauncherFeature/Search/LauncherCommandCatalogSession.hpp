#pragma once

#include "KestrovaneCommandKit/CommandSection.hpp"
#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "KestrovaneCommandKit/SelectionSource.hpp"
#include "LauncherFeature/Search/CommandCatalog.hpp"
#include "LauncherFeature/Search/LauncherDynamicCommandCoordinator.hpp"
#include "LauncherFeature/Search/LauncherIndexSession.hpp"
#include "LauncherFeature/Search/LauncherSearchRequests.hpp"
#include "LauncherFeature/Search/LauncherSearchSession.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kestrovane {

// What the open command scope shows.
struct LauncherCatalogScopeContext {
    std::optional<std::vector<LauncherCommand>> commands; // none at the root list
    bool isStoreActive = false;
    std::int64_t visibleStoreTotalCount = 0;
    bool isFilteredBySource = false; // the commands are those for the query, shown as they come
};

struct LauncherCommandCatalogEvent {
    // Indexing started, or a catalogue was loaded ("412 commands indexed").
    struct StatusChanged {
        std::string text;
    };
    // A list was published for the current query.
    struct VisibleCommandsChanged {
        LauncherSearchRefreshRequest request;
        std::int64_t totalCount = 0;
    };
    // File results arrived for `query`.
    struct FileSearchResultsChanged {
        std::string query;
    };

    using Value = std::variant<StatusChanged, VisibleCommandsChanged, FileSearchResultsChanged>;
    Value value;

    template <typename Case> [[nodiscard]] const Case* as() const { return std::get_if<Case>(&value); }
};

// Holds the launcher's catalogue, query and scope context, and the sessions that
// turn them into the visible list: it answers the search session's refresh
// requests, takes in what the index session loads, decides whether a query starts
// a file search, and passes results and status upward. Main thread only.
class LauncherCommandCatalogSession {
public:
    struct Dependencies {
        std::unique_ptr<LauncherSearchSession> search;
        std::unique_ptr<LauncherIndexSession> index;
        std::unique_ptr<LauncherDynamicCommandCoordinator> dynamic;
        std::function<bool()> isFileSearchEnabled; // read each time
    };

    explicit LauncherCommandCatalogSession(Dependencies dependencies);
    LauncherCommandCatalogSession(const LauncherCommandCatalogSession&) = delete;
    LauncherCommandCatalogSession& operator=(const LauncherCommandCatalogSession&) = delete;
    ~LauncherCommandCatalogSession();

    [[nodiscard]] LauncherSearchSession& search() { return *search_; }
    [[nodiscard]] LauncherIndexSession& index() { return *index_; }
    [[nodiscard]] LauncherDynamicCommandCoordinator& dynamic() { return *dynamic_; }

    [[nodiscard]] const std::vector<LauncherCommand>& commands() const { return commands_->commands(); }
    [[nodiscard]] const SharedCommandCatalog& catalog() const { return commands_; }
    [[nodiscard]] bool isIndexing() const { return isIndexing_; }
    [[nodiscard]] const std::string& query() const { return query_; }
    [[nodiscard]] const LauncherCatalogScopeContext& scope() const { return scope_; }
    [[nodiscard]] const CommandList& visibleCommands() const { return search_->visibleCommands(); }
    [[nodiscard]] const std::vector<CommandSection>& visibleSections() const { return search_->visibleSections(); }

    void setOnEvent(std::function<void(const LauncherCommandCatalogEvent&)> onEvent);

    void requestVisibleRefresh(const LauncherVisibleRefreshOptions& options);

    // Sets the query and scope; at the root list decides the file search; then
    // requests a refresh with the given options.
    void updateQuery(std::string query, LauncherCatalogScopeContext scope,
                     const LauncherVisibleRefreshOptions& options);
    void setScope(LauncherCatalogScopeContext scope);

    void updateFileSearch();
    void cancelFileSearch();
    void fileSearchPreferencesDidChange();

    // Whether the query (folded for case and accents) is the exact title of a
    // command other than a file, or an inline answer answers it in full.
    [[nodiscard]] bool hasExactNonFileMatch(const std::string& query) const;

    void replaceCommands(std::vector<LauncherCommand> commands, bool preferFirst);

    // Empties the catalogue and starts indexing.
    void start();
    void refreshIndex();
    void refreshCalendarIfNeeded(std::optional<WallTime> now);
    // Stops indexing, resets the search and cancels the inline-answer lookups.
    void stop();

private:
    void handleSearchEvent(const LauncherSearchEvent& event);
    void handleIndexEvent(LauncherIndexSessionEvent event);
    void answerRefreshRequest(const LauncherSearchRefreshRequest& request);
    void setCommands(std::vector<LauncherCommand> commands);
    void emitIndexedStatus();
    void emit(LauncherCommandCatalogEvent event) const;

    std::unique_ptr<LauncherSearchSession> search_;
    std::unique_ptr<LauncherIndexSession> index_;
    std::unique_ptr<LauncherDynamicCommandCoordinator> dynamic_;
    std::function<bool()> isFileSearchEnabled_;

    SharedCommandCatalog commands_ = CommandCatalog::empty();
    bool isIndexing_ = false;
    std::string query_;
    LauncherCatalogScopeContext scope_;
    std::function<void(const LauncherCommandCatalogEvent&)> onEvent_ = [](const LauncherCommandCatalogEvent&) {};
};

} // namespace kestrovane
