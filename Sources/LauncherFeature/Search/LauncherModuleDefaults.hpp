#pragma once

#include <chrono>
#include <cstdint>
#include <string_view>

// The timing, size and text parameters the launcher's sessions run with; the
// composition root builds them without overriding these.
namespace kestrovane::LauncherModuleDefaults {

using namespace std::chrono_literals;

// Typed queries are ranked once typing pauses this long.
inline constexpr std::chrono::nanoseconds visibleDebounceDuration = 55ms;
// A file search starts once typing pauses this long.
inline constexpr std::chrono::nanoseconds fileSearchDebounceDuration = 180ms;
// The applications are read again once their folders have been quiet this long, so
// that a package installing many files causes one reload.
inline constexpr std::chrono::nanoseconds applicationsQuietPeriod = 1s;
// Least time between calendar-only reloads, in seconds.
inline constexpr double calendarRefreshThrottleSeconds = 60.0;
inline constexpr std::string_view indexingStatusMessage = "Indexing calendar, apps, system and extensions...";
// Lookup states each translation, weather and tracking session keeps.
inline constexpr std::int64_t inlineAnswerCacheLimit = 48;
// Seconds after which a saved parcel's status is looked up again.
inline constexpr double savedTrackingRefreshIntervalSeconds = 300.0;
// Seconds handed to the media playback model.
inline constexpr double mediaPlaybackTimingSeconds = 3.5;
// Store entries per page.
inline constexpr std::int64_t storePageLimit = 120;
// Seconds between refreshes of an extension's presentation while it runs.
inline constexpr double runtimePresentationRefreshIntervalSeconds = 0.25;
inline constexpr std::int64_t scheduleLookaheadDays = 14;
inline constexpr std::int64_t scheduleEventLimit = 120;
// Command lists a scope's navigation keeps cached.
inline constexpr std::int64_t scopeCommandCacheLimit = 24;

} // namespace kestrovane::LauncherModuleDefaults
