/*
 * Checks the loop that looks for shortcut guidance, reports it and looks again after a pause. The
 * controller's look function is replaced by one that only stores the token and the answer callback
 * in `looks`, so a test decides when each look ends. Time passes only through ManualExecutor,
 * which makes the pause exact.
 */
#include "Platform/Onboarding/ShortcutSettingsGuidanceController.hpp"

#include "KestrovaneShared/ManualExecutor.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace kestrovane;

namespace {

using Guidance = ShortcutSettingsGuidance;

class ShortcutSettingsGuidanceControllerTests : public ::testing::Test {
protected:
    struct Look {
        CancellationToken token;
        OnceCallable<void(Guidance)> answer;
    };

    ShortcutSettingsGuidanceController::Handler recorder(std::vector<Guidance>& into) {
        return [&into](const Guidance& guidance) { into.push_back(guidance); };
    }

    FakeClock clock;
    ManualExecutor main{clock};
    // Declared before the controller, whose look function appends to it.
    std::vector<Look> looks;
    ShortcutSettingsGuidanceController controller{[this](CancellationToken token, OnceCallable<void(Guidance)> answer) {
                                                      looks.push_back({std::move(token), std::move(answer)});
                                                  },
                                                  main};
};

TEST_F(ShortcutSettingsGuidanceControllerTests, ReportsEachLookThenPausesAQuarterSecond) {
    std::vector<Guidance> reported;
    const auto cancel = controller.start(recorder(reported));
    ASSERT_EQ(looks.size(), 1U);
    looks[0].answer(Guidance::ApplyChanges{});
    EXPECT_EQ(reported, (std::vector<Guidance>{Guidance::ApplyChanges{}}));
    // The pause is 250 ms: nothing happens at 249, and one more millisecond brings the second
    // look.
    main.advance(std::chrono::milliseconds(249));
    EXPECT_EQ(looks.size(), 1U);
    main.advance(std::chrono::milliseconds(1));
    ASSERT_EQ(looks.size(), 2U);
    looks[1].answer(Guidance::ReleaseShortcut{ShortcutReservation::system});
    EXPECT_EQ(reported.size(), 2U);

    // Cancelled during the pause after the second look; a whole second later there is still no
    // third.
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
    looks[0].answer(Guidance::ApplyChanges{}); // late: dropped unreported
    EXPECT_TRUE(first.empty());

    // The first cancel belongs to a loop already replaced, so it must leave the second one
    // running.
    cancelFirst();
    EXPECT_TRUE(controller.isRunning());
    looks[1].answer(Guidance::NotVisible{});
    EXPECT_EQ(second, (std::vector<Guidance>{Guidance::NotVisible{}}));
    cancelSecond();
    EXPECT_FALSE(controller.isRunning());
}

TEST_F(ShortcutSettingsGuidanceControllerTests, AHandlerThatStopsTheLoopEndsIt) {
    // Declared apart from its assignment because the handler calls it. The handler first runs when
    // the look is answered, by which time start() has returned and filled it.
    std::function<void()> cancel;
    int reports = 0;
    cancel = controller.start([&](const Guidance&) {
        ++reports;
        cancel();
    });
    looks[0].answer(Guidance::ApplyChanges{});
    main.advance(std::chrono::seconds(1));
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(looks.size(), 1U);
}

TEST_F(ShortcutSettingsGuidanceControllerTests, AHeldKeyIsToBeReleasedAndAFreeOneOnlyApplied) {
    using Reservation = ShortcutReservation;
    EXPECT_EQ(ShortcutSettingsGuidanceController::guidance(Reservation::spotlightSearch),
              Guidance(Guidance::ReleaseShortcut{Reservation::spotlightSearch}));
    EXPECT_EQ(ShortcutSettingsGuidanceController::guidance(Reservation::system),
              Guidance(Guidance::ReleaseShortcut{Reservation::system}));
    EXPECT_EQ(ShortcutSettingsGuidanceController::guidance(Reservation::none), Guidance(Guidance::ApplyChanges{}));
    // An unknown state is treated like a free key: without proof that something holds it, the user
    // is not told to release it.
    EXPECT_EQ(ShortcutSettingsGuidanceController::guidance(Reservation::unknown), Guidance(Guidance::ApplyChanges{}));
}

} // namespace
