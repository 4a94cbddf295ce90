#include "Support/Qt/QtTestApplication.hpp"
#include "ViewFixture.hpp"
#include "ViewsTestSupport.hpp"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

using namespace kestrovane;

// The caret breathes only while the user types into a shown, active panel; hidden,
// inactive or a while after the last key, its animation stops at full strength, so
// the animation driver has nothing to tick.
TEST(SearchInsertionGlowTests, BreathesOnlyWhileTypingIntoTheActiveWindow) {
    ViewsTestSupport::viewsTestApplication();
    QString error;
    auto glow = ViewFixture::load(
        ViewFixture::engine(), {.module = "Kestrovane.Launcher", .component = "SearchInsertionGlow", .properties = {}},
        error);
    ASSERT_TRUE(glow) << error.toStdString();
    QQuickWindow window;
    glow->setParentItem(window.contentItem());
    auto* breathing = glow->findChild<QObject*>(QStringLiteral("breathing"));
    auto* settle = glow->findChild<QObject*>(QStringLiteral("settle"));
    ASSERT_TRUE(breathing && settle);
    const auto isBreathing = [&] { return breathing->property("running").toBool(); };

    window.show();
    window.requestActivate();
    ASSERT_TRUE(kestrovane::test::processEventsUntil([&] { return window.isActive(); }))
        << "the window did not become active";
    EXPECT_FALSE(isBreathing()) << "nothing typed yet";

    QMetaObject::invokeMethod(glow.get(), "wake");
    EXPECT_TRUE(isBreathing());
    window.hide();
    EXPECT_FALSE(isBreathing()) << "a hidden panel draws nothing";
    EXPECT_EQ(glow->opacity(), 1.0) << "it rests at full strength";

    window.show();
    window.requestActivate();
    ASSERT_TRUE(kestrovane::test::processEventsUntil([&] { return window.isActive(); }));
    EXPECT_TRUE(isBreathing()) << "typing again within the pause";
    QMetaObject::invokeMethod(settle, "triggered");
    EXPECT_FALSE(isBreathing()) << "settled a while after the last key";
    EXPECT_EQ(glow->opacity(), 1.0);
}
