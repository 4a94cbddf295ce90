#include "LauncherScenePanelHarness.hpp"

#include "LauncherFeature/Views/Publication/LauncherScenePublication.hpp"
#include "LauncherFeature/Views/Publication/LauncherSurfaceValueNotifier.hpp"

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

    const auto focusedArgument = [this] { return scene().focusedInlineArgumentID().toStdString(); };
    press(Qt::Key_Tab);
    EXPECT_TRUE(focusIsInside("inlineArgumentField"));
    EXPECT_EQ(focusedArgument(), budget + ":amount");
    press(Qt::Key_Tab);
    EXPECT_EQ(focusedArgument(), budget + ":year");
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focusedArgument(), budget + ":amount");
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(focusIsInside("searchField"));
    EXPECT_FALSE(scene().views()->footer().isActionPaletteVisible);

    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    EXPECT_TRUE(scene().views()->footer().isActionPaletteVisible) << "past the last field Tab opens the palette";
}
