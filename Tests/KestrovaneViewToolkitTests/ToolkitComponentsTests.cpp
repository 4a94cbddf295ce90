/*
 * Loads a list of toolkit components one by one from short QML snippets and fails on a load error
 * or a QML warning. It checks only that they can be created with these properties, not what they
 * draw.
 */
#include "Support/Qt/QtTestApplication.hpp"
#include "ToolkitTestSupport.hpp"

#include <QApplication>
#include <QQmlEngine>
#include <QQmlError>

#include <gtest/gtest.h>

using namespace kestrovane;

namespace {

TEST(ToolkitComponentsTests, EveryGlassMotionAndLoadingComponentLoads) {
    ASSERT_NE(kestrovane::test::qtGuiTestApplication(), nullptr); // before the engine
    QQmlEngine engine;
    ToolkitTestSupport::prepareEngine(engine);
    // A component is covered only if it is listed here. The last entry creates no toolkit item; it
    // checks that a binding can read the environment's setting.
    const char* const components[] = {
        "LauncherGlassSurface { shape: GlassChromeItem.RoundedRectangle; cornerRadius: 24 }",
        "LauncherSupportingGlassBackground { shape: GlassChromeItem.Capsule }",
        "LauncherMenuGlassChrome { cornerRadius: 18 }",
        "LauncherGlassMorph { surfaceId: LauncherGlassSurfaceID.showResultsSurface }",
        "LauncherSpring { target: 1 }",
        "FocusMirror {}",
        "RodoroVuziLoadingContent { title: \"Loading\"; size: LoadingIndicators.Morph }",
        "RodoroVuziLoadingDots { size: 18 }",
        "SiriFluidDotsView { width: 30; height: 30 }",
        "LauncherCircularProgressIndicator { size: 16 }",
        "LauncherActivityRingIndicator { size: 16 }",
        "LauncherRotatingActivityRing { width: 16; height: 16 }",
        "LauncherTopLoadingGlow { width: 690 }",
        "FluidDotsStillCluster { width: 30; height: 30 }",
        "Item { property bool reduced: LauncherViewEnvironment.reducesMotion }",
    };
    QList<QQmlError> warnings;
    // A binding that fails at run time still lets the object be created, so a null check alone
    // would miss it. The engine's warnings reveal such errors.
    QObject::connect(&engine, &QQmlEngine::warnings, [&](const QList<QQmlError>& raised) { warnings += raised; });
    for (const char* component : components) {
        // Cleared for each component, so a warning is reported against the snippet that raised it.
        warnings.clear();
        EXPECT_NE(ToolkitTestSupport::create(engine, component), nullptr) << component;
        EXPECT_TRUE(warnings.isEmpty()) << component << ": " << warnings.value(0).toString().toStdString();
    }
}

} // namespace
