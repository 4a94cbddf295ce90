/*
 * Drives a command's inline argument fields from the keyboard and checks where the focus goes,
 * what the fields show and whether the command runs. Each test files its arguments under the
 * budget entry's command ID before the launcher shows, then types a query that selects that
 * command. Results are read from two sides: the scene's published values, such as the focused
 * argument's ID, and the items drawn under the root. Showing and typing are each followed by a
 * settle, since focus and layout are complete only after pending work has run and the window has
 * drawn.
 */
#include "LauncherScenePanelHarness.hpp"

#include "LauncherFeature/Views/Publication/LauncherScenePublication.hpp"
#include "LauncherFeature/Views/Publication/LauncherSurfaceValueNotifier.hpp"

#include "Support/Qt/ShownItems.hpp"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQuickItem>

#include <string>
#include <vector>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

class LauncherSceneInlineArgumentTests : public LauncherScenePanelHarness {
protected:
    // The argument fields' prompts as drawn, left to right: the fields are a
    // repeater's, so they are found in the drawn tree rather than among the children.
    [[nodiscard]] std::vector<QQuickItem*> prompts() const {
        std::vector<QQuickItem*> found;
        collectPrompts(root, found);
        return found;
    }
    // Walks the tree depth first, taking an item before its children, so prompts come out in the
    // order of the child items. Hidden items are collected too, which is why the test checks
    // visibility itself. The item must not be null.
    static void collectPrompts(QQuickItem* item, std::vector<QQuickItem*>& found) {
        if (item->objectName() == QLatin1String("inlineArgumentPrompt")) {
            found.push_back(item);
        }
        for (auto* child : item->childItems()) {
            collectPrompts(child, found);
        }
    }
};

} // namespace

// A compact argument shows its placeholder whole, and Tab walks from the query into
// the argument fields and back, leaving for the palette past the last one.
TEST_F(LauncherSceneInlineArgumentTests, CompactFieldsShowTheirPromptAndTabWalksTheFields) {
    const auto budget = "app:" + f.budgetEntry.string();
    // The key must equal the command's ID, and a focused argument is later reported as that ID, a
    // colon and the argument's name, as in budget + ":amount".
    f.inlineArguments[budget] = {LauncherInlineArgument(budget, "amount", "Amount", "Amount", std::nullopt, true, true),
                                 LauncherInlineArgument(budget, "year", "Year", "Year", std::nullopt, false, false)};
    controller->show(LauncherPresentationRequest::Standard{});
    settle();
    f.type("budget");
    settle();
    ASSERT_EQ(scene().search().selectedCommandID.toStdString(), budget);
    ASSERT_TRUE(focusIsInside("searchField")) << "typing leaves the focus in the query";
    ASSERT_EQ(prompts().size(), 2) << "one prompt per argument field";
    for (auto* prompt : prompts()) {
        SCOPED_TRACE(prompt->property("text").toString().toStdString());
        EXPECT_TRUE(prompt->isVisible());
        EXPECT_FALSE(prompt->property("truncated").toBool()) << "the prompt is shown whole";
    }

    // Reads the scene anew at each call, so every check sees the focus left by the latest key.
    const auto focusedArgument = [this] { return scene().focusedInlineArgumentID().toStdString(); };
    press(Qt::Key_Tab);
    EXPECT_TRUE(focusIsInside("inlineArgumentField"));
    EXPECT_EQ(focusedArgument(), budget + ":amount");
    press(Qt::Key_Tab);
    EXPECT_EQ(focusedArgument(), budget + ":year");
    // Qt reports Shift+Tab as Key_Backtab with Shift still held, so both are passed.
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focusedArgument(), budget + ":amount");
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(focusIsInside("searchField"));
    EXPECT_FALSE(scene().views()->footer().isActionPaletteVisible);

    // From the query, three Tabs go to amount, to year, then past the end. The palette was just
    // checked to be closed, so these presses are what open it.
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    EXPECT_TRUE(scene().views()->footer().isActionPaletteVisible) << "past the last field Tab opens the palette";
}

// Return with a required argument left blank runs nothing: the field takes the
// keyboard and shows in red that it wants a value, as its "*" said before.
TEST_F(LauncherSceneInlineArgumentTests, ReturnWithABlankRequiredArgumentFocusesAndMarksItAndRunsNothing) {
    const auto budget = "app:" + f.budgetEntry.string();
    // The optional argument comes first on purpose: focus landing on name shows that Return picks
    // the blank required field, not simply the first one.
    f.inlineArguments[budget] = {LauncherInlineArgument(budget, "year", "Year", "Year", std::nullopt, false, false),
                                 LauncherInlineArgument(budget, "name", "Name", "Name", std::nullopt, true, false)};
    controller->show(LauncherPresentationRequest::Standard{});
    settle();
    f.type("budget");
    settle();
    ASSERT_EQ(scene().search().selectedCommandID.toStdString(), budget);
    // These pointers are used until the test ends, so the field items must outlive every key press
    // below. Index 0 is year and index 1 is name.
    const auto fields = shownItems(*root, [](const QQuickItem& each) { return isA(each, "InlineArgumentField"); });
    ASSERT_EQ(fields.size(), 2U);
    const auto marks = shownItems(
        *root, [](const QQuickItem& each) { return each.objectName() == QLatin1String("inlineArgumentRequiredMark"); });
    ASSERT_EQ(marks.size(), 1U) << "only the required argument is marked, before any run";
    EXPECT_TRUE(sceneFrame(*fields[1]).contains(sceneFrame(*marks[0])));

    press(Qt::Key_Return);
    EXPECT_TRUE(f.workspace.calls.empty()) << "nothing runs";
    EXPECT_TRUE(window()->isVisible());
    EXPECT_EQ(scene().focusedInlineArgumentID().toStdString(), budget + ":name");
    EXPECT_TRUE(focusIsInside("inlineArgumentField"));
    EXPECT_TRUE(fields[1]->property("isMissing").toBool()) << "the blank required field is marked";
    EXPECT_FALSE(fields[0]->property("isMissing").toBool());

    // Back in the query, Return again takes the keyboard to the field once more.
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    // The first step back went from name to year; this one leaves year for the query.
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(focusIsInside("searchField"));
    press(Qt::Key_Return);
    EXPECT_EQ(scene().focusedInlineArgumentID().toStdString(), budget + ":name");
    EXPECT_TRUE(focusIsInside("inlineArgumentField"));

    // The letter goes to the window, which hands it to the focused item, because press builds its
    // event without text and gives it to the panel's controller.
    for (const auto type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent typed(type, Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"));
        QCoreApplication::sendEvent(window(), &typed);
    }
    // Events sent directly bypass press and the settling it does, so it is done here before the
    // mark is read.
    settle();
    EXPECT_FALSE(fields[1]->property("isMissing").toBool()) << "typing into the field takes the mark away";
    press(Qt::Key_Return);
    // Year is still blank here, so an empty optional argument does not hold the command back.
    EXPECT_FALSE(f.workspace.calls.empty()) << "filled, the command runs";
}
