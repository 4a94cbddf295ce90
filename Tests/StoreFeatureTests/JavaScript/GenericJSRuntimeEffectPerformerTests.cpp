/*
 * Runs lists of effects through performGenericJSEffects against a client that logs calls and keeps
 * their completions back. Because nothing returns until returnAll is called, the tests can see
 * that effects run one after another. The log then shows which effects were carried out and which
 * were skipped, and the final outcome tells of a paste that only copied or an open that failed.
 */
#include "StoreFeature/JavaScript/GenericJSRuntimeEffectPerformer.hpp"

#include <gtest/gtest.h>

#include <deque>

using namespace kestrovane;

namespace {

// Records each call and holds its completion until the test lets it return.
struct RecordingClient {
    std::vector<std::string> calls;
    // Completions wait here oldest first. Those that take an argument are wrapped so that all of
    // them can be run as plain void() calls.
    std::deque<OnceCallable<void()>> pending;
    // Why opens fail; none when they open.
    std::optional<std::string> openFailure;
    bool pasteLands = true;

    // The callbacks capture this, so the recorder must stay in place and outlive both the client
    // and the completions it holds.
    GenericJSRuntimeEffectClient client() {
        return {
            .open =
                [this](const std::string& value, const std::optional<std::string>& application,
                       OnceCallable<void(std::optional<std::string>)> completion) {
                    calls.push_back("open " + value + " " + application.value_or("-"));
                    // openFailure is read when the completion runs, not when the open is logged,
                    // so the value in force at returnAll is the one reported. pasteLands works the
                    // same way.
                    pending.emplace_back(
                        [this, completion = std::move(completion)]() mutable { completion(openFailure); });
                },
            .copy =
                [this](const std::string& text, OnceCallable<void()> completion) {
                    calls.push_back("copy " + text);
                    pending.push_back(std::move(completion));
                },
            .paste =
                [this](const std::string& text, OnceCallable<void(bool)> completion) {
                    calls.push_back("paste " + text);
                    pending.emplace_back(
                        [this, completion = std::move(completion)]() mutable { completion(pasteLands); });
                },
            .closeMainWindow =
                [this](OnceCallable<void()> completion) {
                    calls.push_back("close");
                    pending.push_back(std::move(completion));
                },
        };
    }

    // Each completion is taken off the queue before it runs, because running it may start the next
    // effect and queue another completion. The loop condition picks that one up, so copy, paste
    // and close take three turns of a single call.
    void returnAll() {
        while (!pending.empty()) {
            auto next = std::move(pending.front());
            pending.pop_front();
            next();
        }
    }
};

struct EffectCase {
    const char* name;
    std::vector<GenericJSEffect> effects;
    std::vector<std::string> calls;
};

TEST(GenericJSRuntimeEffectPerformer, CarriesOutOpenCopyPasteAndCloseInOrderAndSkipsTheRest) {
    // An effect without a value is skipped, but an empty value counts as one: {"copy", ""} logs
    // "copy " with nothing after the space. The "-" in "open /f -" stands for an absent
    // application. A toast leaves no call, and neither does a kind with other letters or
    // separators, such as "Open" or "close_main_window".
    const EffectCase cases[] = {
        {"toast_left_to_the_result",
         {{"toast", "Done"}, {"open", "https://a", "Firefox"}, {"copy", "text"}},
         {"open https://a Firefox", "copy text"}},
        {"without_values", {{"open"}, {"copy"}, {"paste"}, {"copy", ""}}, {"copy "}},
        {"paste_between_others",
         {{"copy", "first"}, {"paste", "second"}, {"close-main-window"}},
         {"copy first", "paste second", "close"}},
        {"kinds_compared_exactly", {{"Open", "x"}, {"close_main_window"}, {"hud", "h"}}, {}},
        {"close_twice",
         {{"close-main-window"}, {"close-main-window"}, {"open", "/f"}},
         {"close", "close", "open /f -"}},
        {"nothing", {}, {}},
    };
    for (const auto& row : cases) {
        RecordingClient recording;
        recording.openFailure = "No application is set to open web addresses."; // the next effects run all the same
        bool finished = false;
        performGenericJSEffects(row.effects, recording.client(),
                                [&finished](GenericJSPerformedEffects) { finished = true; });
        // One call at a time: the next waits for the current one to return.
        EXPECT_LE(recording.calls.size(), 1u) << row.name;
        recording.returnAll();
        EXPECT_EQ(recording.calls, row.calls) << row.name;
        // The completion must also run when no effect reached the client, as with the empty list.
        EXPECT_TRUE(finished) << row.name;
    }
}

TEST(GenericJSRuntimeEffectPerformer, TellsWhenAPasteFoundNoWindowAndOnlyCopiedAndWhyAnOpenFailed) {
    const std::string noBrowser = "No application is set to open web addresses.";
    // pasteLands and openFailure set up the client, and onlyCopied is the expected flag.
    // openFailure is also the expected outcome, so a refusal has to come back word for word.
    const struct {
        const char* name;
        std::vector<GenericJSEffect> effects;
        bool pasteLands;
        std::optional<std::string> openFailure;
        bool onlyCopied;
    } cases[] = {
        {"pasted", {{"paste", "a"}}, true, std::nullopt, false},
        {"no window to paste into", {{"copy", "a"}, {"paste", "b"}}, false, std::nullopt, true},
        {"no paste at all", {{"copy", "a"}}, false, std::nullopt, false},
        {"opened", {{"open", "https://a"}}, true, std::nullopt, false},
        {"an open the desktop refused", {{"open", "https://a"}, {"open", "/f"}}, true, noBrowser, false},
    };
    for (const auto& row : cases) {
        RecordingClient recording;
        // The third row sets this to false without pasting anything, which shows that the flag
        // reports a paste that took place and not the state of the client.
        recording.pasteLands = row.pasteLands;
        recording.openFailure = row.openFailure;
        std::optional<GenericJSPerformedEffects> performed;
        performGenericJSEffects(row.effects, recording.client(),
                                [&performed](GenericJSPerformedEffects outcome) { performed = outcome; });
        recording.returnAll();
        // Stops the test before an empty optional is dereferenced below.
        ASSERT_TRUE(performed) << row.name;
        EXPECT_EQ(performed->pasteOnlyCopied, row.onlyCopied) << row.name;
        EXPECT_EQ(performed->openFailure, row.openFailure) << row.name;
    }
}

} // namespace
