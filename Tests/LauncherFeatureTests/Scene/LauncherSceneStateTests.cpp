/*
 * Checks the rule that LauncherSceneState's setters share: a write is compared with the stored
 * value, and listeners of the changed signal hear of it only if the two differ.
 */
#include "LauncherFeature/Scene/LauncherSceneState.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace kestrovane;

TEST(LauncherSceneStateTests, EqualWritesAreSilentAndEveryChangeNotifiesOnce) {
    using Field = LauncherSceneState::Field;
    struct Case {
        const char* name;
        std::function<void(LauncherSceneState&)> write;
        int notifications;
    };
    const SceneRect frame{.x = 0, .y = 0, .width = 100, .height = 40};
    // Every row starts from a new state, so its first write is compared with the initial value.
    // Writing false and 0 is therefore silent, while the first 0.5 is a change.
    const std::vector<Case> cases = {
        {"same frame twice",
         [&](auto& s) {
             s.setFooterContentFrame(frame);
             s.setFooterContentFrame(frame);
         },
         1},
        {"frame differing only in width",
         [&](auto& s) {
             s.setCommandListViewportFrame(frame);
             // One differing member, 101 against 100 in width, makes it another frame.
             s.setCommandListViewportFrame({.x = 0, .y = 0, .width = 101, .height = 40});
         },
         2},
        {"initial values",
         [](auto& s) {
             s.setIsShowResultsSelected(false);
             s.setLoadingMorphProgress(0);
         },
         0},
        {"same progress",
         [](auto& s) {
             s.setLoadingMorphProgress(0.5);
             s.setLoadingMorphProgress(0.5);
         },
         1},
        {"NaN progress",
         [](auto& s) {
             // NaN never equals itself, so both writes count as changes and the expected number is
             // 2.
             s.setLoadingMorphProgress(NAN);
             s.setLoadingMorphProgress(NAN);
         },
         2},
        {"index",
         [](auto& s) {
             s.setSelectedTrackingTimelineEventIndex(2);
             s.setSelectedTrackingTimelineEventIndex(2);
         },
         1},
    };
    for (const auto& c : cases) {
        LauncherSceneState state;
        int notifications = 0;
        // The field is ignored on purpose: a setter that also reported a second field would raise
        // the count and fail.
        const auto connection = state.changed.connect([&](Field) { ++notifications; });
        c.write(state);
        EXPECT_EQ(notifications, c.notifications) << c.name;
    }
}
