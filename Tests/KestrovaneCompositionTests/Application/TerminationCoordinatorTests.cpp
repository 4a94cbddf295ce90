/*
 * Quitting is checked against the clipboard history, which must be flushed before the application
 * may end, and the start and stop order of all services is checked with it. The fake history
 * writes each call to `events` and holds back flush completions; a test runs one to play the
 * finished write and then looks at the recorded replies. The service tests build a client from
 * callables that each append a name, so order and repeats show up in one list.
 */
#include "KestrovaneComposition/Application/LiveApplicationClients.hpp"
#include "KestrovaneComposition/Application/TerminationCoordinator.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kestrovane;
using Events = std::vector<std::string>;

namespace {

// A clipboard history whose flush finishes when the test says so.
struct FakeClipboardHistory {
    Events events;
    std::vector<OnceCallable<void()>> pendingFlushes;

    // The callables capture this, so the fake must outlive the coordinator or services built from
    // the client.
    ClipboardHistoryLifecycleClient client() {
        return {
            .startMonitoring = [this] { events.push_back("startMonitoring"); },
            .stopMonitoring = [this] { events.push_back("stopMonitoring"); },
            .flushForTermination =
                [this](OnceCallable<void()> completion) {
                    events.push_back("flush");
                    // Held instead of run, so a test can look at the state between the quit
                    // request and the end of the flush. Tests fetch it with at(0), which throws if
                    // no flush was requested.
                    pendingFlushes.push_back(std::move(completion));
                },
        };
    }
};

struct ReplyRecorder {
    std::vector<bool> replies;
    // Each call makes a new one-time callable, but all of them write to the same list, so an extra
    // reply to a second quit request would be seen.
    OnceCallable<void(bool)> reply() {
        return [this](bool confirmed) { replies.push_back(confirmed); };
    }
};

} // namespace

TEST(TerminationCoordinatorTests, QuittingTwiceFlushesTheHistoryOnceAndRepliesOnceAfterTheFlush) {
    FakeClipboardHistory history;
    TerminationCoordinator termination(history.client());
    ReplyRecorder recorder;
    termination.startClipboardMonitoringIfNeeded();

    EXPECT_EQ(termination.shouldTerminate(recorder.reply()), ApplicationTerminateReply::later);
    // The second request comes while the flush is still open. It is also told to wait, but causes
    // no second stop or flush, and its own reply is never run: one entry is expected after the
    // flush.
    EXPECT_EQ(termination.shouldTerminate(recorder.reply()), ApplicationTerminateReply::later);
    EXPECT_EQ(history.events, (Events{"startMonitoring", "stopMonitoring", "flush"}));
    EXPECT_TRUE(recorder.replies.empty());

    history.pendingFlushes.at(0)();
    EXPECT_EQ(recorder.replies, std::vector<bool>{true});
    // The pending state is not reset by the reply.
    EXPECT_TRUE(termination.isTerminationReplyPending());
    EXPECT_FALSE(termination.isClipboardMonitoringStarted());
}

TEST(TerminationCoordinatorTests, QuittingBeforeTheHistoryWasEverLoadedWritesNothingOverIt) {
    FakeClipboardHistory history;
    TerminationCoordinator termination(history.client());
    ReplyRecorder recorder;

    // Monitoring was never started, so there is no flush and the answer is immediate. A repeated
    // request gets `later`, and neither reply callable is run.
    EXPECT_EQ(termination.shouldTerminate(recorder.reply()), ApplicationTerminateReply::now);
    EXPECT_EQ(termination.shouldTerminate(recorder.reply()), ApplicationTerminateReply::later);

    EXPECT_EQ(history.events, Events{});
    EXPECT_TRUE(recorder.replies.empty());
}

TEST(TerminationCoordinatorTests, AHistoryLoadedEarlierIsFlushedEvenAfterMonitoringStopped) {
    FakeClipboardHistory history;
    TerminationCoordinator termination(history.client());
    ReplyRecorder recorder;
    termination.startClipboardMonitoringIfNeeded();
    // Monitoring is already off when the quit comes, so stopMonitoring appears once in the list.
    // The flush still happens, because it depends on monitoring having been started at some time,
    // not on it running now.
    termination.stopClipboardMonitoringIfStarted();

    EXPECT_EQ(termination.shouldTerminate(recorder.reply()), ApplicationTerminateReply::later);
    history.pendingFlushes.at(0)();

    EXPECT_EQ(history.events, (Events{"startMonitoring", "stopMonitoring", "flush"}));
    EXPECT_EQ(recorder.replies, std::vector<bool>{true});
}

TEST(TerminationCoordinatorTests, WithoutAClipboardHistoryTheApplicationQuitsAtOnce) {
    // An empty client leaves its callables unset, so starting, stopping and quitting all have to
    // pass over them.
    TerminationCoordinator termination({});
    termination.startClipboardMonitoringIfNeeded();
    termination.stopClipboardMonitoringIfStarted();

    EXPECT_EQ(termination.shouldTerminate([](bool) { FAIL() << "no reply expected"; }), ApplicationTerminateReply::now);
}

TEST(ApplicationServicesClientTests, StartAndStopRunTheServicesInTheirOrder) {
    Events events;
    // Keeps its own event list, so clipboard calls do not appear in the order checked through
    // events.
    FakeClipboardHistory history;
    // The returned callable copies the name, because the parameter is gone when it runs, and
    // refers to events, which outlives the services.
    auto record = [&](std::string event) { return [&events, event] { events.push_back(event); }; };
    auto lifecycle = [&](const std::string& name) {
        return ApplicationServiceSwitch{record(name + ".start"), record(name + ".stop")};
    };
    const auto services = LiveApplicationClients::services({
        .softwareUpdates = lifecycle("updates"),
        .cancelExtensionImport = record("cancelImport"),
        .startStoreCoordinator = record("store.start"),
        .launcherModel = lifecycle("launcher"),
        .mediaKeyForwarding = lifecycle("mediaKeys"),
        .clipboardHistory = history.client(),
        .globalShortcuts = lifecycle("shortcuts"),
        .closeShortcutSetup = record("closeShortcutSetup"),
        .stopConfetti = record("confetti.stop"),
        .toggleCallMute = record("callMute.toggle"),
        .cancelCallMute = record("callMute.cancel"),
        .hideHUD = record("hud.hide"),
    });

    services.start();
    // The second start runs the other services again, while clipboard monitoring is started once.
    services.start();
    EXPECT_EQ(events, (Events{"updates.start", "store.start", "launcher.start", "mediaKeys.start", "shortcuts.start",
                              "updates.start", "store.start", "launcher.start", "mediaKeys.start", "shortcuts.start"}));
    EXPECT_EQ(history.events, Events{"startMonitoring"});
    events.clear();

    services.stop();
    services.toggleCallMute();
    // Stopping is not the reverse of starting: the shortcut setup closes first and the launcher
    // stops last. The final callMute.toggle comes from the separate call after stop, which still
    // works.
    EXPECT_EQ(events, (Events{"closeShortcutSetup", "updates.stop", "cancelImport", "mediaKeys.stop", "shortcuts.stop",
                              "confetti.stop", "callMute.cancel", "hud.hide", "launcher.stop", "callMute.toggle"}));

    // A second stop adds no second stopMonitoring, since monitoring is already off, and the start
    // after it turns monitoring on again.
    services.stop();
    services.start();
    EXPECT_EQ(history.events, (Events{"startMonitoring", "stopMonitoring", "startMonitoring"}));
    EXPECT_EQ(services.shouldTerminate([](bool) {}), ApplicationTerminateReply::later);
    EXPECT_EQ(history.events.back(), "flush");
}

// With no dependencies set, each call must skip the empty callables instead of invoking them. With
// no history to flush, quitting is immediate.
TEST(ApplicationServicesClientTests, ServicesThisBuildLacksAreSkipped) {
    const auto services = LiveApplicationClients::services({});

    services.start();
    services.toggleCallMute();
    services.stop();
    EXPECT_EQ(services.shouldTerminate([](bool) {}), ApplicationTerminateReply::now);
}
