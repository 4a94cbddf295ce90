#pragma once

#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "LauncherFeature/Navigation/LauncherScopeProvider.hpp"
#include "LauncherFeature/Search/LauncherTelemetryClient.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

class MainExecutor;

// Talks to the store's paged search: the first page of a store scope and at most
// one next-page load at a time, remembering the total the store announced.
class LauncherStoreScopeController : public std::enable_shared_from_this<LauncherStoreScopeController> {
public:
    struct FirstPage {
        std::vector<LauncherCommand> commands;
        int totalCount = 0;
        std::optional<std::string> notice; // what the store says about the catalogue shown
    };
    using CurrencyCheck = std::function<bool()>;

    static constexpr double loadCommandsWarningMS = 1000;

    LauncherStoreScopeController(MainExecutor& main, LauncherScopeProvider provider, LauncherTelemetryClient telemetry,
                                 int pageLimit);

    [[nodiscard]] int pageLimit() const { return pageLimit_; }
    [[nodiscard]] int visibleTotalCount() const { return visibleTotalCount_; }
    void setVisibleTotalCount(int count) { visibleTotalCount_ = count; }
    [[nodiscard]] bool isPageLoading() const { return isPageLoading_; }

    // Times itself as "store.loadCommands". Answers none when the load is no
    // longer current (its error dropped too); otherwise the page, or its error.
    void loadFirstPage(const std::string& query, CurrencyCheck isCurrent,
                       OnceCallable<void(AsyncResult<std::optional<FirstPage>>)> reply);

    // Appends the page at `offset` to `loaded` (new ids only) and hands the merged
    // list to `update` while the load is current. Replaces a running page load.
    void loadNextPage(std::string query, int offset, std::vector<LauncherCommand> loaded, CurrencyCheck isCurrent,
                      std::function<void(std::vector<LauncherCommand>)> update);

    void cancelPaging();
    void reset();

private:
    void finishPageTask(const CancellationToken& task);

    MainExecutor& main_;
    LauncherScopeProvider provider_;
    LauncherTelemetryClient telemetry_;
    int pageLimit_;
    ScopedCancellation pageTask_;
    int visibleTotalCount_ = 0;
    bool isPageLoading_ = false;
};

} // namespace kestrovane
