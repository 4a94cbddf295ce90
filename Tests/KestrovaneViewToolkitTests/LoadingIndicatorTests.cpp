/*
 * Checks the loading indicators twice over: as plain calculations, then as live QML items. The
 * metric and pause-rule tests feed tables of inputs to free functions and need no application or
 * engine. The two fixtures build real items and keep one order: application, prepared engine,
 * installed environment, then the item, because the item takes its reduced-motion setting or its
 * clock from that environment. The dots tests drive time with a fake clock and emit the window's
 * frame signal by hand, which makes frame counts and seconds exact.
 */
#include "KestrovaneViewToolkit/LauncherViewEnvironment.hpp"
#include "KestrovaneViewToolkit/Loading/FluidDotsPauseRule.hpp"
#include "KestrovaneViewToolkit/Loading/FluidDotsView.hpp"
#include "KestrovaneViewToolkit/Loading/LauncherActivityRing.hpp"
#include "KestrovaneViewToolkit/Loading/LoadingIndicatorMetrics.hpp"
#include "Support/ManualExecutor.hpp"
#include "Support/Qt/QtTestApplication.hpp"
#include "ToolkitTestSupport.hpp"

#include <QApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace std::chrono_literals;

namespace {

TEST(LoadingIndicatorMetricsTests, EachContentSizeHasItsDotsCaptionSpacingAndPadding) {
    struct Case {
        LoadingContentSize size;
        LoadingContentMetrics expected;
        double dotsFrame;
    };
    const Case cases[] = {
        {LoadingContentSize::compact, {18, 11, 7, 0}, 29.7},
        {LoadingContentSize::morph, {30, 20, 10, 12}, 49.5},
        {LoadingContentSize::prominent, {34, 18, 10, 8}, 56.1},
    };
    for (const auto& c : cases) {
        const auto metrics = loadingContentMetrics(c.size);
        EXPECT_EQ(metrics.dotsSide, c.expected.dotsSide);
        EXPECT_EQ(metrics.captionFontSize, c.expected.captionFontSize);
        EXPECT_EQ(metrics.spacing, c.expected.spacing);
        EXPECT_EQ(metrics.horizontalPadding, c.expected.horizontalPadding);
        // The frame around the dots is 1.65 times their side: 18 gives 29.7, 30 gives 49.5 and 34
        // gives 56.1. The tolerance absorbs floating-point rounding in that product.
        EXPECT_NEAR(fluidDotsFrameSide(metrics.dotsSide), c.dotsFrame, 1e-9);
    }
}

TEST(LoadingIndicatorMetricsTests, TopGlowWidthLiesBetweenItsFloorAndItsShareOfTheStrip) {
    struct Case {
        double offered;
        std::optional<double> expected;
    };
    // Three limits meet here: 0.46 of the strip, a floor of 260, and a cap of 0.72 of the strip
    // that beats the floor. For 400 the share is only 184, so the floor lifts it to 260, still
    // under the cap of 288. For 300 the cap is 216 and wins over the floor. A strip of zero or
    // negative width gives no value rather than a width of zero.
    const Case cases[] = {
        {690, 317.4}, // 0.46 of the strip
        {400, 260},   // the floor, below 0.72 × 400
        {300, 216},   // 0.72 of the strip
        {0, std::nullopt}, {-10, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offered);
        const auto width = topLoadingGlowWidth(c.offered);
        ASSERT_EQ(width.has_value(), c.expected.has_value());
        if (width) {
            EXPECT_NEAR(*width, *c.expected, 1e-9);
        }
    }
}

TEST(LoadingIndicatorMetricsTests, ActivityRingLeavesItsGapAcrossTheTop) {
    const auto arc = activityRingArc();
    // The arc sweeps 280.8 degrees, so the gap is the remaining 79.2, running from 309.6 through
    // 360 to 28.8.
    EXPECT_NEAR(arc.startDegrees, 28.8, 1e-9);
    EXPECT_NEAR(arc.endDegrees, 309.6, 1e-9);
}

TEST(FluidDotsPauseRuleTests, DotsDrawOnlyWhileTheyCanBeSeen) {
    const FluidDotsVisibility seen{true, true, 1.0, QSizeF(49.5, 49.5), true, true};
    struct Case {
        const char* name;
        FluidDotsVisibility visibility;
        bool draws;
    };
    // Changes a copy of `seen`, so a case built with it differs from the visible state in one
    // condition and a failure points straight at that condition.
    auto with = [&](auto change) {
        auto visibility = seen;
        change(visibility);
        return visibility;
    };
    // The opacity limit sits between two neighbouring cases: 0.02 still draws, 0.01 does not. One
    // side of zero length is enough to stop drawing, even if the other is not zero.
    const Case cases[] = {
        {"seen", seen, true},
        {"opacity 0.02", with([](auto& v) { v.opacity = 0.02; }), true},
        {"opacity 0.01", with([](auto& v) { v.opacity = 0.01; }), false},
        {"no parent", with([](auto& v) { v.hasParent = false; }), false},
        {"hidden", with([](auto& v) { v.isVisible = false; }), false},
        {"zero height", with([](auto& v) { v.size.setHeight(0); }), false},
        {"zero width", with([](auto& v) { v.size.setWidth(0); }), false},
        {"window hidden", with([](auto& v) { v.windowVisible = false; }), false},
        {"window covered", with([](auto& v) { v.windowExposed = false; }), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fluidDotsDraw(c.visibility), c.draws) << c.name;
    }
}

TEST(FluidDotsPauseRuleTests, ResolutionIsThePixelSizeAndAtLeastOneEachWay) {
    // Each side is multiplied by the pixel ratio and then held to at least 1: 49.5 at ratio 2
    // gives 99, while a height of 0 gives 1.
    EXPECT_EQ(fluidDotsResolution(QSizeF(0, 0), 1), QSizeF(1, 1));
    EXPECT_EQ(fluidDotsResolution(QSizeF(49.5, 0), 2), QSizeF(99, 1));
    EXPECT_EQ(fluidDotsResolution(QSizeF(30, 20), 1.5), QSizeF(45, 30));
}

class ActivityRingTests : public ::testing::Test {
protected:
    void SetUp() override { ToolkitTestSupport::prepareEngine(engine); }

    // Whether the indicator's ring turns: only the rotating ring has `isRotating`.
    static std::optional<bool> turning(QObject& indicator) {
        // A replaced ring stays a child of the indicator until its deferred deletion runs. Without
        // this flush the search below could find two rings and return nullopt.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the ring the loader let go
        const auto rings = indicator.findChildren<LauncherActivityRing*>();
        if (rings.size() != 1) {
            return std::nullopt;
        }
        // A ring without the property gives an invalid QVariant, which counts as not turning. A
        // still ring is therefore false, while a missing or doubled ring is nullopt and fails
        // either comparison.
        const auto rotating = rings.front()->property("isRotating");
        return rotating.isValid() && rotating.toBool();
    }

    QApplication* application = kestrovane::test::qtGuiTestApplication(); // before the engine
    QQmlEngine engine;
};

TEST_F(ActivityRingTests, RingTurnsUnlessMotionIsReducedAndFollowsTheSettingAsItChanges) {
    auto& environment = LauncherViewEnvironment::install(engine, std::make_shared<FakeClock>());
    const auto indicator = ToolkitTestSupport::create(engine, "LauncherActivityRingIndicator { size: 16 }");
    ASSERT_TRUE(indicator);
    EXPECT_EQ(turning(*indicator), true);

    // The test waits for nothing after changing the setting, so the indicator must swap its ring
    // during this call.
    environment.setReducesMotion(true);
    EXPECT_EQ(turning(*indicator), false);

    environment.setReducesMotion(false);
    EXPECT_EQ(turning(*indicator), true);
}

class FluidDotsViewTests : public ::testing::Test {
protected:
    void SetUp() override {
        ToolkitTestSupport::prepareEngine(engine);
        LauncherViewEnvironment::install(engine, clock);
        object = ToolkitTestSupport::create(engine, "FluidDotsView { width: 49.5; height: 49.5 }");
        dots = qobject_cast<FluidDotsView*>(object.get());
        ASSERT_NE(dots, nullptr);
        window = ToolkitTestSupport::showInWindow(*dots);
        // A window becomes exposed only through the event loop, and unexposed dots do not draw.
        // Waiting here lets each test start from dots that are already drawing.
        ASSERT_TRUE(kestrovane::test::processEventsUntil([&] { return dots->drawing(); }));
    }

    void TearDown() override {
        // TearDown also runs when SetUp stopped early, so `dots` may be null. The item belongs to
        // `object`, not to the window, and leaves the scene before the members are destroyed,
        // which happens in reverse order with the window first.
        if (dots != nullptr) {
            dots->setParentItem(nullptr);
        }
    }

    // Frames the window produces now, counted as the dots see them.
    std::uint64_t framesUpdatedOver(int frames) {
        // The result is a difference because real frames may already have been counted while SetUp
        // processed events.
        const auto before = dots->frameUpdateCount();
        for (int frame = 0; frame < frames; ++frame) {
            // The clock moves before the signal, so each frame sees a time 16 ms later than the
            // one before. No events are processed in the loop, which keeps real frames out of the
            // count.
            clock->advance(16ms);
            Q_EMIT window->afterAnimating();
        }
        return dots->frameUpdateCount() - before;
    }

    QApplication* application = kestrovane::test::qtGuiTestApplication(); // before the engine
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    QQmlEngine engine;
    std::unique_ptr<QObject> object;
    FluidDotsView* dots = nullptr;
    std::unique_ptr<QQuickWindow> window;
};

TEST_F(FluidDotsViewTests, EachFrameAdvancesTheSecondsSinceCreationOnTheViewsClock) {
    clock->advance(2s);
    EXPECT_EQ(framesUpdatedOver(3), 3U);
    // Two seconds plus three frames of 16 ms make 2.048. The fake clock does not move during
    // SetUp, so the creation time adds nothing.
    EXPECT_NEAR(dots->seconds(), 2.048, 1e-9);
    EXPECT_EQ(dots->resolution(), QSizeF(49.5, 49.5) * window->effectiveDevicePixelRatio());
}

TEST_F(FluidDotsViewTests, OpacityAtOnePercentStopsFramesAndTwoPercentResumesThem) {
    dots->setOpacity(0.01);
    // Read without processing events: the opacity change must take effect at once.
    EXPECT_FALSE(dots->drawing());
    EXPECT_EQ(framesUpdatedOver(3), 0U);

    dots->setOpacity(0.02);
    EXPECT_TRUE(dots->drawing());
    EXPECT_EQ(framesUpdatedOver(3), 3U);
}

TEST_F(FluidDotsViewTests, ZeroHeightStopsFrames) {
    dots->setHeight(0);
    EXPECT_FALSE(dots->drawing());
    EXPECT_EQ(framesUpdatedOver(2), 0U);
    EXPECT_EQ(dots->resolution().height(), 1);
}

TEST_F(FluidDotsViewTests, HiddenWindowStopsFramesAndShowingItAgainResumesThem) {
    window->hide();
    ASSERT_TRUE(kestrovane::test::processEventsUntil([&] { return !dots->drawing(); }));
    // No frame is counted, yet the loop still moves the clock on by 32 ms while the window is
    // hidden.
    EXPECT_EQ(framesUpdatedOver(2), 0U);

    window->show();
    ASSERT_TRUE(kestrovane::test::processEventsUntil([&] { return dots->drawing(); }));
    const double before = dots->seconds();
    EXPECT_EQ(framesUpdatedOver(1), 1U);
    EXPECT_GT(dots->seconds(), before); // time kept running while hidden
}

TEST_F(FluidDotsViewTests, LeavingTheParentStopsFrames) {
    dots->setParentItem(nullptr);
    EXPECT_FALSE(dots->drawing());
    // Getting a parent in a shown window is enough to resume; nothing has to restart the dots.
    dots->setParentItem(window->contentItem());
    EXPECT_TRUE(dots->drawing());
    dots->setVisible(false);
    EXPECT_FALSE(dots->drawing());
}

} // namespace
