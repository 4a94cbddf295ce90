/*
 * Derives a scope's refresh interval from the runtime context of its commands. The commands are
 * searched in order, and the text found is parsed strictly and then clamped.
 */
#include "LauncherFeature/Navigation/LauncherCommandScopeRefreshPolicy.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace kestrovane {

std::optional<LauncherCommandScopeRefreshPolicy::Interval>
LauncherCommandScopeRefreshPolicy::refreshInterval(const std::vector<LauncherCommand>& commands) {
    for (const auto& command : commands) {
        const auto* request = command.execution().action.as<ExtensionRuntimeRequest>();
        if (!request) {
            continue;
        }
        const auto value = request->context.find("scopeRefreshIntervalMS");
        if (value == request->context.end()) {
            continue;
        }
        // A value that gives no interval doesn't end the search; a later command may still supply
        // one.
        if (auto interval = intervalFromMilliseconds(value->second)) {
            return interval;
        }
    }
    return std::nullopt;
}

std::optional<LauncherCommandScopeRefreshPolicy::Interval>
LauncherCommandScopeRefreshPolicy::intervalFromMilliseconds(std::string_view text) {
    // from_chars reads no leading "+"; a sign after it is left for from_chars to refuse.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('-') || text.starts_with('+')) {
            return std::nullopt;
        }
    }
    double milliseconds = 0;
    const auto* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, milliseconds, std::chars_format::general);
    // The stop check refuses trailing text such as "500ms", and the finite check refuses "inf" and
    // "nan", which from_chars accepts.
    if (error != std::errc() || stop != end || !std::isfinite(milliseconds) || milliseconds <= 0) {
        return std::nullopt;
    }
    // 1500 gives 1.5 s, 100 is raised from 0.1 s to 0.25 s, and 7200000 is lowered from 7200 s to
    // 3600 s.
    return std::clamp(Interval(milliseconds / 1000.0), minimumInterval, maximumInterval);
}

} // namespace kestrovane
