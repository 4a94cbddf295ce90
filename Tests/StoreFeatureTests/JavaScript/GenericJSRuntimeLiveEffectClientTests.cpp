/*
 * Checks the effect client built from a main-thread executor and four desktop handlers. The
 * executor is driven by hand, so the test can show that no handler logs anything until it runs,
 * and then compare the order of calls and the answers passed back. Closing the window is finished
 * by the test itself, through a completion it has kept.
 */
#include "StoreFeature/JavaScript/GenericJSRuntimeLiveEffectClient.hpp"
#include "Support/ManualExecutor.hpp"

#include <gtest/gtest.h>

namespace kestrovane {
namespace {

TEST(GenericJSRuntimeLiveEffectClient, OpensAndHidesOnTheMainThreadAndCopiesAndPastesThroughThePasteboard) {
    FakeClock clock;
    ManualExecutor main(clock);
    std::vector<std::string> calls;
    // Keeps the panel's completion so that the test decides when hiding has finished.
    OnceCallable<void()> hidden;
    const auto client = liveGenericJSRuntimeEffectClient(
        main, {.openURL =
                   [&](const std::string& address, const std::optional<std::string>& application,
                       OnceCallable<void(std::optional<std::string>)> answer) {
                       calls.push_back("open " + address + " " + application.value_or("-"));
                       // Only addresses starting with "https:" succeed here, so one open answers
                       // with no failure and the other with a reason that must reach the caller
                       // unchanged.
                       answer(address.starts_with("https:") ? std::nullopt
                                                            : std::optional<std::string>("Could not open " + address));
                   },
               .copyText =
                   [&](std::string text, OnceCallable<void()> copied) {
                       // The copy and paste handlers post their own work to the main executor,
                       // while the open and hide handlers log at once when called. The empty log
                       // before the run therefore depends on the client posting those two itself.
                       main.post([&calls, text, copied = std::move(copied)]() mutable {
                           calls.push_back("copy " + text);
                           copied();
                       });
                   },
               .pasteText =
                   [&](std::string text, OnceCallable<void(bool)> done) {
                       main.post([&calls, text, done = std::move(done)]() mutable {
                           calls.push_back("paste " + text);
                           done(false);
                       });
                   },
               .hidePanel =
                   [&](OnceCallable<void()> done) {
                       calls.push_back("hide");
                       hidden = std::move(done);
                   }});
    std::vector<std::string> answers;
    const auto opened = [&](std::optional<std::string> failure) { answers.push_back(failure.value_or("opened")); };
    client.open("https://a.org", "firefox", opened);
    client.open("javascript:x", std::nullopt, opened);
    client.copy("text", [&] { answers.push_back("copied"); });
    client.paste("more", [&](bool pasted) { answers.push_back(pasted ? "pasted" : "only copied"); });
    client.closeMainWindow([&] { answers.push_back("closed"); });
    EXPECT_TRUE(calls.empty()) << "nothing runs before the main thread does";
    main.runUntilIdle();
    // The calls come in the order they were asked for: the work posted by copy and paste stays
    // ahead of the later hide.
    EXPECT_EQ(calls, (std::vector<std::string>{"open https://a.org firefox", "open javascript:x -", "copy text",
                                               "paste more", "hide"}));
    // "closed" is missing although "hide" has been logged, because the hide handler has not called
    // its completion yet. The paste handler passed false, hence "only copied".
    EXPECT_EQ(answers, (std::vector<std::string>{"opened", "Could not open javascript:x", "copied", "only copied"}));
    hidden();
    EXPECT_EQ(answers.back(), "closed");
}

} // namespace
} // namespace kestrovane
