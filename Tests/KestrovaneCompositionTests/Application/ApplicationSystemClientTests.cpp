/*
 * Tests the live clients for scheduling and the command line, and the display feedback for muting
 * a call. The scheduling and display tests run on a manual executor with a fake clock, so delays
 * pass only when a test moves time. The display service is real, but its panel only records the
 * text it is given.
 */
#include "KestrovaneComposition/Application/CallMuteHUDFeedback.hpp"
#include "KestrovaneComposition/Application/LiveApplicationClients.hpp"

#include "CallsFeature/CallMuteReport.hpp"
#include "LauncherFeature/HUD/AccessibilityAnnouncer.hpp"
#include "LauncherFeature/HUD/KestrovaneHUDAnchorSource.hpp"
#include "LauncherFeature/HUD/KestrovaneHUDPanel.hpp"
#include "LauncherFeature/HUD/KestrovaneHUDPresentation.hpp"
#include "LauncherFeature/HUD/KestrovaneHUDService.hpp"
#include "Support/ManualExecutor.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kestrovane;
using namespace std::chrono_literals;

namespace {

struct TitleRecordingPanel final : KestrovaneHUDPanel {
    // The list belongs to the test and has to outlive the display service, which owns the panels
    // it makes.
    explicit TitleRecordingPanel(std::vector<std::string>& titles) : titles_(titles) {}
    void setFrame(const ScreenRect&) override {}
    void setContent(const KestrovaneHUDPresentation& presentation, double) override {
        titles_.push_back(presentation.title + " / " + presentation.subtitle);
    }
    bool isVisible() const override { return false; }
    void orderFront() override {}
    void orderOut() override {}
    void animateVisibility(bool, bool, bool) override {}
    void finishVisibilityAnimation() override {}

private:
    std::vector<std::string>& titles_;
};

struct SilentAnnouncer final : AccessibilityAnnouncer {
    void announce(const std::string&, AnnouncementPriority) override {}
};

} // namespace

TEST(ApplicationSystemClientTests, ScheduledWorkWaitsForItsDelayAndZeroStillDefers) {
    FakeClock clock;
    ManualExecutor main(clock);
    const auto system = LiveApplicationClients::system({}, main);
    std::vector<std::string> ran;

    // A zero delay must not run the action inside schedule, as callers rely on the action coming
    // on a later turn.
    system.schedule(0, [&] { ran.push_back("now"); });
    system.schedule(0.5, [&] { ran.push_back("later"); });
    system.captureClipboardSource();
    EXPECT_TRUE(ran.empty());

    main.runUntilIdle();
    EXPECT_EQ(ran, std::vector<std::string>{"now"});
    // The half-second action is still waiting after 499 ms and runs with the next one, at exactly
    // 500 ms.
    main.advance(499ms);
    EXPECT_EQ(ran.size(), 1u);
    main.advance(1ms);
    EXPECT_EQ(ran, (std::vector<std::string>{"now", "later"}));
}

// A link as argument is not a mode, so the launch goes on as usual. A requested import counts as
// taken over whatever comes of it, since only the returned flag is checked.
TEST(ApplicationCommandLineClientTests, AnyRequestedModeCountsAsTakenOver) {
    const auto commandLine = LiveApplicationClients::commandLine();

    EXPECT_FALSE(commandLine.runIfNeeded({"kestrovane"}));
    EXPECT_FALSE(commandLine.runIfNeeded({"kestrovane", "kestrovane://settings"}));
    EXPECT_TRUE(commandLine.runIfNeeded({"kestrovane", "--import-extension", "owner/repo"}));
}

TEST(CallMuteHUDFeedbackTests, ProgressAndReportShowOnTheDisplayUnlessTheLauncherIsVisible) {
    FakeClock clock;
    ManualExecutor main(clock);
    // The second rectangle leaves out the top 32 points of the first, so its height is 1080 - 32 =
    // 1048.
    const KestrovaneHUDScreen screen{ScreenRect{0, 0, 1920, 1080}, ScreenRect{0, 32, 1920, 1048}};
    std::vector<std::string> titles;
    auto hud = std::make_shared<KestrovaneHUDService>(
        main,
        std::make_shared<KestrovaneHUDAnchorSource>(
            KestrovaneHUDScreens{[screen](ScreenPoint) { return screen; }, [screen] { return screen; }}),
        KestrovaneHUDEnvironment{
            .makePanel = [&titles] { return std::make_unique<TitleRecordingPanel>(titles); },
            .measureText = [](const std::string&, const std::string&) { return std::pair(100.0, 90.0); },
            .reduceMotion = [] { return false; },
            .playFeedbackSound = [](const std::string&) {},
            .announcer = std::make_shared<SilentAnnouncer>(),
            .observeScreenChanges = [](std::function<void()>) { return SignalConnection(); },
        });
    const auto feedback = CallMuteHUDFeedback::live(*hud);

    // While the launcher is visible, the progress must not reach the panel, so the list stays
    // empty.
    hud->launcherDidBecomeVisible();
    feedback.operationBegan();
    EXPECT_TRUE(titles.empty());

    // Goes through both stages of hiding and then lets any posted work run, so that the next
    // feedback meets a launcher that is fully hidden.
    hud->launcherWillHide();
    hud->launcherDidHide();
    main.runUntilIdle();
    feedback.operationBegan();
    CallMuteReport report;
    report.isMuted = true;
    report.devices.push_back(
        {"slack", "Slack", CallMuteMethod::applicationMute, CallMuteDeviceState{CallMuteDeviceState::Muted{}}});
    feedback.reportReceived(report);

    // An assertion that stops the test, because the lines below index into the list. The count of
    // two also shows that the suppressed progress was not shown late.
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_EQ(titles[0], "Slack and Google Meet / Applying change…");
    // The expected text is taken from the presentation itself, so this checks that the report
    // arrives unchanged and leaves its wording free to change.
    EXPECT_EQ(titles[1], KestrovaneHUDPresentation::callMute(report).title + " / " +
                             KestrovaneHUDPresentation::callMute(report).subtitle);
}
