/*
 * Drives the assembled launcher panel and checks which item holds the keyboard focus after each
 * change of surface. The tests first show the panel through the controller and settle it, because
 * the items they look up by object name belong to the shown scene. From there they send keys, or
 * hand a document or an action straight to the models, and compare the focused item with the
 * expected one. The caret test measures positions instead, and the account panel test also reads
 * the status message to tell which button ran.
 */
#include "LauncherScenePanelHarness.hpp"

#include "LauncherFeature/Interaction/LauncherCommandInteractionCoordinator.hpp"
#include "LauncherFeature/Interaction/LauncherStatusSession.hpp"
#include "LauncherFeature/Navigation/LauncherDestinationSession.hpp"
#include "LauncherFeature/Navigation/LauncherTransientMenuSession.hpp"
#include "LauncherFeature/Views/Forms/LauncherCommandAuthPanel.hpp"

#include <algorithm>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

// Which item holds the keyboard focus as the panel is shown, menus open and close,
// documents come and go.
using LauncherSceneFocusTests = LauncherScenePanelHarness;

} // namespace

TEST_F(LauncherSceneFocusTests, TheFocusFollowsTheSurfaceInFront) {
    controller->show(LauncherPresentationRequest::Standard{});
    settle();
    ASSERT_NE(item("searchField"), nullptr);
    EXPECT_EQ(focused(), item("searchField")) << "shown: the search field";

    f.type("budget");
    press(Qt::Key_K, Qt::ControlModifier);
    ASSERT_NE(item("actionPalette"), nullptr);
    EXPECT_TRUE(focusIsInside("actionPalette")) << "the palette's field while it is open";

    press(Qt::Key_Escape);
    EXPECT_EQ(focused(), item("searchField")) << "the palette closed: back to the search field";

    f.type("lock screen");
    press(Qt::Key_Return);
    EXPECT_NE(focused(), item("searchField")) << "a document is shown: the field lets go";
    EXPECT_FALSE(item("searchField")->isVisible());

    press(Qt::Key_Escape);
    EXPECT_EQ(focused(), item("searchField")) << "the document closed: back to the search field";

    controller->hide();
    settle();
    // Two outcomes pass: no focus item at all, or the window's own root item. The message
    // dereferences focused() without a check because it is built only on failure, when the null
    // case has already been ruled out.
    EXPECT_TRUE(focused() == nullptr || focused() == root->window()->contentItem())
        << "dismissed: nobody takes the focus, " << focused()->metaObject()->className() << " has it";
}

TEST_F(LauncherSceneFocusTests, AFormGivesItsFirstTextFieldTheFocus) {
    controller->show(LauncherPresentationRequest::Standard{});
    settle();
    f.type("RR123456789AR");
    // The lookup's answer is fed in under an id with the number in lower case, while the result
    // carries it as typed. It comes before the palette opens, since "Save Tracking" is then looked
    // for among the palette's actions.
    f.tracking.complete("tracking:rr123456789ar",
                        tracking_test::result("RR123456789AR", f.clock.wallNow(), {{"1", "CABA", "En camino", ""}}));
    press(Qt::Key_K, Qt::ControlModifier);
    const auto& actions = f.assembly->sceneModel().menus.actions();
    const auto save = std::find_if(actions.begin(), actions.end(),
                                   [](const LauncherAction& action) { return action.title == "Save Tracking"; });
    ASSERT_NE(save, actions.end());
    // The action goes directly to the coordinator, so the test does not depend on its place in the
    // palette.
    f.model().commandInteraction().executeAction(*save, [] {});
    settle();
    ASSERT_NE(focused(), nullptr);
    EXPECT_EQ(focused()->objectName(), QStringLiteral("formTextField")) << focused()->metaObject()->className();
    EXPECT_TRUE(focusIsInside("commandForm"));

    controller->hide();
    settle();
    EXPECT_FALSE(focusIsInside("commandForm")) << "dismissed: the form lets go";
}

// The caret of an empty query stands at the field's start; the placeholder's first
// letter starts clear of it and of the brighter rings of its glow.
TEST_F(LauncherSceneFocusTests, TheCaretLeavesThePlaceholdersFirstLetterUncovered) {
    controller->show(LauncherPresentationRequest::Standard{});
    settle();
    auto* glow = item("insertionGlow");
    auto* placeholder = item("searchPlaceholder");
    ASSERT_TRUE(glow && placeholder);
    ASSERT_TRUE(glow->isVisible() && placeholder->isVisible());
    constexpr double brightRings = 6; // the glow's two inner, stronger capsules reach this far
    // Both edges are taken in scene coordinates, as the two items have their own origins. With the
    // glow ending at x = 40, the letter has to start at 46 or further right.
    const double caretEnd = glow->mapToScene(QPointF(glow->width(), 0)).x() + brightRings;
    const double firstLetter = placeholder->mapToScene(QPointF(placeholder->property("leftPadding").toDouble(), 0)).x();
    EXPECT_GE(firstLetter, caretEnd);
}

TEST_F(LauncherSceneFocusTests, TabMovesTheKeyboardBetweenTheAccountPanelsButtonsAndSpaceRunsTheOneItIsOn) {
    controller->show(LauncherPresentationRequest::Standard{});
    settle();
    // The two actions leave different status messages, which is how the checks below tell the
    // buttons apart.
    f.assembly->sceneModel().destinations.showAuth(
        CommandAuthDocument{.id = "github",
                            .providerName = "GitHub",
                            .primaryActionTitle = "Connect GitHub",
                            .primaryAction = CommandAction::Noop{"connect"},
                            .secondaryActionTitle = "Open Settings",
                            .secondaryAction = CommandAction::OpenSettings{}},
        std::nullopt);
    settle();
    ASSERT_NE(item("accountPanel"), nullptr);
    EXPECT_TRUE(item("accountPrimaryFocusRing")->isVisible()) << "the main button has the keyboard";
    press(Qt::Key_Tab);
    EXPECT_TRUE(scene().authPanel()->isSecondaryFocused());
    EXPECT_TRUE(item("accountSecondaryFocusRing")->isVisible());
    EXPECT_FALSE(item("accountPrimaryFocusRing")->isVisible());
    press(Qt::Key_Space);
    EXPECT_EQ(f.assembly->sceneModel().status.message(), "Done: Open Settings")
        << "Space runs the button the keyboard is on";
    // No Tab comes between Space and Return, so the changed message is down to the key itself.
    press(Qt::Key_Return);
    EXPECT_EQ(f.assembly->sceneModel().status.message(), "connect")
        << "Return stays the main button's, as the footer says";
}
