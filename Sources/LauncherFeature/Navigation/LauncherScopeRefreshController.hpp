#pragma once

#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "KestrovaneShared/Async/CancellationToken.hpp"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace kestrovane {

class MainExecutor;

// The two timers of an open scope: the debounced reload after typing and the
// self-re-arming auto-refresh. A timer's token also covers the reload it
// started, so cancelling a timer that already fired cancels that reload too.
class LauncherScopeRefreshController {
public:
    using Operation = std::function<void(const std::string& query, CancellationToken task)>;

    static constexpr std::chrono::milliseconds debounceDelay{250};

    explicit LauncherScopeRefreshController(MainExecutor& main);
    LauncherScopeRefreshController(const LauncherScopeRefreshController&) = delete;
    LauncherScopeRefreshController& operator=(const LauncherScopeRefreshController&) = delete;

    // Replaces any pending debounced reload; runs `operation` with `query` 250 ms later.
    void scheduleDebounced(std::string query, Operation operation);
    // Replaces any pending auto-refresh; arms one when the commands ask for an
    // interval and answers whether it did. It fires once.
    bool scheduleAutoRefresh(const std::vector<LauncherCommand>& commands, std::string query, Operation operation);
    void cancelAutoRefresh();
    void cancelAll();

    [[nodiscard]] bool hasDebounceTask() const { return debounceTask_.isActive(); }
    [[nodiscard]] bool hasAutoRefreshTask() const { return autoRefreshTask_.isActive(); }

private:
    CancellationToken start(std::chrono::nanoseconds delay, std::string query, Operation operation);

    MainExecutor& main_;
    ScopedCancellation debounceTask_;
    ScopedCancellation autoRefreshTask_;
};

} // namespace kestrovane
