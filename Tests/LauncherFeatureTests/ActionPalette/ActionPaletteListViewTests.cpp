/*
 * Checks the palette list's layout rules and its scrolling without building any view. The first
 * tests cover how action ids fall into groups, where dividers go between them and what height
 * results. The others follow ActionPaletteListScroll: it records the viewport and row frames,
 * picks a target row and edge from them, and contentOffset turns an edge into a scroll position.
 * Recording only counts while the layout is settled, so the order of record and target calls
 * matters.
 */
#include "LauncherFeature/ActionPalette/ActionPaletteListScroll.hpp"
#include "LauncherFeature/ActionPalette/ActionPaletteListView.hpp"

#include "PaletteActions.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

std::vector<LauncherAction> actionsWithIDs(const std::vector<std::string>& ids) {
    std::vector<LauncherAction> actions;
    for (const auto& id : ids) {
        actions.push_back(paletteAction(id));
    }
    return actions;
}

} // namespace

// Several ids would fit more than one rule, which pins down the precedence. "default:copy-file" is
// in group 0 although other copy actions are in 1, and "media:output-device:" is in 1 although
// "media:play-pause" is in 2.
TEST(ActionPaletteListViewTests, GroupsFollowTheFirstMatchingRule) {
    const std::vector<std::pair<std::string, int>> cases = {
        {"default:media-open-player", 0},
        {"media:output-device:alsa_output.usb", 1},
        {"media:output-device:", 1},
        {"media:play-pause", 2},
        {"default:copy-file", 0},
        {"default:open-file", 0},
        {"calendar:open-in-calendar", 0},
        {"calendar:copy-title", 1},
        {"file:copy-path", 1},
        {"calendar:email-attendees", 1},
        {"file:quick-look", 0},
        {"file:show-in-finder", 0},
        {"system:remove-suggestion", 2},
        {"file:move-to-trash", 2},
        {"clipboard:pin", 1},
        {"Default:Open", 1}, // case-sensitive
    };
    for (const auto& [id, group] : cases) {
        EXPECT_EQ(ActionPaletteListView::group(id), group) << id;
    }
}

// The expected heights follow from 38 per row, 10 per divider and 7 on top: three rows with two
// dividers give 114 + 20 + 7 = 141, and two rows without one give 83. An empty list counts as one
// row, 45. The upper bound is the panel height less 76, so 200 allows 124, but it never drops
// below one row's 38, as a panel of 50 shows.
TEST(ActionPaletteListViewTests, DividersSeparateGroupsAndNewSectionsAndSetTheHeight) {
    auto sameGroupNewSection = actionsWithIDs({"default:open", "clipboard:pin", "clipboard:pin-2"});
    // Rows two and three share a group, so the divider above the third can only come from this
    // flag.
    sameGroupNewSection[2].startsNewSection = true;
    auto newSectionFirst = actionsWithIDs({"clipboard:pin"});
    // The flag sits on the only row, where no divider may appear because nothing precedes it.
    newSectionFirst[0].startsNewSection = true;
    struct Case {
        const char* name;
        std::vector<LauncherAction> actions;
        std::vector<bool> dividers; // above each row
        double maximumHeight;
        double height;
    };
    const std::vector<Case> cases = {
        {"empty list: one row's height", {}, {}, 600, 45},
        {"empty list in a tiny panel", {}, {}, 50, 38},
        {"one action", actionsWithIDs({"default:open"}), {false}, 600, 45},
        {"never above the first row", newSectionFirst, {false}, 600, 45},
        {"three groups",
         actionsWithIDs({"default:open-file", "calendar:copy-title", "file:move-to-trash"}),
         {false, true, true},
         600,
         141},
        {"same group", actionsWithIDs({"default:open", "file:quick-look"}), {false, false}, 600, 83},
        {"same group, new section", sameGroupNewSection, {false, true, true}, 600, 141},
        {"bounded by the panel less 76",
         actionsWithIDs({"default:open-file", "calendar:copy-title", "file:move-to-trash"}),
         {false, true, true},
         200,
         124},
    };
    for (const auto& c : cases) {
        std::vector<bool> dividers;
        for (std::size_t position = 0; position < c.actions.size(); ++position) {
            dividers.push_back(ActionPaletteListView::showsDivider(c.actions, position));
        }
        EXPECT_EQ(dividers, c.dividers) << c.name;
        // Asks about the position just past the last row, which must answer false instead of
        // reading an action. For the empty list this is position 0.
        EXPECT_FALSE(ActionPaletteListView::showsDivider(c.actions, c.actions.size())) << c.name;
        EXPECT_EQ(ActionPaletteListView::dividerCount(c.actions),
                  static_cast<std::size_t>(std::count(dividers.begin(), dividers.end(), true)))
            << c.name;
        EXPECT_DOUBLE_EQ(ActionPaletteListView::listHeight(c.actions, c.maximumHeight), c.height) << c.name;
    }
}

TEST(ActionPaletteListViewTests, SelectionScrollsOnlyAsFarAsNeededOnceSettled) {
    using Edge = ActionPaletteListScroll::Edge;
    using Target = ActionPaletteListScroll::Target;
    const std::optional<std::string_view> first = "first";
    ActionPaletteListScroll settled;
    settled.recordViewportHeight(100, true);
    // Against a viewport from 0 to 100, "first" (-60 to -22) lies wholly above, "above" (-20 to
    // 18) is cut off at the top, "visible" (20 to 58) fits, and "below" (80 to 118) overruns the
    // bottom.
    settled.recordRowFrames({{"first", {0, -60, 300, 38}},
                             {"above", {0, -20, 300, 38}},
                             {"visible", {0, 20, 300, 38}},
                             {"below", {0, 80, 300, 38}}},
                            true);
    struct Case {
        std::optional<std::string> selection;
        bool isSettled;
        std::optional<Target> target;
    };
    // A row that is cut off goes to the edge it crosses, and one that fits does not move. "unlaid"
    // has no recorded frame, so no nearest edge is known and it is centred. An unsettled layout
    // gives no target, even for a row that is out of view.
    const std::vector<Case> cases = {
        {"first", true, Target{"first", Edge::top}},
        {"above", true, Target{"above", Edge::top}},
        {"visible", true, std::nullopt},
        {"below", true, Target{"below", Edge::bottom}},
        {"unlaid", true, Target{"unlaid", Edge::centre}},
        {std::nullopt, true, std::nullopt},
        {"below", false, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(settled.targetForSelection(first, c.selection, c.isSettled), c.target)
            << c.selection.value_or("none") << " settled " << c.isSettled;
    }

    // With nothing recorded, a selected row is centred, except that the first row goes to the top.
    // That exception depends on the caller passing the first row's id: without it, "first" is
    // centred as well.
    ActionPaletteListScroll unmeasured;
    EXPECT_EQ(unmeasured.targetForSelection(first, "visible", true), (Target{"visible", Edge::centre}));
    EXPECT_EQ(unmeasured.targetForSelection(first, "first", true), (Target{"first", Edge::top}));
    EXPECT_EQ(unmeasured.targetForSelection(std::nullopt, "first", true), (Target{"first", Edge::centre}));
}

// The record calls return true only when they stored something new, so a caller can tell whether
// the geometry changed. A repeat of the same value and a call during a transition both return
// false.
TEST(ActionPaletteListViewTests, GeometryIsRecordedOnlyWhenSettledAndChanged) {
    using Edge = ActionPaletteListScroll::Edge;
    const std::optional<std::string_view> first = "first";
    const std::map<std::string, SceneRect> inView = {{"second", {0, 38, 300, 38}}};
    ActionPaletteListScroll scroll;
    EXPECT_FALSE(scroll.recordViewportHeight(100, false));
    EXPECT_FALSE(scroll.recordRowFrames(inView, false));
    // The centre edge proves that neither unsettled call was stored: with them, the row at 38 to
    // 76 would fit the 100-point viewport and there would be no target.
    EXPECT_EQ(scroll.targetForSelection(first, "second", true)->edge, Edge::centre);

    EXPECT_TRUE(scroll.recordViewportHeight(100, true));
    EXPECT_FALSE(scroll.recordViewportHeight(100, true));
    EXPECT_TRUE(scroll.recordRowFrames(inView, true));
    EXPECT_FALSE(scroll.recordRowFrames(inView, true));
    EXPECT_FALSE(scroll.targetForSelection(first, "second", true));

    // Frames from a settled period stay while the next transition runs.
    EXPECT_FALSE(scroll.recordRowFrames({{"second", {0, 90, 300, 38}}}, false));
    // Had the unsettled frame been stored, the row would reach from 90 to 128, past the viewport's
    // 100, and a target would be returned.
    EXPECT_FALSE(scroll.targetForSelection(first, "second", true));
}

TEST(ActionPaletteListViewTests, ContentOffsetBringsTheRowToItsEdgeWithinTheContent) {
    using Edge = ActionPaletteListScroll::Edge;
    struct Case {
        const char* name;
        Edge edge;
        double rowTop;
        double offset;
    };
    // A 100-point viewport over 400 points of content, 38-point rows.
    const std::vector<Case> cases = {
        {"top", Edge::top, 152, 152},
        {"bottom", Edge::bottom, 152, 90},
        {"centre", Edge::centre, 152, 121},
        {"first row to top", Edge::top, 0, 0},
        {"centre near the start stays at the start", Edge::centre, 10, 0},
        {"top near the end stops at the end", Edge::top, 362, 300},
    };
    // For a row at 152, bottom gives 152 + 38 - 100 = 90 and centre gives 152 + 19 - 50 = 121.
    // Results are held between 0 and 400 - 100 = 300: centring a row at 10 would give -21 and
    // becomes 0, and a top of 362 becomes 300.
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(ActionPaletteListScroll::contentOffset(c.edge, c.rowTop, 38, 100, 400), c.offset) << c.name;
    }
    // With 60 points of content in a viewport of 100 the largest offset would be negative, so the
    // lower limit of 0 has to win.
    EXPECT_DOUBLE_EQ(ActionPaletteListScroll::contentOffset(Edge::bottom, 0, 38, 100, 60), 0) << "content shorter";
}
