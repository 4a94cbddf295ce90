/*
 * Checks two small pieces of the shortcut wiring: the mapping from a hot corner's target to a
 * launcher presentation, and the sink that passes a hot key's status text on. The sink writes the
 * text to the status object first and then calls a follower.
 */
#include "KestrovaneComposition/Root/GlobalShortcutsAssembly.hpp"

#include "KestrovaneComposition/Shortcuts/ApplicationShortcutStatus.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using Target = HotCornerActivationTarget;
using Request = LauncherPresentationRequest;

TEST(GlobalShortcutsAssemblyTests, HotCornerTargetsAskForTheMatchingPresentation) {
    // A command target without an ID has no entry point to open, so it falls back to the
    // launcher's home.
    const std::vector<std::pair<Target, Request>> cases = {
        {Target::home(), Request::Home{}},
        {Target::lastScreen(), Request::LastScreen{}},
        {Target::command("store:open"), Request::OpenEntryPoint{"store:open"}},
        {Target::command(std::nullopt), Request::Home{}},
    };
    for (const auto& [target, request] : cases) {
        EXPECT_EQ(hotCornerPresentationRequest(target), request);
    }
}

TEST(GlobalShortcutsAssemblyTests, AStatusTextReachesTheStatusObjectAndThenItsFollowerEvenOnceTheObjectIsGone) {
    auto status = std::make_shared<ApplicationShortcutStatus>();
    std::vector<std::string> followed;
    const auto sink = hotKeyStatusSink(status, &ApplicationShortcutStatus::setConfetti, [&](const std::string& text) {
        // While the object lives, it must already hold the text when the follower runs. After the
        // reset `status` is null, and the text is compared with itself, so the second call only
        // shows that the follower is still reached.
        EXPECT_EQ(status ? status->confetti() : text, text);
        followed.push_back(text);
    });
    sink("Shift+Super+C is active");
    EXPECT_EQ(status->confetti(), "Shift+Super+C is active");
    status.reset();
    sink("Off");
    EXPECT_EQ(followed, (std::vector<std::string>{"Shift+Super+C is active", "Off"}));
}
