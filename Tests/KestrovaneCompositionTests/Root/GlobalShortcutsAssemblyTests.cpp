#include "KestrovaneComposition/Root/GlobalShortcutsAssembly.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using Target = HotCornerActivationTarget;
using Request = LauncherPresentationRequest;

TEST(GlobalShortcutsAssemblyTests, HotCornerTargetsAskForTheMatchingPresentation) {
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
