/*
 * Checks the operations that act on the launcher's surfaces: focusing the search field, moving
 * along a tracking timeline, revealing the results behind an answer and setting the loading
 * target. LauncherSceneSurfaceOperations reads the scene through a snapshot callback, writes to a
 * shared LauncherSceneState, calls search actions and announces its own changes through a signal.
 * The fixture records search actions and focus changes in one list, so their order is tested too.
 * Time passes only when a test advances the manual executor, which makes the focus delays exact.
 */
#include "LauncherFeature/Scene/LauncherSceneSurfaceOperations.hpp"

#include "LauncherFeature/Scene/LauncherSceneState.hpp"
#include "Support/ManualExecutor.hpp"

#include "SceneCommands.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace kestrovane;
using namespace kestrovane::test;
using namespace std::chrono_literals;
using SurfaceField = LauncherSceneSurfaceOperations::Field;

namespace {

// The timeline test takes its first c.events entries from here, so a row there can ask for three
// at most.
const std::vector<LauncherTrackingEventContent> threeEvents = {
    {.date = "Mon", .status = "Accepted"}, {.date = "Tue", .status = "In transit"}, {.date = "Wed", .status = "Out"}};

// Members are built in the order declared, and each needs the ones before it: the executor its
// clock, the operations the state and executor, the focus log the operations. The callbacks
// capture this, so a fixture must stay where it was built.
struct OperationsFixture {
    std::vector<std::string> calls;
    FakeClock clock;
    ManualExecutor executor{clock};
    LauncherSceneState state;
    LauncherSceneSnapshot snapshot;
    // The callback returns a reference to the member, so a test can change the snapshot after
    // construction and the operations see it on their next read.
    LauncherSceneSurfaceOperations operations{
        state, executor, [this]() -> const LauncherSceneSnapshot& { return snapshot; }, recordingSearch()};
    // Each change of the search field's focus, as the view would see it.
    SignalConnection focusLog = operations.changed.connect([this](SurfaceField field) {
        if (field == SurfaceField::searchIsFocused) {
            calls.push_back(operations.searchIsFocused() ? "focused" : "unfocused");
        }
    });

    // Returns the calls so far and empties the list, which also lets a case discard the noise of
    // its own setup.
    std::vector<std::string> take() { return std::exchange(calls, {}); }

    // Records the two selection actions as text. The excluded id is written out, with "none" when
    // the operations exclude nothing.
    LauncherSceneActions::Search recordingSearch() {
        LauncherSceneActions::Search search;
        search.select = [this](const LauncherCommand& command, SelectionSource) {
            calls.push_back("select " + command.id());
        };
        search.selectFirstVisible = [this](const std::optional<std::string>& excluded, SelectionSource) {
            calls.push_back("select first but " + excluded.value_or("none"));
        };
        return search;
    }

    // With an empty vector the command is still opened, only without events, which is the state
    // the "no events" rows need.
    void openTimeline(std::vector<LauncherTrackingEventContent> events) {
        snapshot.presentation.openedTrackingCommand = trackingCommand("tracking:1", "LX1", std::move(events));
    }
};

} // namespace

// Focus is set repeatedly because the field may lose it in between. Each step writes true, and a
// write that changes nothing leaves no entry, so the cases unfocus the field by hand to make a
// later step visible.
TEST(LauncherSceneSurfaceOperationsTests, TheFocusTaskSetsFocusNextTurnAfter50msAndWhenForcedAfter300msMore) {
    struct Case {
        const char* name;
        std::function<void(OperationsFixture&)> steps;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases = {
        {"unforced: next turn, then after 50 ms (no change, no notice)",
         [](auto& f) {
             f.operations.focusSearch(false);
             // Marks the log before the executor runs: "focused" must come after it, since a
             // request does not set focus in the same turn.
             f.calls.push_back("requested");
             f.executor.runUntilIdle();
             f.operations.setSearchIsFocused(false); // the field lost focus meanwhile
             f.executor.advance(49ms);
             f.calls.push_back("49 ms");
             f.executor.advance(1ms);
             // Far beyond the forced step's 300 ms, so a third attempt by an unforced request
             // would have had time to run.
             f.executor.advance(1s);
         },
         {"requested", "focused", "unfocused", "49 ms", "focused"}},
        {"forced while focused: cleared first, set next turn, after 50 ms and 300 ms more",
         [](auto& f) {
             f.operations.setSearchIsFocused(true);
             f.operations.setFocusedInlineArgumentID("due");
             f.take();
             f.operations.focusSearch(true);
             // A forced request clears the inline argument's focus at once, before the executor
             // has run anything.
             EXPECT_FALSE(f.operations.focusedInlineArgumentID());
             f.executor.runUntilIdle();
             // The pauses add up: the second step comes 300 ms after the first, 350 ms after the
             // next turn. Stopping 1 ms short shows that neither step is early.
             for (const auto pause : {50ms, 300ms}) {
                 f.operations.setSearchIsFocused(false);
                 f.executor.advance(pause - 1ms);
                 f.calls.push_back("almost");
                 f.executor.advance(1ms);
             }
         },
         {"unfocused", "focused", "unfocused", "almost", "focused", "unfocused", "almost", "focused"}},
        {"a new request cancels the pending one",
         [](auto& f) {
             // The field is not focused yet, so the clearing done by a forced request changes
             // nothing and the log does not begin with "unfocused".
             f.operations.focusSearch(true);
             f.operations.focusSearch(false);
             f.executor.runUntilIdle();
             f.operations.setSearchIsFocused(false);
             f.executor.advance(1s); // only the second task's 50 ms step
         },
         {"focused", "unfocused", "focused"}},
        {"a release during the 50 ms pause leaves the field unfocused",
         [](auto& f) {
             f.operations.focusSearch(true);
             f.executor.runUntilIdle();
             f.executor.advance(20ms);
             f.operations.releaseSearchFocus();
             f.executor.advance(1s);
         },
         {"focused", "unfocused"}},
        {"a release before the next turn stops it at once",
         [](auto& f) {
             f.operations.focusSearch(false);
             // Focus was never set, so the release has nothing to announce and the log stays
             // empty.
             f.operations.releaseSearchFocus();
             f.executor.advance(1s);
         },
         {}},
    };
    for (const auto& c : cases) {
        OperationsFixture f;
        c.steps(f);
        EXPECT_EQ(f.take(), c.calls) << c.name;
        // No step may leave work behind in the executor, whether the task finished, was replaced
        // or was released.
        EXPECT_EQ(f.executor.pendingCount(), 0u) << c.name;
    }
}

// The handle of the focus task lies in the shared state, while the work it does belongs to the
// operations, so the two can end at different times.
TEST(LauncherSceneSurfaceOperationsTests, TheFocusTaskIsForgottenOnReleaseAndDropsWithTheOperations) {
    FakeClock clock;
    ManualExecutor executor{clock};
    LauncherSceneState state;
    LauncherSceneSnapshot snapshot;
    {
        // Lives in an inner scope so that it is destroyed before the state and executor, with the
        // last request still waiting.
        LauncherSceneSurfaceOperations operations(state, executor,
                                                  [&]() -> const LauncherSceneSnapshot& { return snapshot; }, {});
        operations.focusSearch(true);
        ASSERT_TRUE(state.focusTask);
        operations.releaseSearchFocus();
        EXPECT_FALSE(state.focusTask);
        operations.focusSearch(true);
    }
    executor.advance(1s); // the task outlived the operations: it must do nothing
    SUCCEED();
}

TEST(LauncherSceneSurfaceOperationsTests, TimelineMovesAndClampsStayOnTheTimeline) {
    struct Case {
        const char* name;
        int events;
        int index;
        std::function<void(LauncherSceneSurfaceOperations&)> operation;
        int result;
    };
    const auto move = [](int step) {
        // The step is captured by value because the returned function runs long after this
        // parameter is gone.
        return [step](LauncherSceneSurfaceOperations& o) { o.moveTrackingTimeline(step); };
    };
    const auto clamp = [](LauncherSceneSurfaceOperations& o) { o.clampTrackingSelection(); };
    // The result is held between 0 and the last event: 0 + 5 over three events stops at 2, and
    // index 4 over two events becomes 1. An empty timeline gives 0 whatever the index was.
    const std::vector<Case> cases = {
        {"Up at the first event", 3, 0, move(-1), 0},
        {"Down", 3, 0, move(1), 1},
        {"Down at the last event", 3, 2, move(1), 2},
        {"Up from the middle", 3, 1, move(-1), 0},
        {"Page Down past the end", 3, 0, move(5), 2},
        {"no events", 0, 2, move(1), 0},
        {"clamp after the timeline shrank", 2, 4, clamp, 1},
        {"clamp inside", 3, 1, clamp, 1},
        {"clamp without events", 0, 2, clamp, 0},
    };
    for (const auto& c : cases) {
        OperationsFixture f;
        std::vector<LauncherTrackingEventContent> events(threeEvents.begin(), threeEvents.begin() + c.events);
        f.openTimeline(events);
        // Written straight to the state, so a case can start past the end of its timeline, as
        // after the timeline shrank.
        f.state.setSelectedTrackingTimelineEventIndex(c.index);
        c.operation(f.operations);
        EXPECT_EQ(f.state.selectedTrackingTimelineEventIndex(), c.result) << c.name;
    }
}

// Revealing selects first and focuses the search field afterwards. If the answer is the only
// result, nothing is selected, focused or expanded.
TEST(LauncherSceneSurfaceOperationsTests, RevealExpandsAndSelectsIntoTheResultsUnlessNoneIsLeft) {
    struct Case {
        const char* name;
        LauncherSceneSnapshot snapshot;
        std::vector<std::string> calls;
        bool expanded;
    };
    // A calculator answer is excluded from the selection because it is not in the list. A tracking
    // answer has a row there, so it is selected directly, even as the only result.
    const std::vector<Case> cases = {
        {"the answer is the only result", searching("2+2", {calculatorCommand()}), {}, false},
        {"a calculator answer over an application",
         searching("2+2", {calculatorCommand(), applicationCommand("Calc")}),
         {"select first but calc:4", "focused"},
         true},
        {"no answer", searching("calc", {applicationCommand("Calc")}), {"select first but none", "focused"}, true},
        {"a tracking answer stays in the list and is selected",
         searching("LX1", {trackingCommand("tracking:1", "LX1", threeEvents)}),
         {"select tracking:1", "focused"},
         true},
    };
    for (const auto& c : cases) {
        OperationsFixture f;
        f.snapshot = c.snapshot;
        f.state.setIsShowResultsSelected(true);
        f.state.setSelectedTrackingTimelineEventIndex(2);
        f.operations.revealInlineResults();
        // Runs the focus steps to their end; as the field stays focused, they add a single
        // "focused".
        f.executor.advance(1s);
        EXPECT_EQ(f.take(), c.calls) << c.name;
        EXPECT_EQ(f.state.isInlineResultsExpanded(), c.expanded) << c.name;
        // It was set to true above: a successful reveal clears it, and a refused one leaves it
        // alone.
        EXPECT_EQ(f.state.isShowResultsSelected(), !c.expanded) << c.name;
    }
}

TEST(LauncherSceneSurfaceOperationsTests, LoadingSetsTheMorphTargetAndNotifiesOnlyOnChange) {
    OperationsFixture f;
    int notices = 0;
    // Adds 1 for the loading target and 0 for any other field, so unrelated notices do not count.
    const auto connection =
        f.operations.changed.connect([&](SurfaceField field) { notices += field == SurfaceField::loadingMorphTarget; });
    // The target already starts at 0, so this call is silent, as is the repeated true below. Only
    // 0 to 1 and 1 to 0 remain, which makes two notices.
    f.operations.updateLoading(false);
    f.operations.updateLoading(true);
    f.operations.updateLoading(true);
    EXPECT_EQ(f.operations.loadingMorphTarget(), 1);
    f.operations.updateLoading(false);
    EXPECT_EQ(f.operations.loadingMorphTarget(), 0);
    EXPECT_EQ(notices, 2);
    // The view animates the progress itself; the target never writes it.
    EXPECT_EQ(f.state.loadingMorphProgress(), 0);
}
