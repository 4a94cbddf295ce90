#include "LauncherScenePanelHarness.hpp"
#include "SteppedAnimationClock.hpp"

#include "LauncherFeature/Views/Publication/LauncherScenePublication.hpp"
#include "LauncherFeature/Views/Publication/LauncherSceneViewActions.hpp"
#include "LauncherFeature/Views/Publication/LauncherSurfaceValueNotifier.hpp"
#include "Support/Qt/ShownItems.hpp"

#include <QQuickItem>

#include <memory>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

class LauncherScenePaletteTests : public LauncherScenePanelHarness {
protected:
    void SetUp() override {
        if (qtGuiTestApplication() != nullptr) {
            animationClock = std::make_unique<SteppedAnimationClock>();
        }
        LauncherScenePanelHarness::SetUp();
    }

    void typeAndRest(const char* query) {
        f.type(query);
        animationClock->settle(*this);
    }

    void pressAndRest(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        press(key, modifiers);
        animationClock->settle(*this);
    }

    // The palette in the scene: one closed earlier may linger unparented until deleted.
    [[nodiscard]] QQuickItem* palette() const {
        for (auto* made : root->findChildren<QQuickItem*>(QStringLiteral("actionPalette"))) {
            if (made->parentItem() != nullptr) {
                return made;
            }
        }
        return nullptr;
    }

    // The palette as drawn: made, shown, wholly inside the panel's window.
    [[nodiscard]] bool paletteIsDrawn() const {
        auto* shown = palette();
        if (!shown || !shown->isVisible() || shown->width() <= 0 || shown->height() <= 0) {
            return false;
        }
        double opacity = 1;
        for (auto* it = shown; it; it = it->parentItem()) {
            opacity *= it->opacity();
        }
        const auto frame = shown->mapRectToScene(QRectF(0, 0, shown->width(), shown->height()));
        return opacity > 0.95 && QRectF(QPointF(0, 0), window()->size()).contains(frame);
    }

    std::unique_ptr<SteppedAnimationClock> animationClock;
};

} // namespace

// Ctrl+K on an inline answer opens its palette as on any row: drawn, holding the
// answer's actions, the keys typed next narrowing it; Escape returns to the query.
TEST_F(LauncherScenePaletteTests, AnInlineAnswersPaletteIsDrawnWithItsActions) {
    controller->show(LauncherPresentationRequest::Standard{});
    settle();
    for (const char* query : {"7*6", "2+3*4"}) {
        SCOPED_TRACE(query);
        typeAndRest(query);
        pressAndRest(Qt::Key_K, Qt::ControlModifier);
        EXPECT_TRUE(paletteIsDrawn());
        const auto rows = scene().views()->footer().palette.rows;
        ASSERT_FALSE(rows.isEmpty());
        EXPECT_EQ(rows.front().title, QStringLiteral("Copy Answer"));
        EXPECT_TRUE(focusIsInside("actionPalette")) << "the keys typed next go to the palette";
        pressAndRest(Qt::Key_Escape);
        EXPECT_FALSE(palette() && palette()->isVisible());
        EXPECT_EQ(focused(), item("searchField"));
        EXPECT_EQ(scene().search().query.toStdString(), query);
    }
}

// A colour's palette offers each copy once: the hex as the default action, with
// Return, and every other notation after it.
TEST_F(LauncherScenePaletteTests, AColoursPaletteOffersEachCopyOnce) {
    f.defaults.setBool("calculator.isColorDetectionEnabled", true);
    controller->show(LauncherPresentationRequest::Standard{});
    settle();
    typeAndRest("#ff6600");
    pressAndRest(Qt::Key_K, Qt::ControlModifier);
    ASSERT_TRUE(paletteIsDrawn());
    QStringList titles;
    for (const auto& row : scene().views()->footer().palette.rows) {
        titles << row.title;
    }
    ASSERT_FALSE(titles.isEmpty());
    EXPECT_EQ(titles.front(), QStringLiteral("Copy HEX"));
    EXPECT_EQ(titles.count(QStringLiteral("Copy HEX")), 1) << titles.join(", ").toStdString();
    EXPECT_TRUE(titles.contains(QStringLiteral("Copy RGB"))) << titles.join(", ").toStdString();
}

// The palette of an answer with nothing listed under it opens over the answer's own
// card, not over an empty result surface; closed, the answer is in the search field alone.
TEST_F(LauncherScenePaletteTests, AnAnswersPaletteOpensOverItsCard) {
    f.defaults.setBool("calculator.isColorDetectionEnabled", true);
    controller->show(LauncherPresentationRequest::Standard{});
    settle();
    struct Case {
        const char* query;
        const char* card;
    };
    for (const auto& item : {Case{"12*3", "LauncherRowCalculatorCard"}, Case{"#ff6600", "LauncherRowColorCard"}}) {
        SCOPED_TRACE(item.query);
        typeAndRest(item.query);
        pressAndRest(Qt::Key_K, Qt::ControlModifier);
        ASSERT_TRUE(paletteIsDrawn());
        EXPECT_EQ(shownItems(*root, [&](const QQuickItem& shown) { return isA(shown, item.card); }).size(), 1U)
            << "the result surface holds the answer the palette acts on";
        pressAndRest(Qt::Key_Escape);
        EXPECT_TRUE(shownItems(*root, [&](const QQuickItem& shown) { return isA(shown, item.card); }).empty());
    }
}
