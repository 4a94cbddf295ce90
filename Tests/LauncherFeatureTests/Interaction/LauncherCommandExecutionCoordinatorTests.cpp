/*
 * Checks how a launcher action is sent to one of two runners and how the runner's answer becomes
 * an outcome. The helper builds a coordinator whose runners note the call and reply at once with a
 * fixed answer, so the outcome is there as soon as execute returns. The tests then read it: which
 * runner was called, how text, no text or an error shows up, and how an error is cut to one line.
 * The last test converts an extension runtime's result without a coordinator.
 */
#include "KestrovaneShared/Processes/CommandRunnerError.hpp"
#include "LauncherFeature/Interaction/LauncherCommandExecutionCoordinator.hpp"
#include "StoreFeature/ExtensionRuntimeResult.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using namespace kestrovane;

namespace {

// The runners hold this by reference, so it has to outlive the coordinator built on it.
struct Recorded {
    std::vector<std::string> calls;
    std::optional<LauncherExecutionOutcome> outcome;
};

using Answer = AsyncResult<std::optional<std::string>>;

// The answer has three forms: a text, no text, or a failure. It is captured by copy because
// callers pass temporaries that are gone before a stored coordinator runs.
LauncherCommandExecutionCoordinator coordinator(Recorded& recorded, const Answer& answer) {
    return {
        .runExtensionCommand =
            [&recorded, answer](const ExtensionCommandRequest& request, const CancellationToken&,
                                LauncherCommandExecutionCoordinator::MessageCompletion done) {
                recorded.calls.push_back("extension:" + request.commandID);
                done(answer);
            },
        .runRoutedAction =
            [&recorded, answer](const CommandAction&, const CancellationToken&,
                                LauncherCommandExecutionCoordinator::MessageCompletion done) {
                recorded.calls.push_back("routed");
                done(answer);
            },
    };
}

} // namespace

TEST(LauncherCommandExecutionCoordinatorTests, SendsExtensionCommandsToTheExtensionsAndTheRestToTheDesktop) {
    Recorded recorded;
    const auto run = coordinator(recorded, std::nullopt);
    // Each run overwrites the outcome, so the checks at the end see that of the last one,
    // OpenSettings.
    const auto keep = [&](LauncherExecutionOutcome outcome) { recorded.outcome = std::move(outcome); };
    run.execute(ExtensionCommandRequest{"ext", "cmd", std::nullopt}, CancellationToken(), keep);
    run.execute(ExtensionRuntimeRequest{}, CancellationToken(), keep);
    run.execute(StoreExtensionCommandRequest{}, CancellationToken(), keep);
    run.execute(CommandAction::OpenSettings{}, CancellationToken(), keep);
    // Just the ExtensionCommandRequest reaches the extension runner. The runtime and store
    // requests take the routed path although they concern extensions too.
    EXPECT_EQ(recorded.calls, (std::vector<std::string>{"extension:cmd", "routed", "routed", "routed"}));

    ASSERT_TRUE(recorded.outcome);
    // An answer without text is a plain success: nothing to say, to show or to do, and no failure.
    EXPECT_FALSE(recorded.outcome->message);
    EXPECT_FALSE(recorded.outcome->presentation);
    EXPECT_TRUE(recorded.outcome->effects.empty());
    EXPECT_FALSE(recorded.outcome->failure);
    EXPECT_EQ(recorded.outcome->feedbackPhase, CommandExecutionFeedback::Phase::success);
}

TEST(LauncherCommandExecutionCoordinatorTests, TurnsMessagesAndErrorsIntoOutcomes) {
    Recorded recorded;
    const auto keep = [&](LauncherExecutionOutcome outcome) { recorded.outcome = std::move(outcome); };
    // A temporary coordinator is enough here because its runner answers before the statement ends.
    coordinator(recorded, "Copied hi").execute(CommandAction::CopyToClipboard{"hi"}, CancellationToken(), keep);
    EXPECT_EQ(recorded.outcome->message, "Copied hi");

    coordinator(recorded, AsyncFailure("Invalid URL: not a url"))
        .execute(URLLaunch{"not a url", std::nullopt}, CancellationToken(), keep);
    EXPECT_FALSE(recorded.outcome->message);
    // The error text lands in failure and not in message, and it also turns the feedback phase to
    // failure.
    EXPECT_EQ(recorded.outcome->failure, LauncherExecutionFailure{"Invalid URL: not a url"});
    EXPECT_EQ(recorded.outcome->feedbackPhase, CommandExecutionFeedback::Phase::failure);
    EXPECT_TRUE(recorded.outcome->effects.empty());
}

TEST(LauncherCommandExecutionCoordinatorTests, AFailureSaysOnOneLineWhatAFailedProgramSaid) {
    using Failed = CommandRunnerError::ProcessFailed;
    struct Case {
        std::exception_ptr error;
        std::string summary;
    };
    // The summary is the first line that isn't blank. For the failed program it comes from the
    // output, so "\nConnection failure: Connection refused\n..." skips its empty first line, and
    // the command, itself two lines long, is left out. With empty output the exit status stands
    // in: 2 gives "It ended with status 2." The thrown 42 is no std::exception and has no text to
    // read, so a general sentence is used.
    const std::vector<Case> cases = {
        {std::make_exception_ptr(CommandRunnerError(
             Failed{"/bin/sh -c pactl set-sink-volume @DEFAULT_SINK@ +10% || exit 1\npactl set-sink-mute 0 kestrovane",
                    1, "\nConnection failure: Connection refused\npa_context_connect() failed"})),
         "Connection failure: Connection refused"},
        {std::make_exception_ptr(CommandRunnerError(Failed{"/usr/bin/gio open trash:///", 2, ""})),
         "It ended with status 2."},
        {std::make_exception_ptr(std::runtime_error("Could not start XTerm. The program \"xterm\" was not found.")),
         "Could not start XTerm. The program \"xterm\" was not found."},
        {std::make_exception_ptr(std::runtime_error("  \nfirst line\nsecond line")), "first line"},
        {std::make_exception_ptr(42), "The operation could not be completed."},
    };
    for (const auto& c : cases) {
        Recorded recorded;
        coordinator(recorded, AsyncFailure::describing(c.error))
            .execute(CommandAction::Noop{""}, CancellationToken(),
                     [&](LauncherExecutionOutcome outcome) { recorded.outcome = std::move(outcome); });
        // Guards the read below; a missing failure ends the whole test, including the cases still
        // to come.
        ASSERT_TRUE(recorded.outcome->failure);
        EXPECT_EQ(recorded.outcome->failure->summary, c.summary);
    }
    // An outcome made directly from a text follows the same one-line rule.
    EXPECT_EQ(LauncherExecutionOutcome::failed("disk full\nat /dev/sda").failure->summary, "disk full");
}

TEST(LauncherCommandExecutionCoordinatorTests, TakesOverAnExtensionRuntimesResultPartForPart) {
    // The phase is set to failure because success is what an empty answer gives; a phase lost in
    // the conversion would otherwise go unnoticed.
    const ExtensionRuntimeResult result{
        .message = "Restarted",
        .presentation = ExtensionRuntimePresentation::Scope{},
        .effects = {ExtensionRuntimeEffect::refreshScope, ExtensionRuntimeEffect::dismissLauncher},
        .feedbackPhase = CommandExecutionFeedback::Phase::failure};
    const auto outcome = LauncherExecutionOutcome::fromExtensionRuntimeResult(result);
    EXPECT_EQ(outcome.message, "Restarted");
    EXPECT_EQ(outcome.presentation, LauncherExecutionPresentation(LauncherExecutionPresentation::Scope{}));
    EXPECT_EQ(outcome.effects, (std::set<LauncherExecutionEffect>{LauncherExecutionEffect::refreshScope,
                                                                  LauncherExecutionEffect::dismissLauncher}));
    // The phase and the failure are separate: a runtime may report a failed phase with a message
    // and still leave failure empty.
    EXPECT_FALSE(outcome.failure);
    EXPECT_EQ(outcome.feedbackPhase, CommandExecutionFeedback::Phase::failure);
}
