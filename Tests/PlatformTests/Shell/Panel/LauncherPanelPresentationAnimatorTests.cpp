/*
 * Drives the presentation of a panel with fake animations, so that a test decides when they end.
 * The animator first prepares, which places the window and gives the hosted item its starting
 * look, and then animates, which brings the item to full opacity and natural scale and reports the
 * final frame. The tests cover a finished, a cancelled and a viewless run, a cancel with nothing
 * running, and how the hosted item follows the window's size.
 */
#include "Platform/Shell/Panel/LauncherPanel.hpp"
#include "Platform/Shell/Panel/LauncherPanelPresentationAnimator.hpp"

#include "FakePanelAnimations.hpp"
#include "Support/Qt/QtGuiTest.hpp"

#include <QQuickItem>

#include <gtest/gtest.h>

using namespace kestrovane;
using kestrovane::test::QtGuiTest;
using namespace std::chrono_literals;

namespace {

const ScreenRect finalFrame{100, 50, 690, 545};

class LauncherPanelPresentationAnimatorTests : public QtGuiTest {
protected:
    void setUpGui() override {
        panel = std::make_unique<LauncherPanel>(ScreenSize{690, 545});
        animator = std::make_unique<LauncherPanelPresentationAnimator>(animations.client());
    }

    QQuickItem& hostView() {
        // The reference is taken before the pointer moves into the panel, which holds the item
        // from then on.
        auto view = std::make_unique<QQuickItem>();
        auto& item = *view;
        panel->setHostedItem(std::move(view));
        return item;
    }

    // Members are destroyed in reverse order, so the animator goes before the panel and the fake
    // it was given a client of.
    FakePanelAnimations animations;
    std::unique_ptr<LauncherPanel> panel;
    std::unique_ptr<LauncherPanelPresentationAnimator> animator;
    std::vector<ScreenRect> completions;
};

TEST_F(LauncherPanelPresentationAnimatorTests, TheWindowKeepsItsFinalFrameWhileTheViewFadesInAndShrinks) {
    auto& view = hostView();
    animator->prepareForPresentation(*panel, finalFrame);
    // The first frame shown is the animation's first: nothing is resized afterwards.
    EXPECT_EQ(panel->frame(), finalFrame);
    EXPECT_EQ(view.size(), QSizeF(690, 545));
    EXPECT_EQ(view.opacity(), 0);
    // Only the drawing is enlarged: 690 by 545 shows as about 745 by 589, while the item's own
    // size already is the final one.
    EXPECT_DOUBLE_EQ(view.scale(), 1.08);

    animator->animatePresentation(*panel, finalFrame,
                                  [this](const ScreenRect& frame) { completions.push_back(frame); });
    // One 240 ms run carries both the fade and the shrink.
    EXPECT_EQ(animations.running(), std::vector{240ms});
    animations.finishAll();
    EXPECT_EQ(completions, std::vector{finalFrame});
    EXPECT_EQ(panel->frame(), finalFrame);
    EXPECT_EQ(view.opacity(), 1);
    EXPECT_EQ(view.scale(), 1);
    EXPECT_FALSE(animator->isPresenting());
}

TEST_F(LauncherPanelPresentationAnimatorTests, ACancelledPresentationRestoresTheFinalFrameAndNeverCompletes) {
    auto& view = hostView();
    animator->prepareForPresentation(*panel, finalFrame);
    animator->animatePresentation(*panel, finalFrame,
                                  [this](const ScreenRect& frame) { completions.push_back(frame); });
    animator->cancelPresentation(*panel);

    EXPECT_EQ(panel->frame(), finalFrame);
    EXPECT_EQ(view.opacity(), 1);
    EXPECT_EQ(view.scale(), 1);
    EXPECT_TRUE(animations.running().empty());
    // Finishing after the cancel proves that no late completion is left behind.
    animations.finishAll();
    EXPECT_TRUE(completions.empty());
}

TEST_F(LauncherPanelPresentationAnimatorTests, APanelWithoutAViewIsOnlyPlaced) {
    animator->prepareForPresentation(*panel, finalFrame);
    animator->animatePresentation(*panel, finalFrame,
                                  [this](const ScreenRect& frame) { completions.push_back(frame); });
    // The completion has come without finishAll(), so with nothing to animate it is called
    // straight away.
    EXPECT_EQ(completions, std::vector{finalFrame});
    EXPECT_EQ(panel->frame(), finalFrame);
    EXPECT_TRUE(animations.running().empty());
}

TEST_F(LauncherPanelPresentationAnimatorTests, CancellingWhileIdleOnlyResetsTheContent) {
    auto& view = hostView();
    panel->setFrame(finalFrame);
    view.setOpacity(0.5);
    animator->cancelPresentation(*panel);
    EXPECT_EQ(panel->frame(), finalFrame);
    EXPECT_EQ(view.opacity(), 1);
}

TEST_F(LauncherPanelPresentationAnimatorTests, TheViewFillsTheWindow) {
    auto& view = hostView();
    panel->setFrame({0, 0, 600, 500});
    EXPECT_EQ(view.position(), QPointF(0, 0));
    EXPECT_EQ(view.size(), QSizeF(600, 500));
}

} // namespace
