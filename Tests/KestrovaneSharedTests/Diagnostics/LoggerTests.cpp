/*
 * Checks the logger and the timing helpers built on it. A logger carries a category and drops
 * messages below a minimum level that all loggers share. Durations reach it in three ways: as a
 * number of milliseconds, as a start mark compared with a clock, or through an interval object
 * that logs when it is finished or goes out of scope. Timings are debug lines, so they vanish when
 * the minimum level is raised.
 */
#include "KestrovaneShared/Diagnostics/LogInterval.hpp"
#include "KestrovaneShared/Diagnostics/Logger.hpp"
#include "Support/LogCapture.hpp"
#include "Support/ManualExecutor.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kestrovane;
using namespace std::chrono_literals;

namespace {

using Line = kestrovane::test::LoggedLine;

// Captures log lines at every level for one test.
class LoggerTests : public ::testing::Test {
protected:
    kestrovane::test::LogCapture capture;
    FakeClock clock;
    Logger performance{"Performance"};
};

} // namespace

TEST_F(LoggerTests, WritesLevelCategoryAndEscapedMessageAboveTheMinimumLevel) {
    const Logger logger("store");
    logger.debug("one");
    // The line break and the control byte come out as visible escapes, which keeps one message on
    // one line of the log.
    logger.error("bad\nline\x01");
    // The level is set on the class, not on one logger, and takes effect at once for loggers that
    // already exist.
    Logger::setMinimumLevel(LogLevel::info);
    logger.debug("hidden");
    logger.info("shown");
    logger.warning("held");
    Logger::setMinimumLevel(LogLevel::error);
    logger.warning("quiet");
    EXPECT_EQ(capture.lines(), (std::vector<Line>{{LogLevel::debug, "store", "one"},
                                                  {LogLevel::error, "store", "bad\\nline\\x01"},
                                                  {LogLevel::info, "store", "shown"},
                                                  {LogLevel::warning, "store", "held"}}));
    EXPECT_EQ(logLevelName(LogLevel::warning), "warning");
}

TEST_F(LoggerTests, DurationLinesRoundToOneDecimalAndAreMarkedSlowAtTheThreshold) {
    struct Case {
        double milliseconds;
        std::optional<double> threshold;
        std::string metadata;
        bool failed;
        Line expected;
    };
    // Rounding affects the printed number only, and the threshold is tested on the raw value, so
    // 249.99 prints as 250.0 without the slow note. Metadata goes at the end, and a failure
    // changes "finished" to "failed".
    const std::vector<Case> cases = {
        {812.34, std::nullopt, "", false, {LogLevel::debug, "Performance", "app.launch finished in 812.300000ms"}},
        {250.0,
         250.0,
         "",
         false,
         {LogLevel::debug, "Performance", "app.launch finished in 250.000000ms (slow: the threshold is 250ms)"}},
        {249.99, 250.0, "", false, {LogLevel::debug, "Performance", "app.launch finished in 250.000000ms"}},
        {100000, std::nullopt, "", false, {LogLevel::debug, "Performance", "app.launch finished in 100000.000000ms"}},
        {0.05, std::nullopt, "n=2", false, {LogLevel::debug, "Performance", "app.launch finished in 0.100000ms n=2"}},
        {0.04, std::nullopt, "", true, {LogLevel::debug, "Performance", "app.launch failed in 0.000000ms"}},
    };
    for (const auto& item : cases) {
        capture.clear();
        logDuration(performance, "app.launch", item.metadata, item.threshold, item.milliseconds, item.failed);
        EXPECT_EQ(capture.lines(), std::vector<Line>{item.expected}) << item.milliseconds;
    }
    // However slow, a timing stays out of a log that shows no debug lines.
    capture.clear();
    Logger::setMinimumLevel(LogLevel::info);
    logDuration(performance, "index.calendar", "", 180.0, 224.2, false);
    EXPECT_TRUE(capture.lines().empty());
}

TEST_F(LoggerTests, IntervalLogsItsClockDurationOnce) {
    {
        LogInterval interval(performance, "services.start", clock, 250.0);
        clock.advance(300ms);
        EXPECT_DOUBLE_EQ(interval.finish(), 300.0);
        clock.advance(1s);
        // The first finish fixes the result. A second call returns the same 300 ms, ignores the
        // extra second and the failed flag, and logs nothing.
        EXPECT_DOUBLE_EQ(interval.finish(true), 300.0);
    }
    {
        // Never finished by hand, so the end of the scope logs it. The inner braces matter: the
        // line has to be written before the captured lines are compared below.
        LogInterval unfinished(performance, "index.calendar", clock, std::nullopt, "events=3");
        clock.advance(12ms);
    }
    EXPECT_EQ(capture.lines(), (std::vector<Line>{
                                   {LogLevel::debug, "Performance",
                                    "services.start finished in 300.000000ms (slow: the threshold is 250ms)"},
                                   {LogLevel::debug, "Performance", "index.calendar finished in 12.000000ms events=3"},
                               }));
}

TEST_F(LoggerTests, DurationSinceAMarkReadsTheClockAndNeverGoesNegative) {
    const auto startedAt = clock.monotonicNanoseconds();
    clock.advance(1500us);
    logDurationSince(performanceLogger(), "search", startedAt, clock, "", std::nullopt, false);
    // The mark lies 1 ms ahead of the clock, so the difference of -1 ms is raised to 0. With a
    // threshold of 0 that still counts as slow, because reaching the threshold is enough.
    logDurationSince(performanceLogger(), "ahead", clock.monotonicNanoseconds() + 1'000'000, clock, "", 0.0, false);
    EXPECT_EQ(capture.lines(),
              (std::vector<Line>{
                  {LogLevel::debug, "Performance", "search finished in 1.500000ms"},
                  {LogLevel::debug, "Performance", "ahead finished in 0.000000ms (slow: the threshold is 0ms)"},
              }));
}
