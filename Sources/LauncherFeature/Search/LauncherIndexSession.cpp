/*
 * Runs three kinds of load and reports their results as events: a full refresh (index, then
 * calendar), a calendar-only reload and an applications-only reload. Each is posted to the main
 * executor with its own cancellation token, and its completion checks that token first, so a
 * superseded load changes nothing. The flags decide which load gives way: a full refresh cancels
 * the other two, a calendar reload pushes a running applications reload behind itself, and an
 * applications reload waits for both. Changes to the applications pass through a quiet-period
 * timer before they cause a reload.
 */
#include "LauncherFeature/Search/LauncherIndexSession.hpp"

#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "KestrovaneShared/Async/MainThread.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <utility>

namespace kestrovane {
namespace {

std::string commandCountMetadata(std::size_t count) {
    return fmt::format("commands={}", count);
}

} // namespace

// The new events form the head of the result and the rest keep their relative order: events [E2]
// and commands [E1, A, S] give [E2, A, S]. With no new events the old ones still go, giving [A,
// S].
std::vector<LauncherCommand> mergingCalendarCommands(std::vector<LauncherCommand> calendarCommands,
                                                     const std::vector<LauncherCommand>& commands) {
    auto merged = std::move(calendarCommands);
    std::copy_if(commands.begin(), commands.end(), std::back_inserter(merged), [](const LauncherCommand& command) {
        return command.identity().category != CommandCategory::calendarEvents;
    });
    return merged;
}

// Two passes over `commands` put the groups in order whatever order they came in: applications
// [A3] and commands [A1, E, S, A2] give [E, A3, S]. Order within a group is kept.
std::vector<LauncherCommand> mergingApplicationCommands(std::vector<LauncherCommand> applications,
                                                        const std::vector<LauncherCommand>& commands) {
    const auto categoryOf = [](const LauncherCommand& command) { return command.identity().category; };
    std::vector<LauncherCommand> merged;
    // An upper bound, since the old applications are counted here but not copied.
    merged.reserve(commands.size() + applications.size());
    std::copy_if(commands.begin(), commands.end(), std::back_inserter(merged), [&](const LauncherCommand& command) {
        return categoryOf(command) == CommandCategory::calendarEvents;
    });
    merged.insert(merged.end(), std::make_move_iterator(applications.begin()),
                  std::make_move_iterator(applications.end()));
    std::copy_if(commands.begin(), commands.end(), std::back_inserter(merged), [&](const LauncherCommand& command) {
        return categoryOf(command) != CommandCategory::calendarEvents &&
               categoryOf(command) != CommandCategory::applications;
    });
    return merged;
}

LauncherIndexSession::LauncherIndexSession(Dependencies dependencies)
    : main_(dependencies.main), clock_(dependencies.clock), indexCoordinator_(std::move(dependencies.indexCoordinator)),
      calendarClient_(std::move(dependencies.calendarClient)), telemetry_(std::move(dependencies.telemetry)),
      calendarRefreshThrottleSeconds_(dependencies.calendarRefreshThrottleSeconds),
      observeApplicationChanges_(std::move(dependencies.observeApplicationChanges)),
      applicationsQuietPeriod_(dependencies.applicationsQuietPeriod) {}

// An empty handler becomes one that does nothing, so `emit` can call `onEvent_` without testing
// it.
void LauncherIndexSession::setOnEvent(std::function<void(LauncherIndexSessionEvent)> onEvent) {
    assertMainThread();
    onEvent_ = onEvent ? std::move(onEvent) : [](LauncherIndexSessionEvent) {};
}

// A call during the index phase only sets the pending flag, so several such calls lead to one more
// refresh. A call during the calendar phase cancels that phase and starts over at once, as the
// index has already been delivered.
void LauncherIndexSession::refresh() {
    assertMainThread();
    if (isLoadingInitialIndex_) {
        isRefreshPending_ = true;
        return;
    }
    isRefreshPending_ = false;
    isStopped_ = false;
    cancelRefresh(false);
    cancelCalendarRefresh();
    // This refresh reads the applications itself.
    applicationsQuietPeriodTask_.cancel();
    cancelApplicationsRefresh();
    isApplicationsRefreshPending_ = false;
    observeApplicationChanges();
    const auto id = LauncherRequestID::make();
    activeRefreshID_ = id;
    isRefreshing_ = true;
    isLoadingInitialIndex_ = true;
    emit({LauncherIndexSessionEvent::RefreshStarted{}});
    CancellationToken token;
    refreshTask_.reset(token);
    // The token is checked again when the posted call runs, because `stop` may have cancelled this
    // refresh in between.
    main_.post(weakFactory_.bind([id, token](LauncherIndexSession& self) {
        if (!token.isCancelled()) {
            self.runRefresh(id, token);
        }
    }));
}

void LauncherIndexSession::runRefresh(LauncherRequestID id, CancellationToken token) {
    const auto startedAt = telemetry_.startTimer();
    indexCoordinator_.load(
        token, weakFactory_.bind([id, token, startedAt](LauncherIndexSession& self, LauncherCommandIndexResult result) {
            if (self.isCurrent(id, token)) {
                self.completeIndexPhase(id, token, startedAt, std::move(result));
            }
        }));
}

void LauncherIndexSession::completeIndexPhase(LauncherRequestID id, CancellationToken token, std::uint64_t startedAt,
                                              LauncherCommandIndexResult result) {
    // Cleared before the event, so a handler that calls `refresh` starts one right away instead of
    // having it remembered. That cancels this token, and the calendar result requested below is
    // then dropped by `isCurrent`.
    isLoadingInitialIndex_ = false;
    // Copied because the event takes the result over, while the calendar phase still needs the
    // commands to merge into.
    auto indexCommands = result.commands;
    emit({LauncherIndexSessionEvent::InitialIndexLoaded{std::move(result)}});
    telemetry_.recordDuration(
        {"index.refresh.initial", startedAt, commandCountMetadata(indexCommands.size()), 350.0, false});
    const auto date = clock_.wallNow();
    loadCalendar(date, "index.calendar", token,
                 [target = weakFactory_.reference(), id, token, startedAt, date,
                  indexCommands = std::move(indexCommands)](std::vector<LauncherCommand> calendar) mutable {
                     if (auto* const self = target.get(); self && self->isCurrent(id, token)) {
                         self->completeCalendarPhase(id, startedAt, date, std::move(indexCommands),
                                                     std::move(calendar));
                     }
                 });
}

// Without events nothing is emitted and the list from `InitialIndexLoaded` stands; the merge is
// still made for the count in the telemetry. The date is the one the calendar was asked for, so
// the throttle counts from the start of that load, not its end.
void LauncherIndexSession::completeCalendarPhase(LauncherRequestID id, std::uint64_t startedAt, WallTime date,
                                                 std::vector<LauncherCommand> indexCommands,
                                                 std::vector<LauncherCommand> calendar) {
    lastCalendarRefreshDate_ = date;
    const bool foundEvents = !calendar.empty();
    auto merged = mergingCalendarCommands(std::move(calendar), indexCommands);
    const auto mergedCount = merged.size();
    if (foundEvents) {
        emit({LauncherIndexSessionEvent::CalendarMerged{std::move(merged)}});
    }
    telemetry_.recordDuration({"index.refresh.total", startedAt, commandCountMetadata(mergedCount), 650.0, false});
    finishRefresh(id);
}

void LauncherIndexSession::refreshCalendarIfNeeded(SharedCommandCatalog commands, std::optional<WallTime> date) {
    assertMainThread();
    const auto now = date.value_or(clock_.wallNow());
    if (isRefreshing_) {
        return; // the running refresh loads the calendar itself
    }
    // With a throttle of 60 seconds, a call 45 seconds after the last load returns here, and one
    // at exactly 60 reloads. The `distantPast` default lets the first call through.
    const auto elapsed = std::chrono::duration<double>(now - lastCalendarRefreshDate_).count();
    // A clock set back (elapsed < 0) must not hold reloads off until it catches up.
    if (elapsed >= 0 && elapsed < calendarRefreshThrottleSeconds_) {
        return;
    }
    // Noted at the start of the load, so a reload that is cancelled later still counts against the
    // throttle.
    lastCalendarRefreshDate_ = now;
    cancelCalendarRefresh();
    if (isRefreshingApplications_) {
        // The calendar's merge would put back the applications it starts with.
        cancelApplicationsRefresh();
        isApplicationsRefreshPending_ = true;
    }
    isRefreshingCalendar_ = true;
    CancellationToken token;
    calendarRefreshTask_.reset(token);
    main_.post(weakFactory_.bind([token, now, commands = std::move(commands)](LauncherIndexSession& self) {
        if (token.isCancelled()) {
            return;
        }
        // The events are merged into the commands handed over by the caller, not into the list as
        // it stands when the calendar arrives. This is why an applications reload must not finish
        // in between.
        self.loadCalendar(now, "calendar.refresh", token,
                          self.weakFactory_.bind(
                              [token, commands](LauncherIndexSession& session, std::vector<LauncherCommand> calendar) {
                                  if (token.isCancelled()) {
                                      return;
                                  }
                                  // Settled before the event, so a handler may start the next reload.
                                  session.isRefreshingCalendar_ = false;
                                  session.calendarRefreshTask_.cancel();
                                  session.emit({LauncherIndexSessionEvent::CalendarRefreshed{
                                      mergingCalendarCommands(std::move(calendar), commands->commands())}});
                                  session.runPendingApplicationsRefresh();
                              }));
    }));
}

// While a refresh or calendar reload runs, only a flag is set; `finishRefresh` or the calendar
// completion picks it up through `runPendingApplicationsRefresh`. The event carries the
// applications alone, leaving the merge to its receiver.
void LauncherIndexSession::refreshApplications() {
    assertMainThread();
    if (isRefreshing_ || isRefreshingCalendar_) {
        isApplicationsRefreshPending_ = true;
        return;
    }
    isApplicationsRefreshPending_ = false;
    // A reload already running may have read the folders before their last change.
    cancelApplicationsRefresh();
    isRefreshingApplications_ = true;
    CancellationToken token;
    applicationsRefreshTask_.reset(token);
    main_.post(weakFactory_.bind([token](LauncherIndexSession& self) {
        if (token.isCancelled()) {
            return;
        }
        self.indexCoordinator_.loadAppCommands(
            token,
            self.weakFactory_.bind([token](LauncherIndexSession& session, std::vector<LauncherCommand> applications) {
                if (token.isCancelled()) {
                    return;
                }
                session.isRefreshingApplications_ = false;
                session.applicationsRefreshTask_.cancel();
                session.emit({LauncherIndexSessionEvent::ApplicationsRefreshed{std::move(applications)}});
            }));
    }));
}

// The pending flags are cleared as well, or a later load's end would start the remembered work.
// The observer stays registered; `isStopped_` makes its notices count for nothing until `refresh`
// clears it.
void LauncherIndexSession::stop() {
    assertMainThread();
    isRefreshPending_ = false;
    isApplicationsRefreshPending_ = false;
    isStopped_ = true;
    cancelRefresh(true);
    cancelCalendarRefresh();
    applicationsQuietPeriodTask_.cancel();
    cancelApplicationsRefresh();
}

// The completion holds its own copy of the telemetry client and does not touch the session, so the
// duration is recorded even for a result that the caller's completion then drops.
void LauncherIndexSession::loadCalendar(WallTime date, std::string telemetryName, const CancellationToken& token,
                                        LauncherCommandsCompletion completion) {
    const auto startedAt = telemetry_.startTimer();
    calendarClient_.loadTodayCommands(
        date, token,
        [telemetry = telemetry_, telemetryName = std::move(telemetryName), startedAt,
         completion = std::move(completion)](std::vector<LauncherCommand> commands) mutable {
            telemetry.recordDuration({telemetryName, startedAt, {}, 180.0, false});
            completion(std::move(commands));
        });
}

// An empty `activeRefreshID_` equals no id, so results arriving after the refresh was finished or
// cancelled fail this test.
bool LauncherIndexSession::isCurrent(LauncherRequestID id, const CancellationToken& token) const {
    return !token.isCancelled() && activeRefreshID_ == id;
}

void LauncherIndexSession::cancelRefresh(bool reportsCancellation) {
    // Read before the flags are reset, and reported only after, so the handler sees a session that
    // is no longer refreshing. A refresh stopped in its calendar phase reports nothing.
    const bool wasLoadingInitialIndex = isLoadingInitialIndex_;
    refreshTask_.cancel();
    activeRefreshID_.reset();
    isRefreshing_ = false;
    isLoadingInitialIndex_ = false;
    if (reportsCancellation && wasLoadingInitialIndex) {
        emit({LauncherIndexSessionEvent::RefreshCancelled{}});
    }
}

void LauncherIndexSession::cancelCalendarRefresh() {
    calendarRefreshTask_.cancel();
    isRefreshingCalendar_ = false;
}

void LauncherIndexSession::cancelApplicationsRefresh() {
    applicationsRefreshTask_.cancel();
    isRefreshingApplications_ = false;
}

void LauncherIndexSession::observeApplicationChanges() {
    // The exchange sets the flag on the first call, so later refreshes do not register a second
    // observer.
    if (std::exchange(isObservingApplications_, true) || !observeApplicationChanges_) {
        return;
    }
    observeApplicationChanges_(weakFactory_.bind([](LauncherIndexSession& self) { self.applicationsChanged(); }));
}

void LauncherIndexSession::applicationsChanged() {
    if (isStopped_) {
        return;
    }
    // A burst of changes (a package installing its files) ends in one reload.
    applicationsQuietPeriodTask_.reset(
        main_.postAfter(applicationsQuietPeriod_, weakFactory_.bind([](LauncherIndexSession& self) {
            self.applicationsQuietPeriodTask_.cancel();
            self.refreshApplications();
        })));
}

void LauncherIndexSession::runPendingApplicationsRefresh() {
    if (isApplicationsRefreshPending_) {
        refreshApplications();
    }
}

void LauncherIndexSession::finishRefresh(LauncherRequestID id) {
    // The handler of `CalendarMerged` may have stopped the session or started another refresh,
    // whose state must not be cleared here.
    if (activeRefreshID_ != id) {
        return;
    }
    activeRefreshID_.reset();
    refreshTask_.cancel();
    isRefreshing_ = false;
    isLoadingInitialIndex_ = false;
    // The flags above must be down by now, or an applications reload would only mark itself
    // pending again. A remembered refresh goes first and covers a pending applications reload,
    // since it reads the applications itself.
    if (isRefreshPending_) {
        refresh();
    } else {
        runPendingApplicationsRefresh();
    }
}

void LauncherIndexSession::emit(LauncherIndexSessionEvent event) const {
    // The copy keeps the running callable alive when it calls `setOnEvent`.
    const auto handler = onEvent_; // the handler may replace itself
    handler(std::move(event));
}

} // namespace kestrovane
