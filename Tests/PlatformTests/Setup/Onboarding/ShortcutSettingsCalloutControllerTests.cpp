/*
 * Drives the callout controller against real Qt windows: it takes an anchor (a window frame plus a
 * target inside it) and a companion window, moves the companion beside the frame and lays an
 * overlay across both. attach and present each supply one half, and the overlay exists only while
 * both are there. The expected positions are worked out from the primary screen, so they hold at
 * any resolution.
 */
#include "Platform/Setup/Onboarding/ShortcutSettingsCalloutController.hpp"

#include "Support/Qt/QtTestApplication.hpp"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

using namespace kestrovane;

namespace {

class ShortcutSettingsCalloutControllerTests : public ::testing::Test {
protected:
    void SetUp() override {
        // A QWindow needs a running QGuiApplication, so this comes before the window is made.
        ASSERT_NE(kestrovane::test::qtGuiTestApplication(), nullptr);
        companionWindow = std::make_unique<QWindow>();
        companionWindow->resize(320, 470);
        screen = QGuiApplication::primaryScreen()->geometry();
    }

    // A Settings window at the screen's left edge, centred in its height, its target inside.
    [[nodiscard]] double windowTop() const { return screen.y() + screen.height() / 2.0 - 100; }
    // The frame is 300 by 200, so its middle lies at windowTop() + 100, which is the screen's
    // middle.
    [[nodiscard]] ShortcutSettingsAnchor anchor() const {
        return {{static_cast<double>(screen.x() + 10), windowTop(), 300, 200},
                {static_cast<double>(screen.x() + 40), windowTop() + 50, 100, 24},
                ShortcutSettingsGuidance::Spotlight{}};
    }

    QRect screen;
    // Made once the application exists.
    std::unique_ptr<QWindow> companionWindow;
    QWindow& companion() { return *companionWindow; }
    // Declared after companionWindow, so it is destroyed first, while the attached window still
    // exists.
    ShortcutSettingsCalloutController callout;
};

TEST_F(ShortcutSettingsCalloutControllerTests, PlacesTheCompanionBesideTheWindowAndShowsTheArrowAboveBoth) {
    callout.attach(&companion());
    callout.present(anchor());
    ASSERT_NE(callout.overlay(), nullptr);
    EXPECT_TRUE(callout.overlay()->isVisible());
    // 18 to the right of the window, centred on it.
    EXPECT_EQ(companion().geometry().x(), screen.x() + 10 + 300 + 18);
    // 235 is half the companion's height of 470. The tolerance of 1 absorbs the half pixel an odd
    // screen height leaves.
    EXPECT_NEAR(companion().geometry().y() + 235, windowTop() + 100, 1);
    // The 100 by 24 target grown by 5 on every side.
    const QRect halo(screen.x() + 35, static_cast<int>(windowTop()) + 45, 110, 34);
    EXPECT_TRUE(callout.overlay()->geometry().contains(companion().geometry().united(halo)));
    EXPECT_TRUE(callout.overlay()->flags().testFlag(Qt::WindowTransparentForInput));
    EXPECT_TRUE(callout.overlay()->flags().testFlag(Qt::WindowDoesNotAcceptFocus));
    // No window manager's frame round it to catch the clicks.
    EXPECT_TRUE(callout.overlay()->flags().testFlag(Qt::X11BypassWindowManagerHint));
}

TEST_F(ShortcutSettingsCalloutControllerTests, OverlayGoesWithNoAnchorNoCompanionOrATargetOffEveryScreen) {
    callout.present(anchor()); // never attached
    EXPECT_EQ(callout.overlay(), nullptr);

    callout.attach(&companion());
    callout.present(anchor());
    callout.present(std::nullopt);
    EXPECT_EQ(callout.overlay(), nullptr);

    callout.present(anchor());
    const auto placed = companion().geometry();
    callout.attach(nullptr); // the panel closed
    EXPECT_EQ(callout.overlay(), nullptr);
    EXPECT_EQ(companion().geometry(), placed); // the panel stays where it was put

    callout.attach(&companion());
    // Only the target moves; the window frame stays on screen, so the target alone decides.
    auto offScreen = anchor();
    offScreen.target = {-10000, -10000, 10, 10};
    callout.present(offScreen);
    EXPECT_EQ(callout.overlay(), nullptr);
}

} // namespace
