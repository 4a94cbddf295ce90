/*
 * Drives clipboard capture with a fake pasteboard, a fake clock and manual executors, so queued
 * work runs only when a test lets it. The monitor tests copy something, let a tick, a change
 * notice or a direct poll handle it, and inspect the events gathered by onCapture. The image tests
 * follow bytes from process() through the worker pool and back to the main executor, where an
 * image stays pending until its receiver calls done. The last tests cover which source addresses
 * are accepted and how a source application maps to JSON.
 */
#include "ClipboardCaptureFakes.hpp"
#include "ClipboardFeature/ClipboardCaptureMonitor.hpp"
#include "ClipboardFeature/ClipboardHistoryCaptureCoordinator.hpp"
#include "Support/ManualExecutor.hpp"
#include "Support/Settle.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace kestrovane;
using namespace std::chrono_literals;
namespace support = kestrovane::test;

namespace {

const ClipboardSourceApplication editor{"org.gnome.TextEditor.desktop", "Text Editor", "/usr/share/applications/e"};
const ClipboardSourceApplication vault{"org.keepassxc.KeePassXC.desktop", "KeePassXC", "/usr/share/applications/k"};

class ClipboardCaptureMonitorTests : public ::testing::Test {
protected:
    // Makes a fresh pasteboard client on each call, so a test that wants change notices must set
    // reportsChanges first. The vault is the one application treated as ignored.
    ClipboardCaptureMonitor::Dependencies dependencies() {
        return {
            .pasteboard = pasteboard.client(),
            .sourceApplications = pasteboard.sourceApplications(),
            .main = main,
            .clock = clock,
            .isIgnoredSourceApplication = [](const auto& application) { return application == vault; },
            .onCapture = [this](ClipboardCaptureEvent event) { events.push_back(std::move(event)); },
        };
    }
    ClipboardCaptureMonitor makeMonitor() { return ClipboardCaptureMonitor(dependencies()); }

    support::FakePasteboard pasteboard;
    // Declared before the executor because members are built in declaration order and the executor
    // takes the clock in its constructor.
    FakeClock clock;
    ManualExecutor main{clock};
    std::vector<ClipboardCaptureEvent> events;
};

} // namespace

TEST_F(ClipboardCaptureMonitorTests, StartCapturesWhatIsThereOnceThenTicksSeeEachChangeOnce) {
    pasteboard.copyText("before launch", editor);
    auto monitor = makeMonitor();
    monitor.startMonitoring();
    // A second start must not queue a second first capture; exactly one event is expected below.
    monitor.startMonitoring();
    EXPECT_TRUE(events.empty()) << "the clipboard is read on the next turn";
    main.runUntilIdle();
    ASSERT_EQ(events.size(), 1U);
    EXPECT_EQ(events[0].content, ClipboardCapturedContent(ClipboardCapturedContents::Text{"before launch"}));
    EXPECT_EQ(events[0].sourceApplication, std::nullopt); // forced polls credit no application

    main.advance(800ms);
    EXPECT_EQ(events.size(), 1U);
    EXPECT_EQ(pasteboard.snapshotReads, 1); // an unchanged count reads nothing

    pasteboard.copyText("later", editor);
    main.advance(400ms);
    monitor.poll(false); // an explicit poll between ticks sees it first
    // The tick after the explicit poll must find the count already handled. The capture carries
    // the time of the poll, so it now lies 400ms in the past.
    main.advance(400ms);
    ASSERT_EQ(events.size(), 2U);
    EXPECT_EQ(events[1].sourceApplication, editor);
    EXPECT_EQ(events[1].capturedAt, clock.wallNow() - 400ms);

    monitor.stopMonitoring();
    // The count still moves after the stop, so five seconds without an event show that no tick is
    // left running.
    pasteboard.copyText("after stop");
    main.advance(5s);
    EXPECT_EQ(events.size(), 2U);
    EXPECT_FALSE(monitor.isMonitoring());
}

TEST_F(ClipboardCaptureMonitorTests, AClipboardThatReportsItsChangesIsPolledAfterEachOneAndNeverOnATimer) {
    pasteboard.reportsChanges = true;
    // Held by pointer so that the test can destroy the monitor midway with reset().
    auto monitor = std::make_unique<ClipboardCaptureMonitor>(dependencies());
    monitor->startMonitoring();
    EXPECT_TRUE(monitor->isMonitoring());
    main.runUntilIdle();
    // An empty queue tells this mode from the timer mode, which would have its next tick waiting
    // here.
    EXPECT_EQ(main.pendingCount(), 0U) << "nothing is scheduled while nobody copies";

    pasteboard.copyText("copied", editor);
    EXPECT_TRUE(events.empty()) << "the poll runs as its own task";
    main.runUntilIdle();
    ASSERT_EQ(events.size(), 1U);
    EXPECT_EQ(events[0].content, ClipboardCapturedContent(ClipboardCapturedContents::Text{"copied"}));
    EXPECT_EQ(events[0].sourceApplication, editor);

    monitor->stopMonitoring();
    EXPECT_TRUE(pasteboard.observation->isCancelled());
    pasteboard.copyText("after stop");
    main.advance(5s);
    EXPECT_EQ(events.size(), 1U);

    // Starting again stores a new, uncancelled token in the pasteboard. Without this the last
    // check would see the token that stopMonitoring() cancelled and pass whatever the destructor
    // does.
    monitor->startMonitoring();
    events.clear();
    monitor.reset();
    EXPECT_TRUE(pasteboard.observation->isCancelled()) << "a destroyed monitor observes nothing";
}

TEST_F(ClipboardCaptureMonitorTests, ChoosesOneContentPerChangeAndConsumesIgnoredOrEmptyCopies) {
    struct Case {
        const char* name;
        ClipboardPasteboardSnapshot contents;
        std::optional<ClipboardSourceApplication> frontmost;
        // No value means that the copy must produce no event at all.
        std::optional<ClipboardCapturedContent> expected;
    };
    // Rows with several readable fields fix the priority: a file address wins over the text, and
    // so does image data, which also keeps its source address. The text "a.txt" beside the file is
    // dropped rather than reported as a second event.
    const std::vector<Case> cases{
        {"file and its name",
         {.fileURL = "file:///tmp/a.txt", .text = "a.txt"},
         editor,
         ClipboardCapturedContents::File{"file:///tmp/a.txt"}},
        {"image with its address",
         {.imageData = support::bytes("png"), .sourceURLText = "https://e.org/a.png", .text = "caption"},
         editor,
         ClipboardCapturedContents::Image{support::bytes("png"), "https://e.org/a.png"}},
        {"text", {.text = "hello"}, std::nullopt, ClipboardCapturedContents::Text{"hello"}},
        {"nothing readable", {}, editor, std::nullopt},
        {"ignored application", {.text = "secret"}, vault, std::nullopt},
    };
    for (const auto& c : cases) {
        events.clear();
        // Each row gets its own monitor, made before the copy, so that the copy is a change this
        // monitor has not seen yet.
        auto monitor = makeMonitor();
        pasteboard.copy(c.contents, c.frontmost);
        monitor.poll(false);
        monitor.poll(false); // the change is consumed either way
        ASSERT_EQ(events.size(), c.expected ? 1U : 0U) << c.name;
        if (c.expected) {
            EXPECT_EQ(events[0].content, *c.expected) << c.name;
        }
    }
}

TEST_F(ClipboardCaptureMonitorTests, GivenSourceApplicationIsUsedAndCheckedButForcedPollsDropIt) {
    auto monitor = makeMonitor();
    pasteboard.copyText("typed", editor);
    // The pasteboard names the editor, but the application passed in takes its place and is the
    // one checked against the ignored list, so nothing is captured.
    monitor.poll(false, vault);
    EXPECT_TRUE(events.empty());

    pasteboard.copyText("typed again", vault);
    // A forced poll captures even though both the given and the frontmost application are the
    // ignored one, and the event names neither.
    monitor.poll(true, vault);
    ASSERT_EQ(events.size(), 1U);
    EXPECT_EQ(events[0].sourceApplication, std::nullopt);
}

TEST(ClipboardImageProcessingTests, EachImageIsPendingUntilDeliveredAndBadBytesDeliverNothing) {
    FakeClock clock;
    ManualExecutor main(clock);
    ManualWorkerPool pool;
    ClipboardImageProcessingCoordinator processing(support::fakeImageProcessor(), pool, main);
    std::vector<std::string> delivered;
    // Holding the callbacks back keeps delivered images pending, which separates "delivered" from
    // "finished" in the counts below.
    std::vector<OnceCallable<void()>> dones;
    for (const auto* image : {"one", "bad", "two"}) {
        processing.process(support::bytes(image), std::nullopt, {}, [&](auto payload, auto, auto done) {
            delivered.push_back(payload.imageHash);
            dones.push_back(std::move(done));
        });
    }
    // The bad image counts too, since its bytes have not been looked at yet.
    EXPECT_EQ(processing.pendingCount(), 3U);
    bool idle = false;
    processing.whenIdle([&] { idle = true; });
    support::settle(main, pool);
    EXPECT_EQ(delivered, (std::vector<std::string>{"hash-one", "hash-two"}));
    // The bad image left the count without a delivery; the other two wait for their done
    // callbacks.
    EXPECT_EQ(processing.pendingCount(), 2U);
    for (auto& done : dones) {
        done();
    }
    EXPECT_EQ(processing.pendingCount(), 0U);
    EXPECT_TRUE(idle);
}

TEST(ClipboardImageProcessingTests, DestroyedCoordinatorDeliversNothing) {
    FakeClock clock;
    ManualExecutor main(clock);
    ManualWorkerPool pool;
    bool delivered = false;
    {
        ClipboardImageProcessingCoordinator processing(support::fakeImageProcessor(), pool, main);
        // Neither executor has run when the scope ends, so the job outlives the coordinator and
        // must not reach back into it. The flag lives outside the scope, so a late delivery would
        // be seen by the check.
        processing.process(support::bytes("one"), std::nullopt, {}, [&](auto, auto, auto) { delivered = true; });
    }
    support::settle(main, pool);
    EXPECT_FALSE(delivered);
}

TEST(ClipboardSourceURLTests, KeepsOnlyWellFormedURLText) {
    // An accepted address comes back unchanged, with its escape, query and fragment intact. A raw
    // space, angle brackets, empty text and an absent value all give no address.
    EXPECT_EQ(clipboardSourceURL("https://e.org/a%20b.png?x=1#y"), "https://e.org/a%20b.png?x=1#y");
    EXPECT_EQ(clipboardSourceURL("two words"), std::nullopt);
    EXPECT_EQ(clipboardSourceURL("https://e.org/<script>"), std::nullopt);
    EXPECT_EQ(clipboardSourceURL(""), std::nullopt);
    EXPECT_EQ(clipboardSourceURL(std::nullopt), std::nullopt);
}

TEST(ClipboardSourceApplicationTests, CodesOnlyThePresentFields) {
    const ClipboardSourceApplication nameless{"a.desktop", std::nullopt, "/usr/share/applications/a.desktop"};
    // The missing name must leave its key out, not write a null.
    const nlohmann::json json = nameless;
    EXPECT_EQ(json, nlohmann::json::parse(
                        R"({"bundleIdentifier":"a.desktop","bundlePath":"/usr/share/applications/a.desktop"})"));
    EXPECT_EQ(json.get<ClipboardSourceApplication>(), nameless);
    // Reading is more lenient than writing: a null counts as absent, and so do missing keys, which
    // leaves a default application.
    EXPECT_EQ(nlohmann::json::parse(R"({"localizedName":null})").get<ClipboardSourceApplication>(),
              ClipboardSourceApplication{});
}
