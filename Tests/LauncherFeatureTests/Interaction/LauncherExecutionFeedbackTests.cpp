/*
 * Checks how a run is reported to the user: the wording, which actions show progress or
 * completion, the heads-up after a copy, and how long finished feedback stays visible. The policy
 * functions are checked with plain values. The session tests use a fake clock and a manual
 * executor, so delays pass only when a test advances time and can be checked to the millisecond.
 * Finishing a run takes the id it began with, which is how late results are told from current
 * ones.
 */
#include "LauncherFeature/Interaction/LauncherExecutionFeedbackPolicy.hpp"
#include "LauncherFeature/Interaction/LauncherExecutionFeedbackSession.hpp"
#include "LauncherFeature/Interaction/LauncherStatusSession.hpp"

#include "CommandFixtures.hpp"
#include "Support/ManualExecutor.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace kestrovane::test;
using namespace std::chrono_literals;
namespace Policy = LauncherExecutionFeedbackPolicy;
using Phase = CommandExecutionFeedback::Phase;

namespace {

// Everything but the action and context is fixed, so "Web Server" in an expected title comes from
// the display name.
ExtensionRuntimeRequest feedbackRequest(std::string action, std::map<std::string, std::string> context = {}) {
    return ExtensionRuntimeRequest{.runtimeID = "docker",
                                   .itemKind = "container",
                                   .itemID = "1",
                                   .displayName = "Web Server",
                                   .action = std::move(action),
                                   .context = std::move(context)};
}

} // namespace

TEST(LauncherExecutionFeedbackPolicyTests, RunningTitlesFollowTheRuntimeActionThenTheTitlesFirstWord) {
    struct Case {
        CommandAction action;
        std::string title;
        std::optional<LauncherCommand> command;
        std::string expected;
    };
    // A runtime action with its own wording decides the title, so "restart" ignores "Anything".
    // For "custom" the title's first word decides, whatever its case or leading spaces: "UPDATE
    // image" gives Updating and "  add   tag" gives Creating. An unknown word stays as written:
    // bare "Inspect" gets the display name appended, while "Inspect web server logs" is kept
    // whole. Copying from the calculator names the command instead of the title.
    const std::vector<Case> cases = {
        {feedbackRequest("restart"), "Anything", std::nullopt, "Restarting Web Server"},
        {feedbackRequest("create-container"), "x", std::nullopt, "Creating container from Web Server"},
        {feedbackRequest("copy-id"), "x", std::nullopt, "Copying Web Server"},
        {feedbackRequest("custom"), "UPDATE image", std::nullopt, "Updating Web Server"},
        {feedbackRequest("custom"), "  add   tag", std::nullopt, "Creating Web Server"},
        {feedbackRequest("custom"), "Inspect web server logs", std::nullopt, "Inspect web server logs"},
        {feedbackRequest("custom"), "Inspect", std::nullopt, "Inspect Web Server"},
        {CommandAction::CopyToClipboard{"4"}, "Copy Answer", makeCommandOfCategory("calc", CommandCategory::calculator),
         "Copying calc"},
        {CommandAction::CopyToClipboard{"4"}, "COPY it", std::nullopt, "Copying COPY it"},
        {ProcessLaunch{"/bin/ls", {}, std::nullopt}, "List", std::nullopt, "Running List"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Policy::runningTitle(c.action, c.title, c.command), c.expected) << c.title;
    }
}

TEST(LauncherExecutionFeedbackPolicyTests, DecidesWhichRunsShowRunningFeedbackAndCompletion) {
    EXPECT_TRUE(Policy::showsRunningFeedback(CommandAction(ProcessLaunch{"/bin/ls", {}, std::nullopt})));
    EXPECT_TRUE(Policy::showsRunningFeedback(CommandAction(CommandAction::MoveToTrash{"/a"})));
    EXPECT_FALSE(Policy::showsRunningFeedback(CommandAction(CommandAction::LaunchApplication{"/a"})));
    EXPECT_FALSE(Policy::showsRunningFeedback(CommandAction(URLLaunch{"https://a", std::nullopt})));
    EXPECT_TRUE(Policy::showsRunningFeedback(CommandAction(feedbackRequest("restart"))));
    EXPECT_FALSE(Policy::showsRunningFeedback(CommandAction(feedbackRequest("show-detail"))));
    // A "push" action kind in the context silences an action that would otherwise show feedback,
    // for the running phase here and for completion in the next check.
    EXPECT_FALSE(Policy::showsRunningFeedback(CommandAction(feedbackRequest("restart", {{"actionKind", "push"}}))));
    EXPECT_FALSE(Policy::showsCompletion(CommandAction(feedbackRequest("restart", {{"actionKind", "push"}}))));
    EXPECT_FALSE(Policy::showsCompletion(CommandAction(CommandAction::QuickLook{"/a"})));
    EXPECT_FALSE(Policy::showsCompletion(CommandAction(CommandAction::OpenClipboardHistory{})));
    EXPECT_TRUE(Policy::showsCompletion(CommandAction(CommandAction::OpenSettings{})));
    // Setting the status text is a decision of its own per action: removing a clipboard item
    // leaves it alone, removing a suggestion sets it.
    EXPECT_FALSE(Policy::setsCompletionStatus(CommandAction(CommandAction::RemoveClipboardHistoryItem{"1"})));
    EXPECT_TRUE(Policy::setsCompletionStatus(CommandAction(CommandAction::RemoveSuggestion{"k"})));
    EXPECT_EQ(Policy::completionTitle(std::nullopt, "Build"), "Done: Build");
    // An empty message counts as no message, so the title falls back to "Done: " and the run's
    // name.
    EXPECT_EQ(Policy::completionTitle(std::string(), "Build"), "Done: Build");
    EXPECT_EQ(Policy::completionTitle(std::string("Built"), "Build"), "Built");
}

TEST(LauncherExecutionFeedbackPolicyTests, CopiesFromAnswersAndTheClipboardConfirmWithAHeadsUp) {
    // A title made of one space counts as blank, so the heads-up has to get its wording from what
    // was copied.
    const auto blankCalculator =
        makeCommandOfCategory("calc", CommandCategory::calculator, CommandAction::Noop{""}, false, " ");
    const auto copy = [](std::string text) { return CommandAction(CommandAction::CopyToClipboard{std::move(text)}); };

    // Each run of tabs, newlines and spaces shrinks to one space, which keeps a copied block of
    // several lines on a single line.
    auto hud = Policy::copyHeadsUp(copy("a\tb\n\n c   d"), blankCalculator);
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud->title, "Copied a b c d") << "says what happened";
    EXPECT_EQ(hud->subtitle, "");
    EXPECT_EQ(hud->trailingSystemImage, "clipboard");
    EXPECT_EQ(hud->phase, Phase::success);
    EXPECT_EQ(hud->previewCommand, blankCalculator);

    // When both the title and the copied text are blank, a generic name is used rather than
    // "Copied" with nothing after it.
    EXPECT_EQ(Policy::copyHeadsUp(copy(" \n\t "), blankCalculator)->title, "Copied Clipboard Item");
    // An answer's heads-up names the answer copied, not the question its title holds.
    EXPECT_EQ(Policy::copyHeadsUp(copy("Hello"), makeCommandOfCategory("tr", CommandCategory::translation,
                                                                       CommandAction::Noop{""}, false, "  Hola  "))
                  ->title,
              "Copied Hello");
    EXPECT_EQ(Policy::copyHeadsUp(copy("14"), makeCommandOfCategory("calc", CommandCategory::calculator,
                                                                    CommandAction::Noop{""}, false, "2+3*4"))
                  ->title,
              "Copied 14");
    // A clipboard row works the other way round from an answer: its own title wins over the longer
    // text that was copied.
    const auto clipText =
        makeCommandOfCategory("clip", CommandCategory::clipboard, CommandAction::Noop{""}, false, "Meeting notes");
    EXPECT_EQ(Policy::copyHeadsUp(copy("Meeting notes from Monday"), clipText)->title, "Copied Meeting notes");
    // A copy from an ordinary app command, or with no command at all, gives no heads-up.
    EXPECT_FALSE(Policy::copyHeadsUp(copy("x"), makeCommandOfCategory("app")));
    EXPECT_FALSE(Policy::copyHeadsUp(copy("x"), std::nullopt));

    // With a blank title, a copied file is named by the last part of its path.
    const auto clip = makeCommandOfCategory("clip", CommandCategory::clipboard, CommandAction::Noop{""}, false, " ");
    EXPECT_EQ(Policy::copyHeadsUp(CommandAction::CopyFile{"/tmp/docs/a.txt"}, clip)->title, "Copied a.txt");
    // Coming from a calculator row is not enough by itself: copying an image there gives no
    // heads-up.
    EXPECT_FALSE(Policy::copyHeadsUp(CommandAction::CopyImage{"/tmp/a.png"}, blankCalculator));
}

TEST(LauncherExecutionFeedbackSessionTests, FinishedFeedbackStaysForItsDelayUnlessANewerRunTakesOver) {
    FakeClock clock;
    ManualExecutor main(clock);
    LauncherExecutionFeedbackSession feedback(main);

    const auto first = feedback.begin(ProcessLaunch{"/bin/make", {}, std::nullopt}, "Build", std::nullopt);
    ASSERT_TRUE(first);
    EXPECT_EQ(feedback.feedback(), (CommandExecutionFeedback{*first, Phase::running, "Running Build"}));
    // Launching an application shows no running feedback, so begin returns no id and the Build
    // feedback stays in place.
    EXPECT_FALSE(feedback.begin(CommandAction::LaunchApplication{"/a"}, "App", std::nullopt));
    EXPECT_TRUE(feedback.isShowing(*first));

    // A failure stays for 4500 ms: still there after 4400, gone after another 100.
    feedback.finish(*first, Phase::failure, "Build failed");
    main.advance(4400ms);
    EXPECT_EQ(feedback.feedback()->phase, Phase::failure);
    main.advance(100ms);
    EXPECT_FALSE(feedback.feedback());

    feedback.beginRunning("run-a", "A");
    feedback.finish("run-a", Phase::success, "Done: A");
    // The success of run-a is due to disappear at 2200 ms. Run-b begins 200 ms before that, so the
    // old delay ends while run-b is showing and must not clear it.
    main.advance(2000ms);
    feedback.beginRunning("run-b", "B");
    feedback.finish("run-a", Phase::success, "late"); // stale: ignored
    // This goes well past the end of run-a's delay and also shows that running feedback does not
    // expire by itself.
    main.advance(5000ms);
    EXPECT_EQ(feedback.feedback(), (CommandExecutionFeedback{"run-b", Phase::running, "B"}));
    feedback.finish("run-b", Phase::success, "Done: B");
    // A success stays for 2200 ms, less than a failure, and the count starts when the run
    // finishes, not when it begins.
    main.advance(2199ms);
    EXPECT_TRUE(feedback.feedback());
    main.advance(1ms);
    EXPECT_FALSE(feedback.feedback());
}

TEST(LauncherExecutionFeedbackSessionTests, SettersNotifyOnlyForADifferentValue) {
    FakeClock clock;
    ManualExecutor main(clock);
    LauncherExecutionFeedbackSession feedback(main);
    LauncherStatusSession status("Indexing calendar, apps, system and extensions...");
    int notifications = 0;
    auto feedbackConnection = feedback.feedbackChanged.connect([&] { ++notifications; });
    auto statusConnection = status.messageChanged.connect([&] { ++notifications; });

    // There is no feedback to clear and the message equals the one given to the constructor, so
    // neither call changes anything.
    feedback.clear();
    status.setMessage("Indexing calendar, apps, system and extensions...");
    EXPECT_EQ(notifications, 0);
    // Both signals feed one counter. Each pair of equal calls notifies once, for its first call,
    // which gives two in all.
    feedback.beginRunning("a", "A");
    feedback.beginRunning("a", "A");
    status.setMessage("Running A...");
    status.setMessage("Running A...");
    EXPECT_EQ(notifications, 2);
}
