/*
 * Times named stretches of work and passes their durations to the performance logger.
 * beginInterval hands out a token with the start time and an ID, and endInterval turns that token
 * into an end mark and a duration line. Running intervals are not stored here: the token carries
 * all that is needed, so intervals may overlap or end on another thread.
 */
#include "KestrovaneShared/Diagnostics/KestrovaneTelemetry.hpp"

#include "KestrovaneShared/Diagnostics/LogInterval.hpp"
#include "KestrovaneShared/Diagnostics/Logger.hpp"
#include "KestrovaneShared/Time/Clock.hpp"

#include <fmt/format.h>

#include <atomic>

namespace kestrovane {
namespace {

// Interval begin and end marks, at debug level, for anyone profiling a run.
const Logger& pointsOfInterestLogger() {
    // Built on first use and shared by later calls; C++ makes this initialization thread-safe.
    static const Logger logger("PointsOfInterest");
    return logger;
}

// The atomic increment gives threads that begin intervals at the same moment different IDs,
// counting from 1.
std::uint64_t nextSignpostID() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1);
}

} // namespace

std::string_view KestrovaneTelemetry::name(PerformanceInterval interval) {
    // Without a default case, compilers can warn when a new interval has no name here.
    switch (interval) {
    case PerformanceInterval::appLaunch:
        return "app.launch";
    case PerformanceInterval::servicesStart:
        return "services.start";
    case PerformanceInterval::firstPresentation:
        return "launcher.firstPresentation";
    }
    return {};
}

double KestrovaneTelemetry::warningThresholdMS(PerformanceInterval interval) {
    switch (interval) {
    case PerformanceInterval::appLaunch:
        return 1000;
    case PerformanceInterval::servicesStart:
        return 250;
    case PerformanceInterval::firstPresentation:
        return 150;
    }
    return 0;
}

KestrovaneTelemetry::IntervalToken KestrovaneTelemetry::beginInterval(PerformanceInterval interval,
                                                                      const Clock& clock) {
    const auto signpostID = nextSignpostID();
    // Checked first so that no text is formatted when debug lines are off.
    if (Logger::isEnabled(LogLevel::debug)) {
        pointsOfInterestLogger().debug(fmt::format("{} begin {}", name(interval), signpostID));
    }
    // The clock is read last, which keeps the cost of the begin line out of the measured time.
    return {interval, signpostID, clock.monotonicNanoseconds()};
}

void KestrovaneTelemetry::endInterval(const IntervalToken& token, const Clock& clock) {
    if (Logger::isEnabled(LogLevel::debug)) {
        pointsOfInterestLogger().debug(fmt::format("{} end {}", name(token.interval), token.signpostID));
    }
    recordDuration(name(token.interval), token.startedAt, {}, warningThresholdMS(token.interval), false, clock);
}

void KestrovaneTelemetry::recordDuration(std::string_view name, std::uint64_t startedAt, std::string_view metadata,
                                         std::optional<double> warningThresholdMS, bool didFail, const Clock& clock) {
    logDurationSince(performanceLogger(), name, startedAt, clock, metadata, warningThresholdMS, didFail);
}

void KestrovaneTelemetry::logDuration(std::string_view name, std::string_view metadata,
                                      std::optional<double> warningThresholdMS, double milliseconds, bool didFail) {
    // The qualification is needed: a plain logDuration would find this member and hide the free
    // function.
    kestrovane::logDuration(performanceLogger(), name, metadata, warningThresholdMS, milliseconds, didFail);
}

} // namespace kestrovane
