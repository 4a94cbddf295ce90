#pragma once

#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "LauncherFeature/Navigation/LauncherScopeProvider.hpp"
#include "LauncherFeature/Search/LauncherModuleDefaults.hpp"
#include "LauncherFeature/Search/LauncherTelemetryClient.hpp"

#include <functional>
#include <vector>

namespace kestrovane {

class Clock;
class MainExecutor;

// Loads the upcoming calendar events of the schedule scope, timed as "calendar.schedule".
class LauncherScheduleScopeLoader {
public:
    static constexpr int defaultLookaheadDays = LauncherModuleDefaults::scheduleLookaheadDays;
    // The schedule's overview card reads a list this long as cut.
    static constexpr int defaultEventLimit = LauncherModuleDefaults::scheduleEventLimit;
    static constexpr double scheduleWarningMS = 250;

    struct Dependencies {
        MainExecutor& main;
        const Clock& clock;
        LauncherScopeProvider provider;
        LauncherTelemetryClient telemetry;
        int lookaheadDays;
        int eventLimit;
    };

    explicit LauncherScheduleScopeLoader(Dependencies dependencies);

    // The events from now; the reply runs on the main executor with the start
    // mark of the telemetry timer, which the caller records once it keeps the answer.
    void load(OnceCallable<void(std::vector<LauncherCommand> commands, std::uint64_t startedAt)> reply) const;
    void recordDuration(std::uint64_t startedAt, std::size_t commandCount) const;

private:
    MainExecutor& main_;
    const Clock& clock_;
    LauncherScopeProvider provider_;
    LauncherTelemetryClient telemetry_;
    int lookaheadDays_;
    int eventLimit_;
};

} // namespace kestrovane
