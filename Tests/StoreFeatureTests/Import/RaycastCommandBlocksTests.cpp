/*
 * Checks the sentence that explains why a bundle cannot run, given the interfaces and packages it
 * uses, or that there is none.
 */
#include "StoreFeature/Import/RaycastCommandBlocks.hpp"

#include <gtest/gtest.h>

namespace kestrovane {
namespace {

TEST(RaycastCommandBlocks, ABundleThatNeedsMacOSSaysSoBeforeWhatTheHostLacks) {
    using Names = std::vector<std::string>;
    // The fourth row leaves out useSQL, because names that need macOS displace those the host
    // lacks. Interfaces come before packages, and two names turn "needs" into "need".
    const struct Case {
        Names interfaces;
        Names packages;
        std::optional<std::string> reason;
    } cases[] = {
        {{}, {}, std::nullopt},
        {{}, {"run-applescript"}, "It uses run-applescript, which needs macOS."},
        {{"runAppleScript"}, {}, "It uses runAppleScript, which needs macOS."},
        {{"useSQL", "runAppleScript"}, {"@jxa/run"}, "It uses runAppleScript and @jxa/run, which need macOS."},
        {{"useSQL", "getAccessToken", "useAI"},
         {},
         "It uses useSQL, getAccessToken and useAI, which Kestrovane does not provide."},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(RaycastCommandBlocks::bundleReason(testCase.interfaces, testCase.packages), testCase.reason);
    }
}

} // namespace
} // namespace kestrovane
