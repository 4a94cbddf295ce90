#pragma once

#include "KestrovaneCommandKit/LauncherCommand.hpp"

#include <chrono>
#include <optional>
#include <string_view>
#include <vector>

namespace kestrovane {

// Whether, and how often, a scope refreshes itself: its first extension-runtime
// command whose "scopeRefreshIntervalMS" is a positive number says so.
struct LauncherCommandScopeRefreshPolicy {
    using Interval = std::chrono::duration<double>; // seconds

    static constexpr Interval minimumInterval{0.25};
    static constexpr Interval maximumInterval{3600.0};
    // How long a view that keeps saying it is loading is read again before it is
    // left as it shows: as long as the runtime waits for a command's first content.
    static constexpr std::chrono::seconds loadingReadLimit{30};

    [[nodiscard]] static std::optional<Interval> refreshInterval(const std::vector<LauncherCommand>& commands);

    // The whole text must be a number of milliseconds (an optional sign, a point
    // as decimal separator, an optional exponent); zero, negative, non-finite or
    // unparsable values give no interval. Floored at 0.25 s, capped at one hour.
    [[nodiscard]] static std::optional<Interval> intervalFromMilliseconds(std::string_view text);
};

} // namespace kestrovane
