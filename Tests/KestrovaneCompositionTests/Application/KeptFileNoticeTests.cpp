/*
 * Reports about files that could not be saved or read go in through reporter callables, and the
 * resulting messages are collected in `shown`. A reporter may be called on another thread; its
 * message appears only once the test runs the manual executor. The tests move time with
 * main.advance, so they can cross the launcher re-check interval and the message durations
 * exactly. Whether the launcher panel is up is a plain bool that the notice asks for through a
 * callback.
 */
#include "KestrovaneComposition/Application/KeptFileNotice.hpp"
#include "LauncherFeature/HUD/KestrovaneHUDPresentation.hpp"
#include "Support/LogCapture.hpp"
#include "Support/ManualExecutor.hpp"
#include "Support/ScopedEnvironment.hpp"

#include <gtest/gtest.h>

#include <thread>

using namespace kestrovane;
using namespace kestrovane::test;
namespace fs = std::filesystem;

namespace {

class KeptFileNoticeTests : public ::testing::Test {
protected:
    // Reduces the messages to their detail texts, oldest first, so that a whole sequence can be
    // compared at once, including its order and the absence of extra messages.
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
    // Declared last because it is built from main and its callbacks read launcherVisible and write
    // shown. Members are destroyed in reverse order, so the notice goes before everything it uses.
    KeptFileNotice notice{
        main,
        {.show = [this](const KestrovaneHUDPresentation& presentation) { shown.push_back(presentation); },
         .launcherIsVisible = [this] { return launcherVisible; }}};
};

TEST_F(KeptFileNoticeTests, AReportFromAWriterThreadNamesWhatWasNotSavedAndWhy) {
    // The thread is joined before shown is read, so the vector is not touched from two threads. It
    // is still empty then, which proves that the reporter only queued its work for the executor.
    std::thread writer([report = notice.reporter("Clipboard history")] { report("the disk is full"); });
    writer.join();
    EXPECT_TRUE(shown.empty());
    main.runUntilIdle();
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_EQ(shown[0].title, "Clipboard history could not be saved");
    // The subtitle turns the reason into a sentence, with a capital and a full stop, while the
    // detail keeps it in lower case after the colon.
    EXPECT_EQ(shown[0].subtitle, "The disk is full.");
    EXPECT_EQ(shown[0].detail, "Clipboard history could not be saved: the disk is full.");
    EXPECT_EQ(shown[0].kind, KestrovaneHUDPresentation::Kind::warning);
}

TEST_F(KeptFileNoticeTests, AReportWaitsWhileTheLauncherPanelIsUp) {
    launcherVisible = true;
    notice.reporter("Settings")("a folder is in the way of the file");
    main.runUntilIdle();
    // Three re-checks pass with the panel up and none may show the message. After the panel
    // closes, one more interval has to be enough.
    main.advance(KeptFileNotice::launcherRecheckInterval * 3);
    EXPECT_TRUE(shown.empty());
    launcherVisible = false;
    main.advance(KeptFileNotice::launcherRecheckInterval);
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_EQ(shown[0].subtitle, "A folder is in the way of the file.");
}

TEST_F(KeptFileNoticeTests, FilesStoppedForOneReasonAreToldInOneMessage) {
    struct Case {
        const char* name;
        bool launcherVisible;
        // Time between the report for the settings and the one for the clipboard history. It
        // decides whether the second joins a waiting message (one text), replaces one on screen
        // with a joint text (two texts), or starts afresh without the first name.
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
         KeptFileNotice::messageDuration,
         {"Settings could not be saved: the disk is full.", "Clipboard history could not be saved: the disk is full."}},
    };
    for (const auto& item : cases) {
        // A new notice for each row keeps reasons and names from an earlier row out of this one.
        // It still writes to the fixture's shown, which is therefore cleared first.
        KeptFileNotice fresh{
            main,
            {.show = [this](const KestrovaneHUDPresentation& presentation) { shown.push_back(presentation); },
             .launcherIsVisible = [this] { return launcherVisible; }}};
        shown.clear();
        launcherVisible = item.launcherVisible;
        fresh.reporter("Settings")("the disk is full");
        main.runUntilIdle();
        main.advance(item.between);
        fresh.reporter("Clipboard history")("the disk is full");
        // The repeat is deliberate: the expected texts name the clipboard history once, so a
        // duplicate may add neither a name nor a message.
        fresh.reporter("Clipboard history")("the disk is full");
        main.runUntilIdle();
        launcherVisible = false;
        main.advance(KeptFileNotice::launcherRecheckInterval);
        EXPECT_EQ(details(), item.details) << item.name;
        // Lets the last message run out its time before this row's notice is destroyed and the
        // next row starts.
        main.advance(KeptFileNotice::messageDuration);
    }
}

TEST_F(KeptFileNoticeTests, AnotherReasonIsAMessageOfItsOwnToldOnceTheFirstHadItsTime) {
    notice.reporter("Settings")("the disk is full");
    notice.reporter("Clipboard history")("the disk is read-only");
    main.runUntilIdle();
    EXPECT_EQ(details(), std::vector<std::string>{"Settings could not be saved: the disk is full."});
    // A different reason is not merged, and it does not cut the first message short: it appears
    // only after a full messageDuration.
    main.advance(KeptFileNotice::messageDuration);
    EXPECT_EQ(details(), (std::vector<std::string>{"Settings could not be saved: the disk is full.",
                                                   "Clipboard history could not be saved: the disk is read-only."}));
}

TEST_F(KeptFileNoticeTests, ADamagedFileIsToldWithWhereItWasKept) {
    // With this home directory the first path is shortened to start with ~, while the one under
    // /srv lies outside it and is shown in full.
    const ScopedEnvironment home("HOME", "/home/al");
    const LogCapture log;
    struct Case {
        std::string subject;
        fs::path keptAs;
        std::string subtitle;
    };
    const std::vector<Case> cases = {
        {"Clipboard history", "/home/al/.local/share/Kestrovane/clipboard-history.json.unreadable-20260304T050000Z",
         "The damaged file was kept as ~/.local/share/Kestrovane/clipboard-history.json.unreadable-20260304T050000Z."},
        {"Settings", "/srv/config/kestrovane/defaults.json.unreadable-20260304T050000Z",
         "The damaged file was kept as /srv/config/kestrovane/defaults.json.unreadable-20260304T050000Z."},
    };
    for (const auto& item : cases) {
        shown.clear();
        // Capturing item by reference is sound because the thread is joined within the same pass
        // of the loop.
        std::thread reader([report = notice.setAsideReporter(item.subject), &item] {
            // The original path and the reason "cut short" appear in none of the expected texts;
            // the user is told only where the damaged file went.
            report({.original = item.keptAs.parent_path() / "file.json", .keptAs = item.keptAs, .why = "cut short"});
        });
        reader.join();
        main.runUntilIdle();
        ASSERT_EQ(shown.size(), 1U) << item.subject;
        EXPECT_EQ(shown[0].title, item.subject + " could not be read");
        EXPECT_EQ(shown[0].subtitle, item.subtitle);
        // Builds the detail from the subtitle by replacing its capital T: "The damaged file
        // was..." becomes "; the damaged file was...".
        EXPECT_EQ(shown[0].detail, item.subject + " could not be read; t" + item.subtitle.substr(1));
        EXPECT_EQ(shown[0].kind, KestrovaneHUDPresentation::Kind::warning);
        EXPECT_EQ(shown[0].duration, 8.0);
        EXPECT_EQ(log.lines("Application").back(),
                  (LoggedLine{LogLevel::info, "Application", "Told the user: " + shown[0].detail}));
        // Without this wait, the next row's message would have to queue behind this one.
        main.advance(KeptFileNotice::setAsideMessageDuration);
    }
}

// Damaged files are found as the launcher starts, often more than one, and maybe
// while the panel is already up: each is told, in turn, for its whole time.
TEST_F(KeptFileNoticeTests, FilesFoundDamagedTogetherAreEachToldInTurn) {
    launcherVisible = true;
    const auto kept = [](const char* name) {
        return SetAsideFile{.original = name, .keptAs = std::string(name) + ".unreadable-1", .why = "cut short"};
    };
    notice.setAsideReporter("Settings")(kept("/d/defaults.json"));
    notice.setAsideReporter("Clipboard history")(kept("/d/clipboard-history.json"));
    // A save failure placed between damage reports shows that both kinds share one queue in order
    // of arrival. The damage report that follows has the same subject and still gets a message of
    // its own.
    notice.reporter("Extension settings")("the disk is full");
    notice.setAsideReporter("Extension settings")(kept("/d/raycast-preferences.json"));
    main.runUntilIdle();
    main.advance(KeptFileNotice::launcherRecheckInterval * 4);
    EXPECT_TRUE(shown.empty()) << "not behind the launcher panel";

    launcherVisible = false;
    main.advance(KeptFileNotice::launcherRecheckInterval);
    // The first message appeared at the re-check above. Two damage messages and one save failure
    // then have to run their full time before the fourth appears, hence two long durations and one
    // short.
    main.advance(KeptFileNotice::setAsideMessageDuration * 2 + KeptFileNotice::messageDuration);
    EXPECT_EQ(details(), (std::vector<std::string>{
                             "Settings could not be read; the damaged file was kept as /d/defaults.json.unreadable-1.",
                             "Clipboard history could not be read; the damaged file was kept as "
                             "/d/clipboard-history.json.unreadable-1.",
                             "Extension settings could not be saved: the disk is full.",
                             "Extension settings could not be read; the damaged file was kept as "
                             "/d/raycast-preferences.json.unreadable-1.",
                         }));
    main.advance(KeptFileNotice::setAsideMessageDuration * 4);
    EXPECT_EQ(shown.size(), 4U) << "each once";
}

TEST_F(KeptFileNoticeTests, AReportArrivingAfterTheNoticeIsGoneDoesNothing) {
    std::optional<KeptFileNotice> shortLived;
    shortLived.emplace(
        main, KeptFileNotice::Display{
                  .show = [this](const KestrovaneHUDPresentation& presentation) { shown.push_back(presentation); },
                  .launcherIsVisible = [] { return false; }});
    // Taken while the notice exists and called after it is destroyed, as a slow writer thread
    // might do. The late call must neither reach the destroyed object nor leave work that shows a
    // message.
    const auto report = shortLived->reporter("Settings");
    shortLived.reset();
    report("the disk is read-only");
    main.runUntilIdle();
    EXPECT_TRUE(shown.empty());
}

} // namespace
