/*
 * Checks how launcher feedback becomes a heads-up message and that the action record built by
 * live() reaches the desktop, the clipboard, the message display and the confetti callback.
 * Opening addresses and applications goes through the worker pool and answers on the main queue,
 * so the tests drain the pool first and the main queue second before they look at any result. The
 * remaining actions are checked straight after the call. A captured log shows which messages are
 * also written down.
 */
#include "Platform/Launcher/LauncherPlatformEffectsFactory.hpp"

#include "PlatformTests/Workspace/DesktopFakes.hpp"
#include "Support/LogCapture.hpp"
#include "Support/ManualExecutor.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace kestrovane::test;
using Phase = CommandExecutionFeedback::Phase;

TEST(LauncherPlatformEffectsFactoryTests, HeadsUpMessagesWarnOnFailureOnly) {
    struct Case {
        Phase phase;
        KestrovaneHUDPresentation::Kind kind;
        double duration;
    };
    for (const auto& c : {Case{Phase::failure, KestrovaneHUDPresentation::Kind::warning, 4.5},
                          Case{Phase::success, KestrovaneHUDPresentation::Kind::neutral, 2.6},
                          Case{Phase::running, KestrovaneHUDPresentation::Kind::neutral, 2.6}}) {
        const auto presentation =
            LauncherPlatformEffectsFactory::hudPresentation(LauncherHUDFeedback{.title = "Kestrovane",
                                                                                .subtitle = "Copied",
                                                                                .previewCommand = std::nullopt,
                                                                                .trailingSystemImage = "checkmark",
                                                                                .phase = c.phase});
        EXPECT_EQ(presentation.kind, c.kind);
        EXPECT_EQ(presentation.duration, c.duration);
        // The feedback's single subtitle fills both the detail and the subtitle of the message, so
        // a change to one mapping must keep the other.
        EXPECT_EQ(presentation.detail, "Copied");
        EXPECT_EQ(presentation.subtitle, "Copied");
        EXPECT_EQ(presentation.systemImage, "checkmark");
        // No phase asks for a sound, not even failure.
        EXPECT_FALSE(presentation.feedbackSoundName);
    }
}

TEST(LauncherPlatformEffectsFactoryTests, TheLiveRecordReachesTheDesktop) {
    FakeClock clock;
    ManualExecutor main(clock);
    ManualWorkerPool pool;
    RecordingWorkspace workspace;
    RecordingPasteboard pasteboard;
    workspace.installed["org.example.App"] = "/apps/org.example.App.desktop";
    std::vector<std::string> shown;
    int confetti = 0;
    // The two callbacks refer to `shown` and `confetti`, so both are declared before the record
    // and outlive it.
    const auto actions =
        LauncherPlatformEffectsFactory::live([&](const KestrovaneHUDPresentation& hud) { shown.push_back(hud.title); },
                                             [&] { ++confetti; }, {workspace, main, pool, {}}, pasteboard);

    std::vector<std::optional<std::string>> addressAnswers;
    // An empty answer means the address was opened; a text is the reason it was not.
    const auto answerAddress = [&](std::optional<std::string> failure) { addressAnswers.push_back(failure); };
    actions.workspace.open("https://example.com", answerAddress);
    std::vector<bool> opened;
    actions.workspace.openApplication("org.example.App", [&](bool ok) { opened.push_back(ok); });
    actions.workspace.openApplication("org.example.Missing", [&](bool ok) { opened.push_back(ok); });
    // Takes no callback, so its effect can be seen only in the recorded calls, as the second
    // launch of the same desktop file.
    actions.workspace.reopenApplication("org.example.App");
    pool.runAll();
    main.runUntilIdle();
    // The answers keep the order of the requests. The unknown application answers false and leaves
    // no launch among the calls below.
    EXPECT_EQ(opened, (std::vector<bool>{true, false}));
    EXPECT_EQ(addressAnswers, std::vector<std::optional<std::string>>{std::nullopt});
    EXPECT_EQ(workspace.calls,
              (std::vector<std::string>{"open https://example.com", "launch /apps/org.example.App.desktop",
                                        "launch /apps/org.example.App.desktop"}));
    // Answers at once, without a turn of the queues, and stays false even though the application
    // was launched just above. The path lookup on the next line is direct as well.
    EXPECT_FALSE(actions.workspace.activateRunningApplication("org.example.App"));
    EXPECT_EQ(actions.workspace.applicationPath("org.example.App"), "/apps/org.example.App.desktop");

    // An address that cannot open says why.
    workspace.opens = false;
    actions.workspace.open("https://example.org", answerAddress);
    pool.runAll();
    main.runUntilIdle();
    // The first answer is still in the list, so only the last one belongs to this address.
    EXPECT_EQ(addressAnswers.back(), "Could not open https://example.org. The program \"xdg-open\" was not found.");

    actions.pasteboard.writeString("text");
    EXPECT_EQ(actions.pasteboard.readString(), "text");
    actions.feedback.showHUD(LauncherHUDFeedback::status("Done", Phase::success));
    actions.celebration.showConfetti();
    // The status text "Done" is not the title of the message, which is why it does not appear
    // here.
    EXPECT_EQ(shown, std::vector<std::string>{"Kestrovane"});
    EXPECT_EQ(confetti, 1);
}

TEST(LauncherPlatformEffectsFactoryTests, AFailureToldInAHeadsUpMessageIsWrittenToTheLogToo) {
    FakeClock clock;
    ManualExecutor main(clock);
    ManualWorkerPool pool;
    RecordingWorkspace workspace;
    RecordingPasteboard pasteboard;
    const auto actions = LauncherPlatformEffectsFactory::live([](const KestrovaneHUDPresentation&) {}, [] {},
                                                              {workspace, main, pool, {}}, pasteboard);
    // Has to exist before the messages are shown in order to catch the lines they write.
    LogCapture log;

    actions.feedback.showHUD(LauncherHUDFeedback::failure(
        "Ghost Term", "Could not start Ghost Term. The program \"ghost\" was not found.", std::nullopt));
    // Success messages may quote what the user copied, so this text must stay out of the log.
    // Comparing the complete list of lines below proves it, since a second line would break the
    // equality.
    actions.feedback.showHUD(LauncherHUDFeedback::status("Copied secret text", Phase::success));

    // The line joins title and reason with a colon and is logged as info, although the user sees a
    // warning.
    const std::vector<LoggedLine> expected{
        {LogLevel::info, "launcher",
         "Told the user: Ghost Term: Could not start Ghost Term. The program \"ghost\" was not found."}};
    EXPECT_EQ(log.lines("launcher"), expected);
}
