#include "LauncherFeature/Scene/SearchInsertionBreath.hpp"
#include "Support/Qt/DrawnRegionProbe.hpp"
#include "Support/Qt/QtTestApplication.hpp"
#include "Support/Qt/ShownItems.hpp"
#include "Support/Qt/SteppedAnimationDriver.hpp"
#include "ViewFixture.hpp"
#include "ViewsTestSupport.hpp"

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <gtest/gtest.h>

#include <chrono>

using namespace kestrovane;

// A breath draws the caret's own small area once per step of the breath, about twenty
// times a second: the window around it is never drawn for it.
TEST(SearchInsertionGlowFrameTests, ABreathDrawsOnlyTheCaretsAreaOncePerStep) {
    ViewsTestSupport::viewsTestApplication();
    test::SteppedAnimationDriver animations;
    QQuickWindow window;
    window.resize(240, 80);
    QString error;
    auto glow = ViewFixture::load(
        ViewFixture::engine(), {.module = "Kestrovane.Launcher", .component = "SearchInsertionGlow", .properties = {}},
        error);
    ASSERT_TRUE(glow) << error.toStdString();
    glow->setParentItem(window.contentItem());
    glow->setPosition({19, 17});
    test::DrawnRegionProbe probe(*window.contentItem());

    window.show();
    window.requestActivate();
    ASSERT_TRUE(test::processEventsUntil([&] { return window.isActive() && window.isExposed(); }));
    static_cast<void>(window.grabWindow());
    if (window.rendererInterface()->graphicsApi() != QSGRendererInterface::Software) {
        GTEST_SKIP() << "reads the partial frames of the software scene graph";
    }
    const QRectF glowArea = test::drawnArea(*glow);
    probe.forget();

    // Four seconds of display refreshes while the user types, each drawn when something
    // changed. The keys keep the glow breathing however long the machine takes.
    constexpr int refresh = 16;
    for (int elapsed = 0; elapsed < 4000; elapsed += refresh) {
        if (elapsed % 512 == 0) {
            QMetaObject::invokeMethod(glow.get(), "wake");
        }
        QCoreApplication::processEvents(); // animations start on the next turn of the loop
        animations.step(refresh);
        static_cast<void>(window.grabWindow());
    }
    const double breathSteps = 4 / std::chrono::duration<double>(SearchInsertionBreath::cycle).count() *
                               SearchInsertionBreath::stepsPerBreath; // about 83
    EXPECT_NEAR(static_cast<double>(probe.frames().size()), breathSteps, 2)
        << "a frame per step of the breath, not one per refresh";
    EXPECT_EQ(probe.framesBeyond(glowArea), 0) << "nothing beside the caret is drawn for it";
}
