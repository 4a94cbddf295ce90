/*
 * Save failures reported through SaveFailureNotice are followed from the reporter call to the
 * message handed to `show`. The reporter only queues; the message is built when the test runs the
 * manual executor, and it is held back while launcherVisible is true. Reports with the same reason
 * are joined, depending on how much time the test lets pass between them.
 */
#include "KestrovaneComposition/Application/SaveFailureNotice.hpp"
#include "LauncherFeature/HUD/KestrovaneHUDPresentation.hpp"
#include "Support/ManualExecutor.hpp"

#include <gtest/gtest.h>

#include <thread>

using namespace kestrovane;

namespace {

class SaveFailureNoticeTests : public ::testing::Test {
protected:
    // Keeps only the detail text of each message, in the order shown, so one comparison covers
    // wording, order and count.
    [[nodiscard]] std::vector<std::string> details() const {
        std::vector<std::string> texts;
        for (const auto& presentation : shown) {
            texts.push_back(presentation.detail);
        }
        return texts;
    }

    FakeClock clock;
    ManualExecutor main{clock};
    bool launcherVisible = false;
    std::vector<KestrovaneHUDPresentation> shown;
    // Must stay below the other members: it is built from main, its callbacks use shown and
    // launcherVisible, and reverse destruction ends it first.
    SaveFailureNotice notice{
        main,
        {.show = [this](const KestrovaneHUDPresentation& presentation) { shown.push_back(presentation); },
         .launcherIsVisible = [this] { return launcherVisible; }}};
};

TEST_F(SaveFailureNoticeTests, AReportFromAWriterThreadNamesWhatWasNotSavedAndWhy) {
    // Joining the writer before looking at shown avoids a data race and makes the emptiness check
    // meaningful: the report has been made, yet nothing is displayed off the executor.
    std::thread writer([report = notice.reporter("Clipboard history")] { report("the disk is full"); });
    writer.join();
    EXPECT_TRUE(shown.empty());
    main.runUntilIdle();
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_EQ(shown[0].title, "Clipboard history could not be saved");
    EXPECT_EQ(shown[0].subtitle, "The disk is full.");
    EXPECT_EQ(shown[0].detail, "Clipboard history could not be saved: the disk is full.");
    EXPECT_EQ(shown[0].kind, KestrovaneHUDPresentation::Kind::warning);
}

TEST_F(SaveFailureNoticeTests, AReportWaitsWhileTheLauncherPanelIsUp) {
    launcherVisible = true;
    notice.reporter("Settings")("a folder is in the way of the file");
    main.runUntilIdle();
    // Several re-checks find the panel still up and must keep the report instead of dropping it,
    // since it is expected one interval after the panel closes.
    main.advance(SaveFailureNotice::launcherRecheckInterval * 3);
    EXPECT_TRUE(shown.empty());
    launcherVisible = false;
    main.advance(SaveFailureNotice::launcherRecheckInterval);
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_EQ(shown[0].subtitle, "A folder is in the way of the file.");
}

TEST_F(SaveFailureNoticeTests, FilesStoppedForOneReasonAreToldInOneMessage) {
    struct Case {
        const char* name;
        bool launcherVisible;
        // How long after the first report the second one comes. Thirty seconds behind the panel
        // still gives one joint text, one second on screen gives a second, joint text, and a full
        // messageDuration gives two separate texts.
        std::chrono::milliseconds between;
        std::vector<std::string> details;
    };
    const std::vector<Case> cases = {
        {"the second arrives while the first waits behind the panel",
         true,
         std::chrono::seconds(30),
         {"Settings and clipboard history could not be saved: the disk is full."}},
        {"the second arrives while the first is on screen",
         false,
         std::chrono::seconds(1),
         {"Settings could not be saved: the disk is full.",
          "Settings and clipboard history could not be saved: the disk is full."}},
        {"the second arrives after the first is gone",
         false,
         SaveFailureNotice::messageDuration,
         {"Settings could not be saved: the disk is full.", "Clipboard history could not be saved: the disk is full."}},
    };
    for (const auto& item : cases) {
        // Each row needs a notice without remembered reports, while the executor and shown are
        // shared with the fixture.
        SaveFailureNotice fresh{
            main,
            {.show = [this](const KestrovaneHUDPresentation& presentation) { shown.push_back(presentation); },
             .launcherIsVisible = [this] { return launcherVisible; }}};
        shown.clear();
        launcherVisible = item.launcherVisible;
        fresh.reporter("Settings")("the disk is full");
        main.runUntilIdle();
        main.advance(item.between);
        fresh.reporter("Clipboard history")("the disk is full");
        // Reporting the same subject again must not lengthen the list of names or show another
        // message.
        fresh.reporter("Clipboard history")("the disk is full");
        main.runUntilIdle();
        launcherVisible = false;
        main.advance(SaveFailureNotice::launcherRecheckInterval);
        EXPECT_EQ(details(), item.details) << item.name;
        // Uses up the display time of the last message before the notice of this row goes away.
        main.advance(SaveFailureNotice::messageDuration);
    }
}

TEST_F(SaveFailureNoticeTests, AnotherReasonIsAMessageOfItsOwn) {
    notice.reporter("Settings")("the disk is full");
    notice.reporter("Clipboard history")("the disk is read-only");
    // No time is advanced here, so both messages are expected from this one run: a different
    // reason neither joins the first message nor waits for it.
    main.runUntilIdle();
    EXPECT_EQ(details(), (std::vector<std::string>{"Settings could not be saved: the disk is full.",
                                                   "Clipboard history could not be saved: the disk is read-only."}));
}

TEST_F(SaveFailureNoticeTests, AReportArrivingAfterTheNoticeIsGoneDoesNothing) {
    std::optional<SaveFailureNotice> shortLived;
    shortLived.emplace(
        main, SaveFailureNotice::Display{
                  .show = [this](const KestrovaneHUDPresentation& presentation) { shown.push_back(presentation); },
                  .launcherIsVisible = [] { return false; }});
    // The reporter outlives the notice it came from. Calling it after the reset must be harmless,
    // both at the call and when the executor runs.
    const auto report = shortLived->reporter("Settings");
    shortLived.reset();
    report("the disk is read-only");
    main.runUntilIdle();
    EXPECT_TRUE(shown.empty());
}

} // namespace
