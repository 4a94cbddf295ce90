/*
 * Measures elapsed time and writes each timing as one debug line. A LogInterval starts at
 * construction and logs at its first finish, or in its destructor if finish was not called before;
 * logDurationSince works from a start reading the caller kept. Both end in logDuration, which
 * formats the line or drops it when debug logging is off.
 */
#include "KestrovaneShared/Diagnostics/LogInterval.hpp"

#include <fmt/format.h>

#include <cmath>

namespace kestrovane {

void logDuration(const Logger& logger, std::string_view name, std::string_view metadata,
                 std::optional<double> warningThresholdMS, double milliseconds, bool didFail) {
    // Timings are for whoever profiles a run: a slow one is no error of the
    // application's, so even those stay out of the log unless debug lines are asked for.
    if (!Logger::isEnabled(LogLevel::debug)) {
        return;
    }
    const double shown = std::round(milliseconds * 10) / 10;
    // Compares the unrounded time, so 249.96 is shown as 250.000000 yet is not slow against a
    // threshold of 250.
    const bool isSlow = warningThresholdMS && milliseconds >= *warningThresholdMS;
    logger.debug(fmt::format("{} {} in {:f}ms{}{}{}", name, didFail ? "failed" : "finished", shown,
                             metadata.empty() ? "" : " ", metadata,
                             isSlow ? fmt::format(" (slow: the threshold is {}ms)", *warningThresholdMS) : ""));
}

const Logger& performanceLogger() {
    static const Logger logger("Performance");
    return logger;
}

void logDurationSince(const Logger& logger, std::string_view name, std::uint64_t startedAt, const Clock& clock,
                      std::string_view metadata, std::optional<double> warningThresholdMS, bool didFail) {
    const auto now = clock.monotonicNanoseconds();
    // The values are unsigned: a start later than now would wrap to a huge duration, so it counts
    // as zero.
    const auto elapsed = now > startedAt ? now - startedAt : 0;
    logDuration(logger, name, metadata, warningThresholdMS, static_cast<double>(elapsed) / 1'000'000.0, didFail);
}

LogInterval::LogInterval(const Logger& logger, std::string name, const Clock& clock,
                         std::optional<double> warningThresholdMS, std::string metadata)
    : logger_(logger), name_(std::move(name)), clock_(clock), warningThresholdMS_(warningThresholdMS),
      metadata_(std::move(metadata)), start_(clock.monotonicNow()) {}

LogInterval::~LogInterval() {
    finish();
}

double LogInterval::finish(bool didFail) {
    // Only the first call measures and logs. Later ones, the destructor's included, return the
    // same time and ignore `didFail`.
    if (!elapsedMS_) {
        elapsedMS_ = std::chrono::duration<double, std::milli>(clock_.monotonicNow() - start_).count();
        logDuration(logger_, name_, metadata_, warningThresholdMS_, *elapsedMS_, didFail);
    }
    return *elapsedMS_;
}

} // namespace kestrovane
