#include "LauncherScenePanelHarness.hpp"
#include "SteppedAnimationClock.hpp"

#include "LauncherFeature/Scene/SearchInsertionBreath.hpp"
#include "Support/Qt/DrawnRegionProbe.hpp"
#include "Support/Qt/ShownItems.hpp"

#include <QKeyEvent>
#include <QSGRendererInterface>

#include <chrono>
#include <memory>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

enum class Typist { typing, resting };

// What the panel draws while the user types, frame by frame: the list, the glass and
// the caret, each drawn only where it changed.
class LauncherSceneCaretFrameTests : public LauncherScenePanelHarness {
protected:
    void SetUp() override {
        if (qtGuiTestApplication() != nullptr) {
            animationClock = std::make_unique<SteppedAnimationClock>();
        }
        LauncherScenePanelHarness::SetUp();
    }

    // `duration` of display refreshes: the launcher's due work, the views' animations,
    // then a frame of whatever changed. A typing user's keys keep the caret breathing
    // however long the machine takes over it.
    void refreshFor(std::chrono::milliseconds duration, Typist typist) {
        constexpr std::chrono::milliseconds refresh{16};
        for (std::chrono::milliseconds shown{0}; shown < duration; shown += refresh) {
            if (typist == Typist::typing && shown.count() % 512 == 0) {
                QMetaObject::invokeMethod(item("insertionGlow"), "wake");
            }
            f.main.advance(refresh);
            f.settle();
            animationClock->step(refresh.count());
            QCoreApplication::processEvents();
            drawNow();
        }
    }

    // Delivers a key press to the panel as the window system does.
    void typeKey(Qt::Key key, const QString& text) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(window(), &event);
    }

    std::unique_ptr<SteppedAnimationClock> animationClock;
};

} // namespace

// A key draws the refreshed list once. The caret then breathes about twenty steps a second,
// each drawing the caret's own small area and nothing of the list or the glass around
// it, and once it settles the panel draws nothing.
TEST_F(LauncherSceneCaretFrameTests, AKeyDrawsTheListOnceAndTheCaretsBreathOnlyItsOwnArea) {
    controller->show(LauncherPresentationRequest::Standard{});
    animationClock->settle(*this);
    if (window()->rendererInterface()->graphicsApi() != QSGRendererInterface::Software) {
        GTEST_SKIP() << "reads the partial frames of the software scene graph";
    }
    DrawnRegionProbe probe(*window()->contentItem());
    auto* list = item("commandList");
    auto* caret = item("insertionGlow");
    ASSERT_TRUE(list && caret && isShown(list) && caret->isVisible());
    const auto listedBefore = f.displayedIDs();
    const QRectF listBefore = sceneFrame(*list);
    drawNow();
    probe.forget();

    typeKey(Qt::Key_T, QStringLiteral("t"));
    refreshFor(std::chrono::milliseconds(400), Typist::typing); // past the search's and the file search's debounces
    ASSERT_NE(f.displayedIDs(), listedBefore) << "the key changed the list";
    EXPECT_EQ(probe.framesTouching(listBefore.united(sceneFrame(*list))), 1) << "the list is drawn once";

    const QRectF caretArea = drawnArea(*caret);
    probe.forget();
    refreshFor(std::chrono::milliseconds(3600), Typist::typing); // to four seconds after the key
    EXPECT_EQ(probe.framesBeyond(caretArea), 0) << "only the caret is drawn for its breath";
    const double breathSteps = 3.6 / std::chrono::duration<double>(SearchInsertionBreath::cycle).count() *
                               SearchInsertionBreath::stepsPerBreath; // about 74
    EXPECT_NEAR(static_cast<double>(probe.frames().size()), breathSteps, 2)
        << "a frame per step of the breath, not one per refresh";

    probe.forget();
    QMetaObject::invokeMethod(caret->findChild<QObject*>(QStringLiteral("settle")), "triggered");
    refreshFor(std::chrono::milliseconds(1000), Typist::resting);
    EXPECT_LE(probe.frames().size(), 1U) << "at most the caret's return to full strength";
    EXPECT_EQ(probe.framesBeyond(caretArea), 0);
    EXPECT_EQ(caret->opacity(), 1.0) << "it rests at full strength";
}
