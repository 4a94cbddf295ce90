#pragma once

#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"
#include "KestrovaneShared/Time/Clock.hpp"
#include "KestrovaneShared/Time/DistantPast.hpp"
#include "LauncherFeature/Search/CommandCatalog.hpp"
#include "LauncherFeature/Search/LauncherCommandIndexCoordinator.hpp"
#include "LauncherFeature/Search/LauncherModuleDefaults.hpp"
#include "LauncherFeature/Search/LauncherRequestID.hpp"
#include "LauncherFeature/Search/LauncherSourceClients.hpp"
#include "LauncherFeature/Search/LauncherTelemetryClient.hpp"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kestrovane {

class MainExecutor;

struct LauncherIndexSessionEvent {
    // The index phase of a refresh finished.
    struct InitialIndexLoaded {
        LauncherCommandIndexResult result;
    };
    // The calendar phase found events: today's events, then the index's other commands.
    struct CalendarMerged {
        std::vector<LauncherCommand> commands;
    };
    // A calendar-only reload finished: today's events, then the given commands' others.
    struct CalendarRefreshed {
        std::vector<LauncherCommand> commands;
    };
    struct RefreshStarted {};
    // A refresh stopped during its index phase.
    struct RefreshCancelled {};
    // An applications-only reload finished: the installed applications as they are now.
    struct ApplicationsRefreshed {
        std::vector<LauncherCommand> applications;
    };

    using Value = std::variant<InitialIndexLoaded, CalendarMerged, CalendarRefreshed, RefreshStarted, RefreshCancelled,
                               ApplicationsRefreshed>;
    Value value;

    template <typename Case> [[nodiscard]] const Case* as() const { return std::get_if<Case>(&value); }
};

// Loads the launcher's command index in two phases (the index proper, then today's
// calendar merged into it), reloads the calendar alone when the launcher is shown,
// at most once per throttle interval, and the applications alone once their folders
// have been quiet for a moment after a change. Main thread only.
class LauncherIndexSession {
public:
    struct Dependencies {
        MainExecutor& main;
        const Clock& clock;
        LauncherCommandIndexCoordinator indexCoordinator;
        LauncherCalendarClient calendarClient;
        LauncherTelemetryClient telemetry;
        double calendarRefreshThrottleSeconds = LauncherModuleDefaults::calendarRefreshThrottleSeconds;
        // Tells when the installed applications may have changed; observed from the
        // first refresh on. None: the applications are read by full refreshes only.
        std::function<void(std::function<void()> changed)> observeApplicationChanges{};
        std::chrono::nanoseconds applicationsQuietPeriod = LauncherModuleDefaults::applicationsQuietPeriod;
    };

    explicit LauncherIndexSession(Dependencies dependencies);
    LauncherIndexSession(const LauncherIndexSession&) = delete;
    LauncherIndexSession& operator=(const LauncherIndexSession&) = delete;

    // Starts a full refresh. During the index phase of another refresh the request
    // is remembered (once) and runs when that refresh ends, so commands added
    // meanwhile (an extension just imported) are not missed.
    void refresh();

    // Reloads today's calendar into `commands` unless a refresh runs or the last
    // calendar load is younger than the throttle; `date` defaults to now.
    void refreshCalendarIfNeeded(SharedCommandCatalog commands, std::optional<WallTime> date = std::nullopt);

    // Reads the applications again and reports them alone. It waits for a running
    // refresh or calendar reload to end, since each puts back the applications it
    // started with; a calendar reload started meanwhile makes it run again after.
    void refreshApplications();

    // Stops all work, including a remembered refresh, until the next refresh.
    void stop();

    [[nodiscard]] bool isRefreshing() const { return isRefreshing_; }
    [[nodiscard]] bool isLoadingInitialIndex() const { return isLoadingInitialIndex_; }
    [[nodiscard]] bool isRefreshingCalendar() const { return isRefreshingCalendar_; }
    [[nodiscard]] bool isRefreshingApplications() const { return isRefreshingApplications_; }

    // Events carry whole command lists, so the handler takes them over.
    void setOnEvent(std::function<void(LauncherIndexSessionEvent)> onEvent);

private:
    void runRefresh(LauncherRequestID id, CancellationToken token);
    void completeIndexPhase(LauncherRequestID id, CancellationToken token, std::uint64_t startedAt,
                            LauncherCommandIndexResult result);
    void completeCalendarPhase(LauncherRequestID id, std::uint64_t startedAt, WallTime date,
                               std::vector<LauncherCommand> indexCommands, std::vector<LauncherCommand> calendar);
    void loadCalendar(WallTime date, std::string telemetryName, const CancellationToken& token,
                      LauncherCommandsCompletion completion);
    [[nodiscard]] bool isCurrent(LauncherRequestID id, const CancellationToken& token) const;
    void cancelRefresh(bool reportsCancellation);
    void cancelCalendarRefresh();
    void cancelApplicationsRefresh();
    void observeApplicationChanges();
    void applicationsChanged();
    void runPendingApplicationsRefresh();
    void finishRefresh(LauncherRequestID id);
    void emit(LauncherIndexSessionEvent event) const;

    MainExecutor& main_;
    const Clock& clock_;
    LauncherCommandIndexCoordinator indexCoordinator_;
    LauncherCalendarClient calendarClient_;
    LauncherTelemetryClient telemetry_;
    double calendarRefreshThrottleSeconds_;
    std::function<void(std::function<void()> changed)> observeApplicationChanges_;
    std::chrono::nanoseconds applicationsQuietPeriod_;

    ScopedCancellation refreshTask_;
    ScopedCancellation calendarRefreshTask_;
    ScopedCancellation applicationsQuietPeriodTask_;
    ScopedCancellation applicationsRefreshTask_;
    std::optional<LauncherRequestID> activeRefreshID_;
    WallTime lastCalendarRefreshDate_ = distantPast;
    bool isRefreshing_ = false;
    bool isLoadingInitialIndex_ = false;
    bool isRefreshingCalendar_ = false;
    bool isRefreshPending_ = false;
    bool isRefreshingApplications_ = false;
    bool isApplicationsRefreshPending_ = false;
    bool isObservingApplications_ = false;
    bool isStopped_ = false;
    std::function<void(LauncherIndexSessionEvent)> onEvent_ = [](LauncherIndexSessionEvent) {};
    WeakReferenceFactory<LauncherIndexSession> weakFactory_{*this};
};

// Today's event commands, then the commands of `commands` that are not calendar
// events: the events of an earlier load are replaced as a whole.
[[nodiscard]] std::vector<LauncherCommand> mergingCalendarCommands(std::vector<LauncherCommand> calendarCommands,
                                                                   const std::vector<LauncherCommand>& commands);

// `commands` with its applications replaced as a whole by `applications`, in the
// index's order: calendar events, applications, then the other commands.
[[nodiscard]] std::vector<LauncherCommand> mergingApplicationCommands(std::vector<LauncherCommand> applications,
                                                                      const std::vector<LauncherCommand>& commands);

} // namespace kestrovane
