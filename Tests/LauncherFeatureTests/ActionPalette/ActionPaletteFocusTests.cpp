/*
 * Drives ActionPaletteFocus through scripted steps on a manually advanced clock and compares its
 * whole state after each one. Most tests hand run a table of Step values; run builds a fresh
 * PaletteFocusFixture, applies any setup, then acts and checks in order. Steps build on each
 * other, so a wait counts from wherever the earlier steps left the clock. The timings centre on
 * the 180 ms between taking focus and the open transition counting as settled.
 */
#include "LauncherFeature/ActionPalette/ActionPaletteFocus.hpp"
#include "LauncherFeature/Scene/LauncherViewLifecycleBridge.hpp"
#include "Support/ManualExecutor.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace kestrovane;
using namespace std::chrono_literals;

namespace {

using State = ActionPaletteFocus::State;

// Member order matters: main is built on clock, bridge on main, and focus on both main and bridge.
// Destruction runs in reverse, so focus goes before the executor and bridge it was given. The
// bridge exists even when hasBridge is false; focus then just receives a null pointer.
struct PaletteFocusFixture {
    FakeClock clock;
    ManualExecutor main{clock};
    LauncherViewLifecycleBridge bridge{main};
    std::unique_ptr<ActionPaletteFocus> focus;

    explicit PaletteFocusFixture(bool hasBridge)
        : focus(std::make_unique<ActionPaletteFocus>(main, hasBridge ? &bridge : nullptr)) {
        // Tests start with a visible snapshot. One that needs it hidden must change it in setUp,
        // before the first step registers an owner.
        focus->setSnapshotVisible(true);
    }
};

struct Step {
    const char* what;
    std::function<void(PaletteFocusFixture&)> act;
    State expected;
};

const auto appear = [](PaletteFocusFixture& f) { f.focus->registerFocusOwner(); };
const auto disappear = [](PaletteFocusFixture& f) { f.focus->unregisterFocusOwner(); };
const auto nextTurn = [](PaletteFocusFixture& f) { f.main.runUntilIdle(); };
const auto dismiss = [](PaletteFocusFixture& f) { f.bridge.prepareForDismissal([] {}); };
// The executor is drained here because the effect of being presented is checked straight after
// this step. Draining does not use up any of the 180 ms: the replacement test still needs 100 + 80
// ms after it.
const auto present = [](PaletteFocusFixture& f) {
    f.bridge.presented();
    f.main.runUntilIdle();
};
auto wait(std::chrono::milliseconds interval) {
    // The interval is captured by value because the returned function runs after wait has
    // returned.
    return [interval](PaletteFocusFixture& f) { f.main.advance(interval); };
}

constexpr State released{};
constexpr State opening{.allowsFocus = true, .isOpenTransitionSettled = false, .actionSearchIsFocused = true};
constexpr State settled{.allowsFocus = true, .isOpenTransitionSettled = true, .actionSearchIsFocused = true};

// setUp runs before the first step and its resulting state is not checked. A failed expectation
// does not stop the loop, so later steps continue from the actual state, and one fault can show up
// as several failures.
void run(bool hasBridge, const std::vector<Step>& steps, const std::function<void(PaletteFocusFixture&)>& setUp = {}) {
    PaletteFocusFixture fixture(hasBridge);
    if (setUp) {
        setUp(fixture);
    }
    for (const auto& step : steps) {
        step.act(fixture);
        EXPECT_EQ(fixture.focus->state(), step.expected) << step.what;
    }
}

} // namespace

// Checks both sides of the limit: after 179 ms the state is still opening, and 1 ms more settles
// it. The yield before them adds no time. The result must be the same with and without a bridge.
TEST(ActionPaletteFocusTests, FieldTakesFocusAtOnceAndSettles180msAfterAYield) {
    for (const bool hasBridge : {false, true}) {
        SCOPED_TRACE(hasBridge ? "in the panel" : "without a panel");
        run(hasBridge, {
                           {"appears", appear, opening},
                           {"yields", nextTurn, opening},
                           {"179 ms", wait(179ms), opening},
                           {"180 ms", wait(1ms), settled},
                           {"removed", disappear, released},
                       });
    }
}

// The 500 ms wait is far longer than the 180 ms settle time, so a timer that survived the
// dismissal would show up as a state other than released.
TEST(ActionPaletteFocusTests, DismissalReleasesAndPresentationStartsAgain) {
    run(true, {
                  {"appears", appear, opening},
                  {"settles", wait(180ms), settled},
                  {"panel dismisses", dismiss, released},
                  {"nothing retakes it", wait(500ms), released},
                  {"panel presented", present, opening},
                  {"settles again", wait(180ms), settled},
              });
}

// dismiss is passed as setUp, so the panel is already on its way out when the owner registers.
// Registration alone then gives no focus however long it waits; presentation starts the usual 180
// ms.
TEST(ActionPaletteFocusTests, AppearingWhileDismissingWaitsForThePanel) {
    run(true,
        {
            {"appears", appear, released},
            {"time passes", wait(500ms), released},
            {"panel presented", present, opening},
            {"settles", wait(180ms), settled},
        },
        dismiss);
}

// The two waits add up to 200 ms, past the 180 ms at which the cancelled task would have settled.
// The final presentation shows that unregistering also removed the owner, so there is nothing to
// give focus back to.
TEST(ActionPaletteFocusTests, RemovingBefore180msCancelsTheTask) {
    run(true, {
                  {"appears", appear, opening},
                  {"100 ms", wait(100ms), opening},
                  {"removed", disappear, released},
                  {"task would have ended", wait(100ms), released},
                  {"no longer an owner", present, released},
              });
}

// The first task would end at 180 ms. Presenting at 100 ms moves the end to 280 ms, so the state
// at 200 ms must still be opening and only the last 80 ms settle it.
TEST(ActionPaletteFocusTests, ANewTaskReplacesThePendingOne) {
    run(true, {
                  {"appears", appear, opening},
                  {"100 ms", wait(100ms), opening},
                  {"presented again", present, opening},
                  {"first task's end", wait(100ms), opening},
                  {"second task's end", wait(80ms), settled},
              });
}

// Setup hides the snapshot before the owner appears. Making it visible afterwards neither revives
// that task nor starts another, so even 500 ms later the state is opening.
TEST(ActionPaletteFocusTests, ATaskStartedWhileTheSnapshotWasHiddenNeverSettles) {
    run(true,
        {
            {"appears", appear, opening},
            {"palette shown", [](PaletteFocusFixture& f) { f.focus->setSnapshotVisible(true); }, opening},
            {"time passes", wait(500ms), opening},
        },
        [](PaletteFocusFixture& f) { f.focus->setSnapshotVisible(false); });
}

TEST(ActionPaletteFocusTests, DestroyingThePaletteDropsItsPendingTask) {
    PaletteFocusFixture fixture(true);
    fixture.focus->registerFocusOwner();
    // The owner's task is still pending here. Advancing the clock and presenting the bridge
    // afterwards exercise both routes that could still reach the destroyed object.
    fixture.focus.reset();
    fixture.main.advance(500ms);
    fixture.bridge.presented();
    fixture.main.runUntilIdle();
    EXPECT_EQ(fixture.main.pendingCount(), 0u); // the stale task ran and touched nothing
}

// The connection is made after the owner registers, so the change to opening is not counted.
// Setting focus to the value it already has adds nothing; settling makes the count 1 and losing
// search focus makes it 2.
TEST(ActionPaletteFocusTests, NotifiesOnlyOnChange) {
    PaletteFocusFixture fixture(false);
    fixture.focus->registerFocusOwner();
    int notifications = 0;
    const auto connection = fixture.focus->changed.connect([&] { ++notifications; });
    fixture.focus->setActionSearchFocused(true);
    fixture.main.runUntilIdle();
    EXPECT_EQ(notifications, 0);
    fixture.main.advance(180ms);
    EXPECT_EQ(notifications, 1);
    fixture.focus->setActionSearchFocused(false);
    EXPECT_FALSE(fixture.focus->state().actionSearchIsFocused);
    EXPECT_EQ(notifications, 2);
}
