/*
 * Checks how wide the palette wants to be, what a click on a row triggers and which kind of icon a
 * row loads. The width tests replace real font metrics with HalfSizeMeasurer, so the expected
 * numbers can be worked out by hand and do not depend on installed fonts. The click and icon tests
 * call the view's plain functions directly, so no scene is needed.
 */
#include "LauncherFeature/ActionPalette/ActionIconTile.hpp"
#include "LauncherFeature/ActionPalette/ActionPaletteView.hpp"
#include "LauncherFeature/Scene/LauncherSceneSnapshot.hpp"

#include "PaletteActions.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

// Every byte is half the font's size wide, so each font measures differently.
class HalfSizeMeasurer final : public LauncherTextMeasurer {
public:
    // Counts bytes, not characters, so 20 bytes at 14 points measure 140. Test strings should stay
    // ASCII for the sums to be easy to follow.
    [[nodiscard]] double width(std::string_view text, const LauncherFont& font) const override {
        return static_cast<double>(text.size()) * font.size / 2;
    }
};

} // namespace

// Each line's text width plus its fixed extras is a candidate, and the widest wins. The title
// gives 50 * 6 + 26 = 326; the copy action gives 140 + 82 for its title and 72 + 22 for its
// shortcut, 316 in all. The result is kept within 292 to 380 and then cut to the available width,
// which may push it below 292.
TEST(ActionPaletteViewTests, WidthFitsTheWidestLineBetween292And380AndThePanel) {
    const HalfSizeMeasurer measurer;
    // The shortcut is written with "Cmd" but measured as "Ctrl Shift K", one byte longer, so the
    // expected width depends on that translation.
    const auto copy = paletteAction("default:copy", std::string(20, 'c'), LauncherKeyboardShortcut("Cmd Shift K"));
    struct Case {
        const char* name;
        std::optional<std::string> contextTitle;
        std::vector<LauncherAction> actions;
        double maxAvailableWidth;
        double width;
    };
    const std::vector<Case> cases = {
        {"nothing to fit", std::nullopt, {}, 1000, 292},
        {"title: 50 bytes at 12 points plus 26", std::string(50, 't'), {}, 1000, 326},
        {"action title: 32 bytes at 14 points plus 82",
         std::nullopt,
         {paletteAction("a", std::string(32, 'a'))},
         1000,
         306},
        // "Ctrl Shift K": 12 bytes at 12 points plus 22, after 20 bytes at 14 points plus 82.
        {"action with Linux key words", std::nullopt, {copy}, 1000, 316},
        {"widest of several", std::string(10, 't'), {paletteAction("a", "short"), copy}, 1000, 316},
        {"very long title", std::string(200, 't'), {copy}, 1000, 380},
        {"narrow panel", std::nullopt, {copy}, 250, 250},
        {"narrow panel below the minimum", std::nullopt, {}, 200, 200},
    };
    for (const auto& c : cases) {
        const LauncherActionPaletteSnapshot snapshot{.contextTitle = c.contextTitle, .actions = c.actions};
        EXPECT_DOUBLE_EQ(ActionPaletteView::preferredWidth(snapshot, c.maxAvailableWidth, measurer), c.width) << c.name;
    }
}

TEST(ActionPaletteViewTests, TypingAQueryNeverChangesTheWidth) {
    const HalfSizeMeasurer measurer;
    const auto wide = paletteAction("default:open", std::string(40, 'w'));
    // visibleActions is left empty, as if a query had filtered out every row. The width must still
    // come from the full actions list, or the palette would change size while the user types.
    LauncherActionPaletteSnapshot snapshot{.actions = {paletteAction("a"), wide}, .visibleActions = {}};
    const double unfiltered = ActionPaletteView::preferredWidth(snapshot, 1000, measurer);
    snapshot.query = "zzz";
    EXPECT_DOUBLE_EQ(ActionPaletteView::preferredWidth(snapshot, 1000, measurer), unfiltered);
    EXPECT_DOUBLE_EQ(unfiltered, 362); // 40 bytes at 14 points plus 82
}

// Both callbacks append to one list, so the comparison checks the order as well as the calls:
// selection must come before execution.
TEST(ActionPaletteViewTests, ClickingARowSelectsThenRunsIt) {
    std::vector<std::string> calls;
    LauncherSceneActions::Menus menus;
    menus.selectAction = [&](const LauncherAction& action) { calls.push_back("select " + action.id); };
    menus.executeAction = [&](const LauncherAction& action) { calls.push_back("execute " + action.id); };
    ActionPaletteView::open(menus, paletteAction("default:copy"));
    EXPECT_EQ(calls, (std::vector<std::string>{"select default:copy", "execute default:copy"}));
}

// Only a path that ends in exactly ".desktop" becomes a workspace icon. The match is
// case-sensitive and looks at the end, so "x.DESKTOP" and "x.desktop.png" are loaded as image
// files. No path at all falls back to the symbol.
TEST(ActionPaletteViewTests, TileLoadsDesktopEntriesFromTheWorkspaceAndOtherPathsAsImages) {
    using namespace ActionIconTile;
    struct Case {
        std::optional<std::string> iconPath;
        IconLoad load;
    };
    const std::vector<Case> cases = {
        {std::nullopt, Symbol{}},
        {"/usr/share/applications/x.desktop", WorkspaceIcon{.path = "/usr/share/applications/x.desktop"}},
        {"/apps/x.DESKTOP", LocalAsset{"/apps/x.DESKTOP"}},
        {"/icons/x.png", LocalAsset{"/icons/x.png"}},
        {"/apps/x.desktop.png", LocalAsset{"/apps/x.desktop.png"}},
    };
    for (const auto& c : cases) {
        auto action = paletteAction("file:open");
        action.iconPath = c.iconPath;
        EXPECT_EQ(iconLoad(action), c.load) << c.iconPath.value_or("none");
    }
    // std::get throws if another kind of load is returned, which fails the test. The path here is
    // relative, so the suffix alone decides, not the directory.
    const auto workspace = std::get<WorkspaceIcon>(
        iconLoad(LauncherAction{.id = "a", .iconPath = "x.desktop", .commandAction = CommandAction::Noop{"a"}}));
    EXPECT_EQ(workspace.size, (SceneSize{64, 64}));
    EXPECT_TRUE(workspace.trimmed);
}
