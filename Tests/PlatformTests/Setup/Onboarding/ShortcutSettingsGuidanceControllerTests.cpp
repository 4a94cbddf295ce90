/*
 * Runs the guidance loop on a fake clock: the controller asks for a look, reports the guidance it
 * gets, presents or hides the anchor, then waits before asking again. The fixture stands at both
 * ends, storing the looks asked for in looks and the anchors handed out in presented, so a test
 * answers by hand and moves time with main.advance. Cancelling or starting anew ends the running
 * loop.
 */
#include "Platform/Setup/Onboarding/ShortcutSettingsGuidanceController.hpp"

#include "Support/ManualExecutor.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace kestrovane;

namespace {

using Guidance = ShortcutSettingsGuidance;
constexpr auto pauseAfterLook = ShortcutSettingsGuidanceController::pauseBetweenInspections;

class ShortcutSettingsGuidanceControllerTests : public ::testing::Test {
protected:
    // One inspection the controller has asked for, held open until the test answers it. The answer
    // can be given once; the token tells whether the loop that asked has been cancelled.
    struct Look {
        CancellationToken token;
        OnceCallable<void(ShortcutSettingsLook)> answer;

        // Answers with guidance and no anchor. Tests that need an anchor call answer directly with
        // ShortcutSettingsLook::of.
        void operator()(Guidance guidance) { answer(ShortcutSettingsLook::guidanceOnly(std::move(guidance))); }
    };

    // The returned handler holds a reference to the vector, which must outlive the loop.
    ShortcutSettingsGuidanceController::Handler recorder(std::vector<Guidance>& into) {
        return [&into](const Guidance& guidance) { into.push_back(guidance); };
    }

    FakeClock clock;
    ManualExecutor main{clock};
    // The controller's callbacks write to looks and presented, so both are declared before it and
    // outlive it.
    std::vector<Look> looks;
    std::vector<std::optional<ShortcutSettingsAnchor>> presented;
    ShortcutSettingsGuidanceController controller{
        [this](CancellationToken token, OnceCallable<void(ShortcutSettingsLook)> answer) {
            looks.push_back({std::move(token), std::move(answer)});
        },
        main, [this](const std::optional<ShortcutSettingsAnchor>& anchor) { presented.push_back(anchor); }};
};

TEST_F(ShortcutSettingsGuidanceControllerTests, ReportsEachLookThenPausesAQuarterSecond) {
    std::vector<Guidance> reported;
    const auto cancel = controller.start(recorder(reported));
    // The first look is asked for at once, with no pause before it.
    ASSERT_EQ(looks.size(), 1U);
    looks[0](Guidance::ApplyChanges{});
    EXPECT_EQ(reported, (std::vector<Guidance>{Guidance::ApplyChanges{}}));
    // The pause runs from the answer, not from the request: at 249 ms there is still one look, at
    // 250 ms the second is asked for.
    main.advance(std::chrono::milliseconds(249));
    EXPECT_EQ(looks.size(), 1U);
    main.advance(std::chrono::milliseconds(1));
    ASSERT_EQ(looks.size(), 2U);
    looks[1](Guidance::ReleaseShortcut{ShortcutReservation::system});
    EXPECT_EQ(reported.size(), 2U);

    cancel();
    EXPECT_FALSE(controller.isRunning());
    main.advance(std::chrono::seconds(1));
    EXPECT_EQ(looks.size(), 2U); // the pause ended with the loop
}

TEST_F(ShortcutSettingsGuidanceControllerTests, ANewStartEndsTheOldLoopAndItsCancelNoLongerActs) {
    std::vector<Guidance> first;
    std::vector<Guidance> second;
    const auto cancelFirst = controller.start(recorder(first));
    const auto cancelSecond = controller.start(recorder(second));
    EXPECT_TRUE(looks[0].token.isCancelled());
    looks[0](Guidance::ApplyChanges{}); // late: dropped unreported
    EXPECT_TRUE(first.empty());

    // A cancel belongs to the loop its start created. The first one must leave the second loop
    // running, or a late clean-up would stop its successor.
    cancelFirst();
    EXPECT_TRUE(controller.isRunning());
    looks[1](Guidance::NotVisible{});
    EXPECT_EQ(second, (std::vector<Guidance>{Guidance::NotVisible{}}));
    cancelSecond();
    EXPECT_FALSE(controller.isRunning());
}

TEST_F(ShortcutSettingsGuidanceControllerTests, AHandlerThatStopsTheLoopEndsIt) {
    std::function<void()> cancel;
    int reports = 0;
    // The handler calls cancel by reference, which works because start returns before a look is
    // answered; by then cancel is assigned.
    cancel = controller.start([&](const Guidance&) {
        ++reports;
        cancel();
    });
    looks[0](Guidance::ApplyChanges{});
    // One second would cover four pauses, so a loop that survived its handler's cancel would show
    // up as further looks.
    main.advance(std::chrono::seconds(1));
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(looks.size(), 1U);
}

TEST_F(ShortcutSettingsGuidanceControllerTests, AnAnchorIsDrawnAfterItsGuidanceIsToldAndHiddenWithoutOne) {
    const ShortcutSettingsAnchor anchor{{0, 0, 600, 400}, {20, 30, 100, 24}, Guidance::Spotlight{}};
    std::vector<Guidance> reported;
    std::vector<std::size_t> presentedWhenReported;
    const auto cancel = controller.start([&](const Guidance& guidance) {
        reported.push_back(guidance);
        // Notes how many presentations had happened when the handler ran. A 0 here, with one
        // anchor in presented afterwards, proves the handler is told first.
        presentedWhenReported.push_back(presented.size());
    });
    presented.clear(); // the start's own hiding
    looks[0].answer(ShortcutSettingsLook::of(anchor));
    EXPECT_EQ(presentedWhenReported, (std::vector<std::size_t>{0}));
    EXPECT_EQ(presented, (std::vector<std::optional<ShortcutSettingsAnchor>>{anchor}));

    main.advance(pauseAfterLook);
    looks[1].answer(ShortcutSettingsLook::of(ShortcutSettingsReading::NotVisible{}));
    EXPECT_EQ(reported.back(), Guidance(Guidance::NotVisible{}));
    EXPECT_EQ(presented.back(), std::nullopt);

    // Stopping hides the arrow.
    main.advance(pauseAfterLook);
    looks[2].answer(ShortcutSettingsLook::of(anchor));
    cancel();
    EXPECT_EQ(presented.back(), std::nullopt);
}

TEST_F(ShortcutSettingsGuidanceControllerTests, AHandlerThatStopsOnAnAnchorsGuidanceKeepsItUndrawn) {
    std::function<void()> cancel;
    cancel = controller.start([&](const Guidance&) { cancel(); });
    presented.clear();
    looks[0].answer(ShortcutSettingsLook::of(
        ShortcutSettingsAnchor{{0, 0, 600, 400}, {20, 30, 100, 24}, Guidance::ApplyChanges{}}));
    // The single nullopt is the hiding done by cancel. The controller must notice after the
    // handler returns that its loop has ended, or the anchor would follow and stay on screen.
    EXPECT_EQ(presented, (std::vector<std::optional<ShortcutSettingsAnchor>>{std::nullopt}));
}

TEST_F(ShortcutSettingsGuidanceControllerTests, AHeldKeyIsToBeReleasedAndAFreeOneOnlyApplied) {
    using Reservation = ShortcutReservation;
    // A holder given with the reservation is carried through unchanged into the ReleaseShortcut
    // guidance.
    const HotKeyHolder openbox{.program = "Openbox", .configuration = "~/.config/openbox/rc.xml"};
    EXPECT_EQ(ShortcutSettingsGuidanceController::guidance({Reservation::spotlightSearch}),
              Guidance(Guidance::ReleaseShortcut{Reservation::spotlightSearch}));
    EXPECT_EQ(ShortcutSettingsGuidanceController::guidance({Reservation::system, openbox}),
              Guidance(Guidance::ReleaseShortcut{Reservation::system, openbox}));
    EXPECT_EQ(ShortcutSettingsGuidanceController::guidance({Reservation::none}), Guidance(Guidance::ApplyChanges{}));
    // An unknown reservation is treated like a free key: without a known holder there is nothing
    // to name for release.
    EXPECT_EQ(ShortcutSettingsGuidanceController::guidance({Reservation::unknown}), Guidance(Guidance::ApplyChanges{}));
}

} // namespace
