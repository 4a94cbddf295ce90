#include "KestrovaneShared/ManualExecutor.hpp"
#include "StoreFeature/JavaScript/GenericJSRuntimeLiveEffectClient.hpp"

#include <gtest/gtest.h>

namespace kestrovane {
namespace {

TEST(GenericJSRuntimeLiveEffectClient, OpensAndHidesOnTheMainThreadAndCopiesAndPastesThroughThePasteboard) {
    FakeClock clock;
    ManualExecutor main(clock);
    std::vector<std::string> calls;
    OnceCallable<void()> hidden;
    const auto client = liveGenericJSRuntimeEffectClient(
        main, {.openURL =
                   [&](const std::string& address, const std::optional<std::string>& application) {
                       calls.push_back("open " + address + " " + application.value_or("-"));
                       return true;
                   },
               .copyText =
                   [&](std::string text, OnceCallable<void()> copied) {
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
    client.open("https://a.org", "firefox", [&](bool opened) { answers.push_back(opened ? "opened" : "refused"); });
    client.open("javascript:x", std::nullopt, [&](bool opened) { answers.push_back(opened ? "opened" : "refused"); });
    client.copy("text", [&] { answers.push_back("copied"); });
    client.paste("more", [&](bool pasted) { answers.push_back(pasted ? "pasted" : "only copied"); });
    client.closeMainWindow([&] { answers.push_back("closed"); });
    EXPECT_TRUE(calls.empty()) << "nothing runs before the main thread does";
    main.runUntilIdle();
    EXPECT_EQ(calls, (std::vector<std::string>{"open https://a.org firefox", "copy text", "paste more", "hide"}));
    EXPECT_EQ(answers, (std::vector<std::string>{"opened", "refused", "copied", "only copied"}));
    hidden();
    EXPECT_EQ(answers.back(), "closed");
}

} // namespace
} // namespace kestrovane
