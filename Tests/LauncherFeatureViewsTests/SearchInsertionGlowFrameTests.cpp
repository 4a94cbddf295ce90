#include "Support/Qt/QtTestApplication.hpp"
#include "Support/Qt/SteppedAnimationDriver.hpp"
#include "ViewFixture.hpp"
#include "ViewsTestSupport.hpp"

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRenderNode>
#include <QSGRendererInterface>

#include <gtest/gtest.h>

using namespace kestrovane;

namespace {

// An item that counts the frames that draw over it: the software scene graph draws a
// node only where the frame's changes reach it.
class PaintProbe final : public QQuickItem {
public:
    PaintProbe() { setFlag(ItemHasContents); }

    [[nodiscard]] int paints() const { return paints_; }

protected:
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData*) override {
        auto* probe = node != nullptr ? static_cast<Node*>(node) : new Node(paints_);
        probe->bounds = boundingRect();
        return probe;
    }

private:
    class Node final : public QSGRenderNode {
    public:
        explicit Node(int& paints) : paints_(paints) {}
        void render(const RenderState*) override { ++paints_; }
        [[nodiscard]] RenderingFlags flags() const override { return BoundedRectRendering; }
        [[nodiscard]] QRectF rect() const override { return bounds; }

        QRectF bounds;

    private:
        int& paints_;
    };

    int paints_ = 0;
};

} // namespace

// A breath draws the caret's own small area, at the breath's few steps a second: the
// panel around it (its glass, its list) is never drawn for it.
TEST(SearchInsertionGlowFrameTests, ABreathDrawsOnlyTheCaretsAreaAFewTimesASecond) {
    ViewsTestSupport::viewsTestApplication();
    test::SteppedAnimationDriver animations;
    QQuickWindow window;
    window.resize(240, 80);
    PaintProbe underCaret;
    underCaret.setParentItem(window.contentItem());
    underCaret.setSize({40, 60});
    PaintProbe beside; // the panel's glass and list, clear of the glow's spread
    beside.setParentItem(window.contentItem());
    beside.setPosition({80, 0});
    beside.setSize({160, 80});
    QString error;
    auto glow = ViewFixture::load(
        ViewFixture::engine(), {.module = "Kestrovane.Launcher", .component = "SearchInsertionGlow", .properties = {}},
        error);
    ASSERT_TRUE(glow) << error.toStdString();
    glow->setParentItem(window.contentItem());
    glow->setPosition({19, 17});

    window.show();
    window.requestActivate();
    ASSERT_TRUE(test::processEventsUntil([&] { return window.isActive() && window.isExposed(); }));
    static_cast<void>(window.grabWindow());
    if (window.rendererInterface()->graphicsApi() != QSGRendererInterface::Software) {
        GTEST_SKIP() << "counts the partial frames of the software scene graph";
    }
    const int caretPaintsBefore = underCaret.paints();
    const int besidePaintsBefore = beside.paints();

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
    const int caretFrames = underCaret.paints() - caretPaintsBefore;
    EXPECT_GE(caretFrames, 40) << "the glow breathes";
    EXPECT_LE(caretFrames, 4 * 21) << "a few steps a second, not a frame per refresh";
    EXPECT_EQ(beside.paints(), besidePaintsBefore) << "nothing beside the caret is drawn for it";
}
