/*
 * Checks the performance lines that telemetry writes to the "Performance" log category. An
 * interval is begun and ended around a step of a fake clock, while other durations are given as a
 * start mark or as plain milliseconds. All of them end in the same line format, which the fixture
 * captures, so the expected times are exact and do not depend on how fast the test runs.
 */
#include "KestrovaneShared/Diagnostics/KestrovaneTelemetry.hpp"

#include "KestrovaneShared/Diagnostics/Logger.hpp"
#include "Support/LogCapture.hpp"
#include "Support/ManualExecutor.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kestrovane;
using namespace std::chrono_literals;
using Interval = KestrovaneTelemetry::PerformanceInterval;

namespace {

using PerformanceLine = std::pair<LogLevel, std::string>;

class KestrovaneTelemetryTests : public ::testing::Test {
protected:
    // The level and message of each "Performance" line.
    std::vector<PerformanceLine> lines() const {
        std::vector<PerformanceLine> result;
        for (const auto& line : capture.lines("Performance")) {
            result.emplace_back(line.level, line.message);
        }
        return result;
    }

    kestrovane::test::LogCapture capture;
    FakeClock clock;
};

} // namespace

TEST_F(KestrovaneTelemetryTests, IntervalsLogTheirDurationAgainstTheirThreshold) {
    struct Case {
        Interval interval;
        std::chrono::nanoseconds elapsed;
        std::pair<LogLevel, std::string> line;
    };
    // The threshold is inclusive and is compared with the unrounded time. 249.99 ms prints as
    // 250.0 after rounding but is not marked slow, while exactly 250 ms is.
    const Case cases[] = {
        {Interval::servicesStart,
         250ms,
         {LogLevel::debug, "services.start finished in 250.000000ms (slow: the threshold is 250ms)"}},
        {Interval::servicesStart, 249'990us, {LogLevel::debug, "services.start finished in 250.000000ms"}},
        {Interval::appLaunch, 812'340us, {LogLevel::debug, "app.launch finished in 812.300000ms"}},
        {Interval::firstPresentation,
         150ms,
         {LogLevel::debug, "launcher.firstPresentation finished in 150.000000ms (slow: the threshold is 150ms)"}},
    };
    for (const auto& c : cases) {
        // Lines from the case before must go, since the comparison covers all that was captured.
        capture.clear();
        const auto token = KestrovaneTelemetry::beginInterval(c.interval, clock);
        clock.advance(c.elapsed);
        KestrovaneTelemetry::endInterval(token, clock);
        EXPECT_EQ(lines(), (std::vector<PerformanceLine>{c.line}));
    }
}

TEST_F(KestrovaneTelemetryTests, RecordedDurationsRoundToOneDecimalAndAppendTheirMetadata) {
    const auto start = clock.monotonicNanoseconds();
    clock.advance(50us);
    // 50 microseconds is 0.05 ms, which rounds up to 0.1. The second call reuses the same start
    // mark after another hour, giving 3600000.05 ms, printed as 3600000.1.
    KestrovaneTelemetry::recordDuration("commands.visible.refresh", start, "", std::nullopt, false, clock);
    clock.advance(1h);
    KestrovaneTelemetry::recordDuration("index.refresh.initial", start, "count=3", std::nullopt, true, clock);
    // 0.04 ms rounds down to zero and lies below the 10 ms threshold, so no slow note appears.
    KestrovaneTelemetry::logDuration("search", "", 10.0, 0.04, false);

    EXPECT_EQ(lines(), (std::vector<PerformanceLine>{
                           {LogLevel::debug, "commands.visible.refresh finished in 0.100000ms"},
                           {LogLevel::debug, "index.refresh.initial failed in 3600000.100000ms count=3"},
                           {LogLevel::debug, "search finished in 0.000000ms"}}));
}
