/*
 * Checks the vertical layout of the command list, which is computed from a snapshot without
 * drawing anything. A snapshot's sections become a stack of items with a position and a height,
 * starting with a top spacer; an empty list gets one placeholder instead of rows. The later tests
 * use such positions to report which rows lie above, within or below the visible band, and to turn
 * a row and an anchor into a scroll offset.
 */
#include "LauncherFeature/ResultList/LauncherCommandListLayout.hpp"

#include "../Scene/SceneCommands.hpp"

#include <gtest/gtest.h>

namespace kestrovane {
namespace {

using test::sceneCommand;
using test::trackingCommand;
using ItemKind = LauncherCommandListItem::Kind;
using Placement = LauncherCommandListMetrics::RowVisibility::Placement;

// The parts of a layout item that the tests compare, so that a whole list can be checked with one
// equality.
struct Placed {
    ItemKind kind;
    std::string id;
    double y;
    double height;

    bool operator==(const Placed&) const = default;
};

// Copies each id into a string of its own, so the result stays valid when the layout passed in is
// a temporary.
std::vector<Placed> placed(const LauncherCommandListLayout& layout) {
    std::vector<Placed> result;
    for (const auto& item : layout.items) {
        result.push_back({item.kind, std::string(item.id), item.y, item.height});
    }
    return result;
}

CommandSection layoutSection(std::string id, std::string title, std::vector<LauncherCommand> commands,
                             CommandSectionRole role = CommandSectionRole::Results{}) {
    return {.id = std::move(id), .title = std::move(title), .role = role, .commands = std::move(commands)};
}

TEST(LauncherCommandListLayoutTests, StacksHeadersAndRowsWithTheirHeightsAndGaps) {
    const auto app = [](const char* id) { return sceneCommand(id, CommandCategory::applications); };
    const CommandSectionRole trackingRole = CommandSectionRole::Category{CommandCategory::tracking};
    // Items are 2 points apart: the spacer ends at 10, the header runs from 12 to 32 and the first
    // row starts at 34. The first header is 20 high, a later one 24. When the leading tracking
    // header is hidden, the spacer grows from 10 to 24 and the next header still counts as a later
    // one.
    const struct {
        const char* name;
        std::vector<CommandSection> sections;
        bool hidesTrackingHeaders;
        std::vector<Placed> items;
    } cases[] = {
        {"two titled sections",
         {layoutSection("a", "Apps", {app("a1"), app("a2")}), layoutSection("b", "More", {app("b1")})},
         false,
         {{ItemKind::topSpacer, "__command-list-top__", 0, 10},
          {ItemKind::header, "a", 12, 20},
          {ItemKind::row, "a1", 34, 48},
          {ItemKind::row, "a2", 84, 48},
          {ItemKind::header, "b", 134, 24},
          {ItemKind::row, "b1", 160, 48}}},
        {"hidden tracking header first",
         {layoutSection("p", "Parcels", {trackingCommand("p1", "1Z")}, trackingRole),
          layoutSection("b", "More", {app("b1")})},
         true,
         {{ItemKind::topSpacer, "__command-list-top__", 0, 24},
          {ItemKind::row, "p1", 26, 90},
          {ItemKind::header, "b", 118, 24},
          {ItemKind::row, "b1", 144, 48}}},
    };
    for (const auto& c : cases) {
        LauncherCommandListSnapshot snapshot;
        snapshot.sections = c.sections;
        snapshot.hidesTrackingHeaders = c.hidesTrackingHeaders;
        const auto layout = LauncherCommandListLayout::make(snapshot);
        EXPECT_EQ(placed(layout), c.items) << c.name;
        // The content ends with its last item, with no gap added after it: 160 + 48 = 208 in the
        // first case.
        EXPECT_EQ(layout.contentHeight, c.items.back().y + c.items.back().height) << c.name;
    }
}

TEST(LauncherCommandListLayoutTests, AnEmptyListShowsOnePlaceholder) {
    // An inline answer goes before loading, so its one-point spacer is expected although the scope
    // is loading too. A loading scope and results still to come share the same placeholder. Each
    // starts at 26, after the 24-point spacer and the gap.
    const struct {
        const char* name;
        std::optional<std::string> inlineResultID;
        bool isLoading;
        bool areResultsComing;
        Placed placeholder;
    } cases[] = {
        {"inline answer", "calc", true, false, {ItemKind::answerSpacer, "answer-spacer", 26, 1}},
        {"loading scope", std::nullopt, true, false, {ItemKind::loading, "loading", 26, 260}},
        {"file results to come", std::nullopt, false, true, {ItemKind::loading, "loading", 26, 260}},
        {"nothing found", std::nullopt, false, false, {ItemKind::emptyState, "empty-state", 26, 260}},
    };
    for (const auto& c : cases) {
        LauncherCommandListSnapshot snapshot;
        snapshot.inlineResultID = c.inlineResultID;
        snapshot.isCommandScopeLoading = c.isLoading;
        snapshot.areResultsComing = c.areResultsComing;
        const auto items = placed(LauncherCommandListLayout::make(snapshot));
        // Must stop the test on failure, since the next line reads the second item.
        ASSERT_EQ(items.size(), 2u) << c.name;
        EXPECT_EQ(items[1], c.placeholder) << c.name;
    }
}

TEST(LauncherCommandListLayoutTests, ReportsTheLaidOutRowsAgainstTheBand) {
    LauncherCommandListSnapshot snapshot;
    std::vector<LauncherCommand> commands;
    for (int index = 0; index < 20; ++index) {
        commands.push_back(sceneCommand("r" + std::to_string(index), CommandCategory::applications));
    }
    snapshot.sections = {layoutSection("s", "", commands)}; // no header: row k spans [26 + 50k, 74 + 50k]
    const auto layout = LauncherCommandListLayout::make(snapshot);
    const auto band = LauncherCommandListVisibleBand::measure({0, 100, 600, 400}, {0, 450, 600, 50}); // 100…439
    // The content is scrolled by 226 and the viewport starts at 100, so row k's top is 26 + 50k -
    // 226 + 100. Row 10 spans 400 to 448 and counts as below, because its bottom passes the band's
    // end at 439 although it is partly in view. Row 14 starts at 600, just on the edge of the
    // extra 100 points, and is still reported; row 1 ends at -2 and is not.
    const auto visibilities = layout.visibilities(226, band, 100);
    // Row k's top lies at 50k - 100 in the viewport's space; rows from 100 points above
    // to 100 below the viewport (100…500) are laid out.
    const LauncherCommandListScrollPlanner::RowVisibilities expected = {
        {"r2", {Placement::above, 48}},   {"r3", {Placement::above, 48}},
        {"r4", {Placement::visible, 48}}, // its top on the band's top
        {"r5", {Placement::visible, 48}}, {"r6", {Placement::visible, 48}},
        {"r7", {Placement::visible, 48}}, {"r8", {Placement::visible, 48}},
        {"r9", {Placement::visible, 48}}, // bottom 398
        {"r10", {Placement::below, 48}},  {"r11", {Placement::below, 48}},
        {"r12", {Placement::below, 48}},  {"r13", {Placement::below, 48}},
        {"r14", {Placement::below, 48}},
    };
    EXPECT_EQ(visibilities, expected);
}

TEST(LauncherCommandListLayoutTests, AnchoredContentYAlignsTheAnchorWithinTheScrollableRange) {
    // The anchor picks the same fraction of the row and of the 320-point viewport and lines them
    // up: centred, 500 + 24 - 160 = 364. The result is then held between 0 and 2000 - 320 = 1680,
    // so a row near either end cannot reach its anchor.
    const struct {
        double rowTop, rowHeight, anchorY, contentY;
    } cases[] = {
        {500, 48, 0, 500},            // top anchor: row top on viewport top
        {500, 48, 0.5, 500 - 136},    // centred
        {500, 48, 1, 500 + 48 - 320}, // bottom on bottom
        {10, 48, 0.5, 0},             // never above the content
        {1900, 48, 0, 2000 - 320},    // never past its end
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(anchoredContentY(c.rowTop, c.rowHeight, {.x = 0.5, .y = c.anchorY}, 320, 2000), c.contentY)
            << c.rowTop << " " << c.anchorY;
    }
}

} // namespace
} // namespace kestrovane
