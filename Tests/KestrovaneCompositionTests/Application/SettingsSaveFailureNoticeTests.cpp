/*
 * A reason passed to the settings reporter becomes a warning in `shown`, but only after the manual
 * executor runs and the launcher panel is down. The reporter takes no subject, because the message
 * text always speaks of the settings.
 */
#include "KestrovaneComposition/Application/SettingsSaveFailureNotice.hpp"
#include "KestrovaneShared/Async/ManualExecutor.hpp"
#include "LauncherFeature/HUD/KestrovaneHUDPresentation.hpp"

#include <gtest/gtest.h>

#include <thread>

using namespace kestrovane;

namespace {

class SettingsSaveFailureNoticeTests : public ::testing::Test {
protected:
    FakeClock clock;
    ManualExecutor main{clock};
    bool launcherVisible = false;
    std::vector<KestrovaneHUDPresentation> shown;
    // Comes last so that the executor and the variables its callbacks use are built before it and
    // destroyed after it.
    SettingsSaveFailureNotice notice{
        main,
        {.show = [this](const KestrovaneHUDPresentation& presentation) { shown.push_back(presentation); },
         .launcherIsVisible = [this] { return launcherVisible; }}};
};

TEST_F(SettingsSaveFailureNoticeTests, AReportFromTheWriterThreadShowsAWarningOnTheMainThread) {
    // The thread owns its copy of the reporter and has finished before shown is read, so the empty
    // result means the message is waiting on the executor.
    std::thread writer([report = notice.reporter()] { report("No space left on device"); });
    writer.join();
    EXPECT_TRUE(shown.empty());
    main.runUntilIdle();
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_EQ(shown[0].title, "Kestrovane could not save its settings");
    // The reason is passed on word for word, with no capital or full stop added.
    EXPECT_EQ(shown[0].subtitle, "No space left on device");
    EXPECT_EQ(shown[0].detail, "Kestrovane could not save its settings: No space left on device");
    EXPECT_EQ(shown[0].kind, KestrovaneHUDPresentation::Kind::warning);
}

TEST_F(SettingsSaveFailureNoticeTests, AReportWaitsWhileTheLauncherPanelIsUp) {
    launcherVisible = true;
    notice.reporter()("Is a directory");
    main.runUntilIdle();
    // The report has to survive three re-checks behind the panel and then appear at the next one.
    main.advance(SettingsSaveFailureNotice::launcherRecheckInterval * 3);
    EXPECT_TRUE(shown.empty());
    launcherVisible = false;
    main.advance(SettingsSaveFailureNotice::launcherRecheckInterval);
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_EQ(shown[0].subtitle, "Is a directory");
}

TEST_F(SettingsSaveFailureNoticeTests, AReportArrivingAfterTheNoticeIsGoneDoesNothing) {
    std::optional<SettingsSaveFailureNotice> shortLived;
    shortLived.emplace(
        main, SettingsSaveFailureNotice::Display{
                  .show = [this](const KestrovaneHUDPresentation& presentation) { shown.push_back(presentation); },
                  .launcherIsVisible = [] { return false; }});
    const auto report = shortLived->reporter();
    // Ends the notice while the reporter is still held, so the call below has nothing left to
    // report to.
    shortLived.reset();
    report("Read-only file system");
    main.runUntilIdle();
    EXPECT_TRUE(shown.empty());
}

} // namespace
