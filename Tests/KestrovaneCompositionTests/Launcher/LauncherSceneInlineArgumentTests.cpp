#include "LauncherScenePanelHarness.hpp"

#include "LauncherFeature/Views/LauncherScenePublication.hpp"
#include "LauncherFeature/Views/LauncherSceneViews.hpp"

#include <QQuickItem>

#include <string>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

class LauncherSceneInlineArgumentTests : public LauncherScenePanelHarness {
protected:
    // The argument fields' prompts as drawn, left to right.
    [[nodiscard]] QList<QQuickItem*> prompts() const {
        return root->findChildren<QQuickItem*>(QStringLiteral("inlineArgumentPrompt"));
    }
};

} // namespace

// A compact argument shows its placeholder whole, and Tab walks from the query into
// the argument fields and back, leaving for the palette past the last one.
TEST_F(LauncherSceneInlineArgumentTests, CompactFieldsShowTheirPromptAndTabWalksTheFields) {
    const auto budget = "app:" + f.budgetEntry.string();
    f.inlineArguments[budget] = {
        LauncherInlineArgument(budget, "query", "Query", "Search term", std::nullopt, true, true),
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
    EXPECT_EQ(focusedArgument(), budget + ":query");
    press(Qt::Key_Tab);
    EXPECT_EQ(focusedArgument(), budget + ":year");
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focusedArgument(), budget + ":query");
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(focusIsInside("searchField"));
    EXPECT_FALSE(scene().views()->footer().isActionPaletteVisible);

    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    EXPECT_TRUE(scene().views()->footer().isActionPaletteVisible) << "past the last field Tab opens the palette";
}
