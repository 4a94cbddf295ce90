/*
 * Checks the launcher's timing log lines and its HUD status feedback. The timing tests move a fake
 * clock by hand, so durations come out exact, and then read what the client logged through a log
 * capture. They cover durations recorded from a start time as well as calls timed around a
 * callable, including one that throws. The HUD test is independent of both and looks at plain
 * return values.
 */
#include "KestrovaneShared/Diagnostics/Logger.hpp"
#include "LauncherFeature/Search/LauncherHUDFeedback.hpp"
#include "LauncherFeature/Search/LauncherTelemetryClient.hpp"
#include "Support/LogCapture.hpp"
#include "Support/ManualExecutor.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace kestrovane;
using namespace std::chrono_literals;

namespace {

class LauncherTelemetryClientTests : public ::testing::Test {
protected:
    kestrovane::test::LogCapture capture;
    FakeClock clock;
    // Members are initialised in declaration order, so the clock must stay declared above the
    // client that is built from it.
    LauncherTelemetryClient telemetry = LauncherTelemetryClient::live(clock);
};

} // namespace

TEST_F(LauncherTelemetryClientTests, DurationAtItsThresholdIsMarkedSlowInADebugLine) {
    auto startedAt = telemetry.startTimer();
    clock.advance(350ms);
    // The elapsed time equals the 350 ms threshold and the line is still marked slow, so the limit
    // itself counts; the 349 ms run below stays unmarked.
    telemetry.recordDuration({"index.refresh.initial", startedAt, "commands=412", 350.0, false});
    startedAt = telemetry.startTimer();
    clock.advance(349ms);
    // Empty metadata must leave no trailing space after the duration.
    telemetry.recordDuration({"index.refresh.initial", startedAt, "", 350.0, false});
    startedAt = telemetry.startTimer();
    clock.advance(10s);
    telemetry.recordDuration({"unbounded", startedAt, "", std::nullopt, false});

    const auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_EQ(lines[0].level, LogLevel::debug);
    EXPECT_EQ(lines[0].category, "Performance");
    EXPECT_EQ(lines[0].message,
              "index.refresh.initial finished in 350.000000ms commands=412 (slow: the threshold is 350ms)");
    EXPECT_EQ(lines[1].level, LogLevel::debug);
    EXPECT_EQ(lines[1].message, "index.refresh.initial finished in 349.000000ms");
    EXPECT_EQ(lines[2].level, LogLevel::debug);
}

TEST_F(LauncherTelemetryClientTests, MeasureRecordsFailureAndRethrowsTheSameError) {
    // A successful call is logged too, which is why the failing one is found at index 1.
    EXPECT_EQ(telemetry.measure("ok", "", 5.0, [] { return 7; }), 7);
    EXPECT_THROW(telemetry.measure("broken", "step=2", 5.0,
                                   [&]() -> int {
                                       // The clock moves inside the callable, before the throw, so
                                       // the failure is logged with 6 ms against a 5 ms threshold.
                                       clock.advance(6ms);
                                       throw std::runtime_error("disk gone");
                                   }),
                 std::runtime_error);
    const auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines[1].message, "broken failed in 6.000000ms step=2 (slow: the threshold is 5ms)");
    EXPECT_EQ(lines[1].level, LogLevel::debug);
}

TEST(LauncherHUDFeedbackTests, StatusShowsAWarningOnlyForFailures) {
    using Phase = CommandExecutionFeedback::Phase;
    const auto running = LauncherHUDFeedback::status("Copied", Phase::running);
    EXPECT_EQ(running.title, "Kestrovane");
    EXPECT_EQ(running.subtitle, "Copied");
    EXPECT_EQ(running.trailingSystemImage, "checkmark");
    EXPECT_EQ(running.previewCommand, std::nullopt);
    EXPECT_EQ(LauncherHUDFeedback::status("x", Phase::success).trailingSystemImage, "checkmark");
    EXPECT_EQ(LauncherHUDFeedback::status("x", Phase::failure).trailingSystemImage, "exclamationmark.triangle.fill");
}
