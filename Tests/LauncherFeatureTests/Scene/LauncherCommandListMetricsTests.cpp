/*
 * Pins the arithmetic that predicts where rows of the command list lie, without laying the list
 * out. Row heights, headers, gaps and the top inset add up to a row's bottom offset, which tells
 * whether the row is visible with the list at its top. If it is not, an anchor places the row's
 * bottom at the end of the visible band. That band is measured from the viewport and footer
 * rectangles, with fixed defaults until they are known.
 */
#include "LauncherFeature/Scene/LauncherCommandListMetrics.hpp"
#include "LauncherFeature/Scene/LauncherCommandListVisibleBand.hpp"

#include "SceneCommands.hpp"

#include <gtest/gtest.h>

namespace kestrovane {
namespace {

using namespace LauncherCommandListMetrics;
using test::applicationCommand;
using test::sceneCommand;
using test::trackingCommand;

CommandSection section(const std::string& title, std::vector<LauncherCommand> commands,
                       CommandSectionRole role = CommandSectionRole::Results{}) {
    // The id depends on the title and the number of commands, so two sections alike in both would
    // share it. Braced initializers run in order, so the size is read before the last one moves
    // the vector away.
    return {.id = "section:" + title + std::to_string(commands.size()),
            .title = title,
            .role = role,
            .commands = std::move(commands)};
}

TEST(LauncherCommandListMetricsTests, PredictsRowHeightsByCategory) {
    const LauncherTrackingEventContent event{};
    // The tracking height depends on the content and not just on the category: one event raises
    // the row from 90 to 246.
    const struct {
        LauncherCommand command;
        double height;
    } cases[] = {
        {sceneCommand("t", CommandCategory::translation), 124},
        {sceneCommand("c", CommandCategory::calculator), 83},
        {sceneCommand("w", CommandCategory::weather), 90},
        {trackingCommand("p", "1Z", {event}), 246},
        {trackingCommand("p", "1Z"), 90}, // no events yet: no timeline
        {sceneCommand("p", CommandCategory::tracking), 90},
        {sceneCommand("k", CommandCategory::clipboard), 48},
        {sceneCommand("f", CommandCategory::fileSearch), 48},
    };
    for (const auto& [command, height] : cases) {
        EXPECT_EQ(rowHeight(command), height) << command.id();
    }
}

TEST(LauncherCommandListMetricsTests, RowBottomOffsetsCountInsetHeadersRowsAndGaps) {
    const std::vector sections{section("Applications", {applicationCommand("a"), applicationCommand("b")}),
                               section("System", {applicationCommand("c")})};
    // The terms are the top inset, the first header and the row, which gives 78. A second row adds
    // a gap of 2 and its own 48, making 128.
    EXPECT_EQ(rowBottomOffset("app:a", sections, {}), 10 + 20 + 48);
    EXPECT_EQ(rowBottomOffset("app:b", sections, {}), 10 + 20 + 48 + 2 + 48);
    const std::vector twoSections{section("Applications", {applicationCommand("a")}),
                                  section("System", {applicationCommand("c")})};
    // A later section's header counts 24 instead of 20, after the same gap of 2: 78 + 2 + 24 + 48
    // = 152.
    EXPECT_EQ(rowBottomOffset("app:c", twoSections, {}), 10 + 20 + 48 + 2 + 24 + 48);
    EXPECT_EQ(rowBottomOffset("app:missing", sections, {}), std::nullopt);
    EXPECT_EQ(rowBottomOffset("app:a", {}, {}), std::nullopt);

    // An empty title means no header, so the inset of 18 is followed directly by the row. With a
    // header shown, an active command scope has an inset of 8 and the ordinary list one of 10.
    const std::vector untitledScope{section("", {applicationCommand("a")})};
    EXPECT_EQ(rowBottomOffset("app:a", untitledScope, {.isCommandScopeActive = true}), 18 + 48);
    EXPECT_EQ(topInset(sections, {.isCommandScopeActive = true}), 8);
    EXPECT_EQ(topInset({}, {}), 24);
}

TEST(LauncherCommandListMetricsTests, HiddenTrackingHeadersChangeTheInsetButNotTheNextSectionsPadding) {
    const std::vector sections{
        section("Track", {trackingCommand("p", "1Z")}, CommandSectionRole::Category{CommandCategory::tracking}),
        section("Applications", {applicationCommand("a")})};
    const ListLayout hidden{.hidesTrackingHeaders = true};
    EXPECT_FALSE(showsHeader(sections[0], hidden));
    EXPECT_TRUE(showsHeader(sections[0], {}));
    EXPECT_EQ(topInset(sections, hidden), 24);
    // The hidden header adds no height of its own, but the list starts with the larger inset of
    // 24. The next header still counts 24, as for any later section, so the total is 188.
    EXPECT_EQ(rowBottomOffset("app:a", sections, hidden), 24 + 90 + 2 + 24 + 48);
    EXPECT_EQ(topInset(sections, {.isCommandScopeActive = true, .hidesTrackingHeaders = true}), 18);
}

TEST(LauncherCommandListMetricsTests, RowHeightOfAnIdFallsBackToAPlainRow) {
    const std::vector sections{section("Answers", {sceneCommand("t", CommandCategory::translation)})};
    EXPECT_EQ(rowHeight("t", sections), 124);
    EXPECT_EQ(rowHeight("unknown", sections), 48);
}

TEST(LauncherCommandListMetricsTests, BottomAnchorPutsTheRowBottomOnTheBandWithinItsClamp) {
    // The anchor is (visible height − row height) / (viewport height − row height), kept between
    // 0.12 and 0.82. For the first case that is (263 − 48) / (320 − 48) = 215 / 272, about 0.79. A
    // row taller than the visible height gives a negative quotient and ends at 0.12.
    const struct {
        double rowHeight, viewportHeight, visibleHeight, y;
    } cases[] = {
        {48, 320, 263, 215.0 / 272.0}, {48, 320, 20, 0.12}, // raised to its floor
        {300, 320, 310, 10.0 / 20},                         // divisor H − r = 20, then lowered to 0.82
        {319, 320, 320, 0.82},                              // divisor 1
        {48, 0, 263, 215.0 / 272.0},                        // an unmeasured viewport counts as 320 high
        {48, 320, 400, 0.82},                               // the visible height is limited to the viewport's
    };
    for (const auto& c : cases) {
        const auto anchor = bottomAnchor(c.rowHeight, c.viewportHeight, c.visibleHeight);
        EXPECT_DOUBLE_EQ(anchor.x, 0.5);
        // The table may hold the raw quotient, because the limits are applied to the expected
        // value here.
        EXPECT_NEAR(anchor.y, std::clamp(c.y, 0.12, 0.82), 1e-9) << c.rowHeight << " " << c.visibleHeight;
    }
    EXPECT_NEAR(bottomAnchor(48, 320, 263).y, 0.790, 0.001);
}

TEST(LauncherCommandListMetricsTests, FitsAtTopOnlyWithAnOffsetInsideTheVisibleHeight) {
    // An offset equal to the visible height still fits: the row's bottom edge may touch the end of
    // the band.
    EXPECT_TRUE(fitsAtTop(78, 78));
    EXPECT_FALSE(fitsAtTop(79, 78));
    EXPECT_FALSE(fitsAtTop(std::nullopt, 500));
    EXPECT_FALSE(fitsAtTop(10, -5));
}

TEST(LauncherCommandListVisibleBandTests, MeasuresTheBandAndTheRoomBelowTheLastRow) {
    // The band ends 11 above the footer and the end padding is what remains of the viewport: with
    // the footer at 100 in a viewport of 400, the bottom is 89 and the padding 311. The safe area
    // is 64 more than the padding, here 375, but at least 126.
    const struct {
        SceneRect viewport, footer;
        double top, bottom, safeArea, endPadding;
    } cases[] = {
        {{}, {}, 0, 263, 126, 57}, // nothing measured: 320 − 46 − 11
        {{0, 0, 500, 400}, {0, 100, 500, 40}, 0, 89, 375, 311},
        {{0, 50, 500, 300}, {0, 40, 500, 40}, 50, 50, 364, 300}, // the footer above the viewport: an empty band
        {{0, 0, 500, 300}, {0, 600, 500, 40}, 0, 300, 126, 0},   // a footer below leaves the whole viewport
    };
    for (const auto& c : cases) {
        const auto band = LauncherCommandListVisibleBand::measure(c.viewport, c.footer);
        EXPECT_EQ(band.top, c.top);
        EXPECT_EQ(band.bottom, c.bottom);
        // A footer above the viewport would put the bottom over the top; the bottom is held at the
        // top, so the height never turns negative.
        EXPECT_GE(band.height(), 0);
        EXPECT_EQ(band.bottomSafeArea(), c.safeArea);
        EXPECT_EQ(band.contentEndPadding(), c.endPadding) << "the last row scrolls to the band's bottom, no further";
    }
}

} // namespace
} // namespace kestrovane
