/*
 * Checks the order in which the pasteboard client works: write the text, hide the panel, post the
 * keys to the previous application, then report whether they landed. A fake desktop supplies
 * hand-driven executors and one shared log, so nothing happens until a test settles it, and the
 * steps can be compared as a sequence.
 */
#include "Platform/Store/Runtimes/LiveExtensionRuntimePasteboardClient.hpp"
#include "PlatformTests/Workspace/DesktopFakes.hpp"
#include "Support/ManualExecutor.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

// The desktop as the pasteboard client sees it, with the panel's hiding and the
// key posting recorded in one log.
struct PasteDesktop {
    FakeClock clock;
    ManualExecutor main{clock};
    ManualWorkerPool workers;
    RecordingPasteboard pasteboard;
    std::vector<std::string> log;
    std::optional<std::int32_t> previousProcess = 4242;
    bool keysLand = true;

    // The callbacks hold a pointer to the desktop, which must therefore outlive the client and any
    // work it has queued.
    ExtensionRuntimePasteboardClient client() {
        return liveExtensionRuntimePasteboardClient({
            .pasteboard = pasteboard,
            .main = main,
            .workers = workers,
            .hidePanel =
                [this](OnceCallable<void()> hidden) {
                    log.push_back("hide");
                    hidden();
                },
            .previousApplicationProcess = [this] { return previousProcess; },
            .postPasteKeys =
                [this](std::int32_t process) {
                    // Logs the clipboard's text at the moment the keys are posted, which proves
                    // that the text was written before them.
                    log.push_back("ctrl+v to " + std::to_string(process) + " with " + pasteboard.text.value_or(""));
                    return keysLand;
                },
        });
    }

    // Work on the main executor may queue worker jobs, and these may post their completion back,
    // so main is run a second time.
    void settle() {
        main.runUntilIdle();
        workers.runAll();
        main.runUntilIdle();
    }
};

} // namespace

TEST(LiveExtensionRuntimePasteboardClient, PastesIntoThePreviousApplicationOnceThePanelHides) {
    const struct {
        const char* name;
        std::optional<std::int32_t> previousProcess;
        bool keysLand;
        std::vector<std::string> log;
        bool pasted;
    } cases[] = {
        {"typed", 4242, true, {"hide", "ctrl+v to 4242 with hello"}, true},
        {"keys refused", 4242, false, {"hide", "ctrl+v to 4242 with hello"}, false},
        {"no previous application", std::nullopt, true, {}, false},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        PasteDesktop desktop;
        desktop.previousProcess = testCase.previousProcess;
        desktop.keysLand = testCase.keysLand;
        std::optional<bool> pasted;
        desktop.client().pasteText("hello", [&](bool landed) { pasted = landed; });
        // Tests whether the optional holds an answer, not whether the answer is false: the
        // completion must not have run yet.
        EXPECT_FALSE(pasted) << "the clipboard is written on the main thread";
        desktop.settle();
        EXPECT_EQ(pasted, testCase.pasted) << "the completion tells a paste from a copy";
        EXPECT_EQ(desktop.pasteboard.text, "hello") << "the text stays copied";
        EXPECT_EQ(desktop.log, testCase.log);
    }
}

TEST(LiveExtensionRuntimePasteboardClient, CopiesAndReadsOnTheMainThread) {
    PasteDesktop desktop;
    const auto client = desktop.client();
    // The outer optional says that the callback ran, the inner one whether there was text.
    std::optional<std::optional<std::string>> read;
    client.copyText("copied", [] {});
    // Queued behind the copy before anything has run, so reading "copied" shows that the two are
    // carried out in order.
    client.readText([&](std::optional<std::string> text) { read = text; });
    EXPECT_FALSE(read);
    desktop.settle();
    EXPECT_EQ(read, std::optional<std::optional<std::string>>("copied"));
    // Neither copying nor reading hides the panel or posts keys.
    EXPECT_TRUE(desktop.log.empty());
}
