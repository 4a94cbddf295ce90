/*
 * Checks how the state of a remote icon's fetch becomes a phase, and how strongly that phase shows
 * the fallback.
 */
#include "KestrovaneCommandKit/CommandIcon/RemoteCommandIconPhase.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace kestrovane;

TEST(RemoteCommandIconPhaseTests, TheFallbackDimsWhilePendingAndGivesWayToTheImage) {
    struct Case {
        const char* name;
        bool hasImage;
        bool fetchFinished;
        RemoteCommandIconPhase phase;
        std::optional<double> fallbackOpacity;
    };
    // An image decides first: with one the phase is loaded, even if no fetch has finished. Without
    // one, a finished fetch means failed and an unfinished one pending. An empty opacity means
    // that the image has taken the fallback's place.
    const std::vector<Case> cases = {
        {"fetch running", false, false, RemoteCommandIconPhase::pending, 0.78},
        {"already cached on the first frame", true, false, RemoteCommandIconPhase::loaded, std::nullopt},
        {"fetched", true, true, RemoteCommandIconPhase::loaded, std::nullopt},
        {"fetch gave nothing", false, true, RemoteCommandIconPhase::failed, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto phase = remoteCommandIconPhase(c.hasImage, c.fetchFinished);
        EXPECT_EQ(phase, c.phase);
        EXPECT_EQ(remoteFallbackOpacity(phase), c.fallbackOpacity);
    }
}
