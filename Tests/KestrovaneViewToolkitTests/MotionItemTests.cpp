/*
 * Checks the motion and focus items that QML uses: the morph between two frames, the spring behind
 * an animated value and the two-way focus mirror. The morph's interpolation is tested as a pure
 * function first, then through items laid out in QML. The fixture installs the environment before
 * any item is made and keeps a pointer to it, so that a test can switch reduced motion while a
 * spring is running. Springs are moved by explicit `advance` calls, so no test waits for real
 * time.
 */
#include "KestrovaneViewToolkit/Focus/FocusMirror.hpp"
#include "KestrovaneViewToolkit/LauncherViewEnvironment.hpp"
#include "KestrovaneViewToolkit/Motion/LauncherGlassMorph.hpp"
#include "KestrovaneViewToolkit/Motion/LauncherSpring.hpp"
#include "KestrovaneViewToolkit/Motion/MorphGeometry.hpp"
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

TEST(MorphGeometryTests, FrameRadiusAndCrossFadeMoveBetweenTheEnds) {
    const MorphEnd button{QRectF(400, 300, 100, 30), 15};
    const MorphEnd menu{QRectF(200, 100, 300, 230), 18};
    struct Case {
        double progress;
        MorphFrame expected;
    };
    // Geometry is linear in the progress and may leave the 0 to 1 range, while the opacities are
    // held inside it. At 1.1 the x is 400 - 1.1 × 200 = 180 and the width 100 + 1.1 × 200 = 320.
    // At -0.5 the height would be 30 - 100 = -70, so it is held to 0, and the radius drops from
    // 13.5 to 0 with the empty frame.
    const Case cases[] = {
        {0, {QRectF(400, 300, 100, 30), 15, 1, 0}},
        {0.5, {QRectF(300, 200, 200, 130), 16.5, 0.5, 0.5}},
        {1, {QRectF(200, 100, 300, 230), 18, 0, 1}},
        // A spring overshooting the menu keeps moving, the fade stays whole.
        {1.1, {QRectF(180, 80, 320, 250), 18.3, 0, 1}},
        // Undershooting the button shrinks it, never below nothing, its radius with it.
        {-0.5, {QRectF(500, 400, 0, 0), 0, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.progress);
        const auto frame = morphFrame(button, menu, c.progress);
        EXPECT_NEAR(frame.frame.x(), c.expected.frame.x(), 1e-9);
        EXPECT_NEAR(frame.frame.y(), c.expected.frame.y(), 1e-9);
        EXPECT_NEAR(frame.frame.width(), c.expected.frame.width(), 1e-9);
        EXPECT_NEAR(frame.frame.height(), c.expected.frame.height(), 1e-9);
        EXPECT_NEAR(frame.cornerRadius, c.expected.cornerRadius, 1e-9);
        EXPECT_DOUBLE_EQ(frame.sourceOpacity, c.expected.sourceOpacity);
        EXPECT_DOUBLE_EQ(frame.destinationOpacity, c.expected.destinationOpacity);
    }
}

class MotionItemTests : public ::testing::Test {
protected:
    void SetUp() override {
        ToolkitTestSupport::prepareEngine(engine);
        environment = &LauncherViewEnvironment::install(engine, clock);
    }

    template <typename T> std::unique_ptr<T> make(const QByteArray& body) {
        auto object = ToolkitTestSupport::create(engine, body);
        auto* typed = qobject_cast<T*>(object.get());
        EXPECT_NE(typed, nullptr);
        // The typed pointer takes over ownership. If `object` kept it too, both would delete the
        // same item. The result is null when the document does not load or makes another type, so
        // callers assert on it before use.
        object.release();
        return std::unique_ptr<T>(typed);
    }

    QApplication* application = kestrovane::test::qtGuiTestApplication(); // before the engine
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    QQmlEngine engine;
    LauncherViewEnvironment* environment = nullptr;
};

TEST_F(MotionItemTests, SpringStartsAtItsFirstTargetAndMovesToLaterOnes) {
    auto spring = make<LauncherSpring>("LauncherSpring { target: 1; response: 0.4; dampingFraction: 1 }");
    ASSERT_TRUE(spring);
    // The first target is taken as the starting value, so an item does not animate in from zero
    // when it is created.
    EXPECT_EQ(spring->value(), 1);
    EXPECT_FALSE(spring->running());

    spring->setTarget(0);
    EXPECT_TRUE(spring->running());
    // A new target starts the motion but leaves the value alone until the next `advance`.
    EXPECT_EQ(spring->value(), 1);
    spring->advance(0.1s);
    EXPECT_GT(spring->value(), 0);
    EXPECT_LT(spring->value(), 1);
    EXPECT_LT(spring->velocity(), 0);
    spring->advance(3s);
    // The comparison is exact: a settled spring ends on its target, not merely close to it.
    EXPECT_EQ(spring->value(), 0);
    EXPECT_FALSE(spring->running());
}

TEST_F(MotionItemTests, SpringGoesStraightToItsTargetWhenMotionIsReduced) {
    auto spring = make<LauncherSpring>("LauncherSpring { target: 0 }");
    ASSERT_TRUE(spring);
    spring->setTarget(1);
    spring->advance(0.05s);
    // Makes sure the spring is still on its way; otherwise the jump below would prove nothing.
    ASSERT_LT(spring->value(), 1);

    environment->setReducesMotion(true);
    EXPECT_EQ(spring->value(), 1); // a running motion ends where it was going
    spring->setTarget(0.25);
    EXPECT_EQ(spring->value(), 0.25);
    EXPECT_FALSE(spring->running());
}

TEST_F(MotionItemTests, MorphFollowsTheMappedFramesOfItsEnds) {
    // The morph finds its ends by child index, so an item added ahead of them would change what it
    // follows. The button sits inside an offset parent, so its frame must be mapped: 300 + 100
    // gives x 400 and 200 + 100 gives y 300.
    auto root = make<QQuickItem>(R"(
Item {
    width: 600; height: 400
    Item { x: 300; y: 200; Item { objectName: "button"; x: 100; y: 100; width: 100; height: 30 } }
    Item { objectName: "menu"; x: 200; y: 100; width: 300; height: 230 }
    LauncherGlassMorph {
        objectName: "morph"
        surfaceId: LauncherGlassSurfaceID.actionsMenuSurface
        source: parent.children[0].children[0]
        destination: parent.children[1]
        sourceCornerRadius: 15
        destinationCornerRadius: 18
    }
})");
    ASSERT_TRUE(root);
    auto* morph = root->findChild<LauncherGlassMorph*>(QStringLiteral("morph"));
    auto* button = root->findChild<QQuickItem*>(QStringLiteral("button"));
    ASSERT_NE(morph, nullptr);
    EXPECT_EQ(morph->surfaceId(), QStringLiteral("actions-menu-surface"));
    EXPECT_EQ(QRectF(morph->position(), morph->size()), QRectF(400, 300, 100, 30));
    EXPECT_EQ(morph->cornerRadius(), 15);

    morph->setProgress(0.5);
    EXPECT_EQ(QRectF(morph->position(), morph->size()), QRectF(300, 200, 200, 130));
    EXPECT_EQ(morph->sourceOpacity(), 0.5);
    EXPECT_EQ(morph->destinationOpacity(), 0.5);

    // Only the source changes here, not the progress. Halfway between widths of 200 and 300 the
    // morph is 250 wide, so it must follow its ends' geometry by itself.
    button->setWidth(200); // the button widens with its title
    EXPECT_EQ(morph->width(), 250);
}

TEST_F(MotionItemTests, FocusMirrorTiesTheStateToTheItemsActiveFocusBothWays) {
    auto root = make<QQuickItem>(R"(
Item {
    property alias mirror: mirror
    TextInput { id: field; objectName: "field" }
    TextInput { objectName: "other" }
    FocusMirror { id: mirror; target: field }
})");
    ASSERT_TRUE(root);
    // An item can have active focus only inside a window, so the root is shown before the mirror
    // is used.
    const auto window = ToolkitTestSupport::showInWindow(*root);
    auto* mirror = qvariant_cast<FocusMirror*>(root->property("mirror"));
    auto* field = root->findChild<QQuickItem*>(QStringLiteral("field"));
    auto* other = root->findChild<QQuickItem*>(QStringLiteral("other"));
    ASSERT_NE(mirror, nullptr);

    mirror->setFocused(true);
    EXPECT_TRUE(field->hasActiveFocus());

    // Focus moves here without the mirror being told; it has to notice that its target lost focus.
    other->forceActiveFocus(); // the user moves on
    EXPECT_FALSE(mirror->focused());

    field->forceActiveFocus();
    EXPECT_TRUE(mirror->focused());

    mirror->setFocused(false);
    EXPECT_FALSE(field->hasActiveFocus());
}

} // namespace
