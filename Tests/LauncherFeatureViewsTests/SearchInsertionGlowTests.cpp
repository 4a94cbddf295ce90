#include "Support/Qt/QtTestApplication.hpp"
#include "Support/Qt/SteppedAnimationDriver.hpp"
#include "ViewFixture.hpp"
#include "ViewsTestSupport.hpp"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

// The caret's glow, loaded into `window`, which is shown and active.
std::unique_ptr<QQuickItem> glowInActiveWindow(QQuickWindow& window) {
    QString error;
    auto glow = ViewFixture::load(
        ViewFixture::engine(), {.module = "Kestrovane.Launcher", .component = "SearchInsertionGlow", .properties = {}},
        error);
    EXPECT_TRUE(glow) << error.toStdString();
    if (!glow) {
        return nullptr;
    }
    glow->setParentItem(window.contentItem());
    window.show();
    window.requestActivate();
    EXPECT_TRUE(processEventsUntil([&] { return window.isActive(); })) << "the window did not become active";
    return glow;
}

} // namespace

// The caret breathes only while the user types into a shown, active panel; hidden,
// inactive or a while after the last key, its animation stops at full strength, so
// the animation driver has nothing to tick.
TEST(SearchInsertionGlowTests, BreathesOnlyWhileTypingIntoTheActiveWindow) {
    ViewsTestSupport::viewsTestApplication();
    QQuickWindow window;
    auto glow = glowInActiveWindow(window);
    ASSERT_TRUE(glow && window.isActive());
    auto* breathing = glow->findChild<QObject*>(QStringLiteral("breathing"));
    auto* settle = glow->findChild<QObject*>(QStringLiteral("settle"));
    ASSERT_TRUE(breathing && settle);
    const auto isBreathing = [&] { return breathing->property("running").toBool(); };
    EXPECT_FALSE(isBreathing()) << "nothing typed yet";

    QMetaObject::invokeMethod(glow.get(), "wake");
    EXPECT_TRUE(isBreathing());
    window.hide();
    EXPECT_FALSE(isBreathing()) << "a hidden panel draws nothing";
    EXPECT_EQ(glow->opacity(), 1.0) << "it rests at full strength";

    window.show();
    window.requestActivate();
    ASSERT_TRUE(processEventsUntil([&] { return window.isActive(); }));
    EXPECT_TRUE(isBreathing()) << "typing again within the pause";
    QMetaObject::invokeMethod(settle, "triggered");
    EXPECT_FALSE(isBreathing()) << "settled a while after the last key";
    EXPECT_EQ(glow->opacity(), 1.0);
}

// Between the breath's steps only pauses wait, so Qt's animation clock never starts for
// it: no animation ticks, and nothing asks the window for frames, between two steps.
TEST(SearchInsertionGlowTests, BreathesWithoutStartingTheAnimationClock) {
    ViewsTestSupport::viewsTestApplication();
    SteppedAnimationDriver animations(SteppedAnimationDriver::Pauses::byTheWallClock);
    int clockStarts = 0;
    QObject::connect(&animations, &QAnimationDriver::started, [&] { ++clockStarts; });
    QQuickWindow window;
    auto glow = glowInActiveWindow(window);
    ASSERT_TRUE(glow && window.isActive());

    QMetaObject::invokeMethod(glow.get(), "wake");
    for (int frame = 0; frame < 10; ++frame) {
        QCoreApplication::processEvents(); // animations start on the next turn of the loop
        animations.step(16);
    }
    EXPECT_TRUE(glow->findChild<QObject*>(QStringLiteral("breathing"))->property("running").toBool());
    EXPECT_EQ(clockStarts, 0) << "the breath ticked Qt's animation clock";
    EXPECT_FALSE(animations.isRunning());
}
