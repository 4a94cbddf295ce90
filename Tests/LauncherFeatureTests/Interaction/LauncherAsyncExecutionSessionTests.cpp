/*
 * Checks how a launcher session runs asynchronous work and turns its endings into events. The
 * fixture gives the session two runners that park the completion and token of the work instead of
 * doing it, so a test decides when and in what order work ends. A test starts work, answers or
 * cancels it, and then compares the task counts and a flat list of event strings. Answers go in
 * through the parked completions and come back out through onEvent.
 */
#include "LauncherFeature/Interaction/LauncherAsyncExecutionSession.hpp"

#include "CommandFixtures.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

// Work that finishes only when the test says so.
struct PendingWork {
    std::vector<LauncherAsyncExecutionSession::OutcomeCompletion> actions;
    std::vector<OnceCallable<void(std::optional<LauncherExecutionOutcome>)>> runtimes;
    // Holds the tokens of both kinds of work in start order, while actions and runtimes are
    // numbered separately. With a runtime started first and a process second, tokens[1] belongs to
    // actions[0].
    std::vector<CancellationToken> tokens;
};

// The runners and the event handler capture this, so a fixture must stay where it was built. The
// session is declared last and so destroyed first, while the lists its callbacks write to still
// exist.
struct AsyncSessionFixture {
    PendingWork work;
    std::vector<std::string> events;
    std::unique_ptr<LauncherAsyncExecutionSession> session;

    AsyncSessionFixture() {
        session = std::make_unique<LauncherAsyncExecutionSession>(
            [this](const CommandAction&, const CancellationToken& token,
                   LauncherAsyncExecutionSession::OutcomeCompletion done) {
                work.tokens.push_back(token);
                work.actions.push_back(std::move(done));
            },
            [this](const ExtensionRuntimeRequest&, const CancellationToken& token,
                   OnceCallable<void(std::optional<LauncherExecutionOutcome>)> done) {
                work.tokens.push_back(token);
                work.runtimes.push_back(std::move(done));
            });
        session->onEvent = [this](const LauncherAsyncExecutionEvent& event) {
            if (const auto* completed = event.as<LauncherAsyncExecutionEvent::Completed>()) {
                // A failure's text wins over the message, and an outcome with neither leaves the
                // part after the last colon empty.
                events.push_back("completed:" + completed->request.title + ":" +
                                 (completed->outcome.failure ? completed->outcome.failure->message
                                                             : completed->outcome.message.value_or("")));
            } else if (const auto* opened = event.as<LauncherAsyncExecutionEvent::ScopeOpened>()) {
                events.push_back("opened:" + opened->request.title);
            } else if (const auto* ended = event.as<LauncherAsyncExecutionEvent::EndedWithoutOutcome>()) {
                // The ID is read without a check, which relies on this event being sent for
                // requests that carry one.
                events.push_back("ended:" + *ended->request.feedbackID);
            }
        };
    }
};

LauncherAsyncExecutionRequest process(std::string title, std::optional<std::string> feedback = std::nullopt) {
    return {.action = ProcessLaunch{"/bin/true", {}, std::nullopt}, .title = std::move(title), .feedbackID = feedback};
}

// Unlike a process, this request goes to the runtime runner and counts in runtimeTaskCount as
// well.
LauncherAsyncExecutionRequest asyncRequest(std::string title, std::optional<std::string> feedback = std::nullopt) {
    return {.action = ExtensionRuntimeRequest{.action = "restart"}, .title = std::move(title), .feedbackID = feedback};
}

LauncherExecutionOutcome saying(std::string message) {
    return {.message = std::move(message)};
}

} // namespace

TEST(LauncherAsyncExecutionSessionTests, EachStartIsItsOwnTaskWithItsOwnOutcome) {
    AsyncSessionFixture f;
    f.session->start(process("Build"));
    f.session->start(process("Build"));
    EXPECT_EQ(f.session->taskCount(), 2u);
    // Answered in reverse, with equal titles, so a session that merged equal requests or paired
    // outcomes by start order would give other strings.
    f.work.actions[1](saying("second"));
    f.work.actions[0](saying("first"));
    EXPECT_EQ(f.events, (std::vector<std::string>{"completed:Build:second", "completed:Build:first"}));
    EXPECT_EQ(f.session->taskCount(), 0u);
}

TEST(LauncherAsyncExecutionSessionTests, LeavingAScopeCancelsOnlyRuntimeWorkAndEndsItsFeedback) {
    AsyncSessionFixture f;
    f.session->start(asyncRequest("Restart", "feedback-1"));
    f.session->start(process("Build"));
    EXPECT_EQ(f.session->runtimeTaskCount(), 1u);

    f.session->cancelRuntimeTasks();
    // tokens[0] is the runtime's and tokens[1] the process's, in the order they were started.
    EXPECT_TRUE(f.work.tokens[0].isCancelled());
    EXPECT_FALSE(f.work.tokens[1].isCancelled());
    EXPECT_EQ(f.session->runtimeTaskCount(), 0u);
    // The answer of a cancelled runtime is dropped: "late" reaches no event, and feedback-1 is
    // reported as ended exactly once.
    f.work.runtimes[0](saying("late"));
    f.work.actions[0](saying("built"));
    EXPECT_EQ(f.events, (std::vector<std::string>{"ended:feedback-1", "completed:Build:built"}));
}

TEST(LauncherAsyncExecutionSessionTests, ARuntimeWithNothingToReportEndsItsFeedbackOnly) {
    AsyncSessionFixture f;
    f.session->start(asyncRequest("Quiet"));
    f.session->start(asyncRequest("Quiet with feedback", "feedback-2"));
    // An empty answer ends the task without a completed event. This first request has no feedback
    // ID, so nothing is reported for it at all.
    f.work.runtimes[0](std::nullopt);
    f.work.runtimes[1](std::nullopt);
    EXPECT_EQ(f.events, std::vector<std::string>{"ended:feedback-2"});
    EXPECT_EQ(f.session->taskCount(), 0u);
    EXPECT_EQ(f.session->runtimeTaskCount(), 0u);
}

TEST(LauncherAsyncExecutionSessionTests, CancelAllEmptiesTheTableAndSilencesLateAnswers) {
    AsyncSessionFixture f;
    f.session->start(process("Build"));
    f.session->start(asyncRequest("Restart"));
    std::vector<OnceCallable<void(AsyncResult<LauncherScopeOpenResult>)>> opens;
    const auto opening = [&](const CancellationToken&, auto reply) { opens.push_back(std::move(reply)); };
    f.session->openScope(process("Open A"), opening);
    f.session->openScope(process("Open B"), opening);
    bool operationDone = false;
    // This operation calls done before runTask returns, so it has left the table by the time the
    // tasks are counted: one process, one runtime and two scope opens make 4.
    f.session->runTask([&](const CancellationToken&, OnceCallable<void()> done) {
        operationDone = true;
        done();
    });
    EXPECT_TRUE(operationDone);
    EXPECT_EQ(f.session->taskCount(), 4u);

    f.session->cancelAll();
    EXPECT_EQ(f.session->taskCount(), 0u);
    EXPECT_EQ(f.session->runtimeTaskCount(), 0u);
    f.work.actions[0](saying("late"));
    f.work.runtimes[0](saying("late"));
    // Unlike the failure below, a scope that opens after the cancel stays silent, so no
    // "opened:Open A" appears.
    opens[0](LauncherScopeOpenResult(LauncherScopeOpenResult::Opened{}));
    opens[1](AsyncFailure("Could not load"));
    // A failing scope open is still reported after a cancel.
    EXPECT_EQ(f.events, std::vector<std::string>{"completed:Open B:Could not load"});
}

TEST(LauncherAsyncExecutionSessionTests, ScopeOpensReportTheirResultAndWorkOutlivingTheSessionIsQuiet) {
    AsyncSessionFixture f;
    OnceCallable<void(AsyncResult<LauncherScopeOpenResult>)> reply;
    // The reply is moved out so that the scope opens after openScope has returned.
    f.session->openScope(process("Store"), [&](const CancellationToken&, auto done) { reply = std::move(done); });
    reply(LauncherScopeOpenResult(LauncherScopeOpenResult::Opened{}));
    EXPECT_EQ(f.events, std::vector<std::string>{"opened:Store"});

    f.session->start(process("Late"));
    // The parked completion outlives the session. Calling it must neither touch the destroyed
    // session nor add to the one event already there.
    f.session.reset();
    f.work.actions[0](saying("after"));
    EXPECT_EQ(f.events.size(), 1u);
}
