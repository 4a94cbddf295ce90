/*
 * Pins the footer's width and height arithmetic: how much room the leading side keeps beside the
 * actions capsule, how wide the status title may become within it, and where the capsules' top
 * edge lies.
 */
#include "LauncherFeature/Scene/LauncherFooterLayout.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace kestrovane;

TEST(LauncherFooterLayoutTests, TheStatusNeverRunsUnderTheActionsCapsule) {
    struct Case {
        const char* name;
        double footerWidth, trailingWidth, chromeWidth, detailsWidth;
        double leadingWidth, titleWidth;
    };
    // Without an actions capsule the gap of 12 goes too: 690 − 24 = 666. The limit of 390 then
    // covers title and details together, so details of 60 leave 330. Negative results become 0.
    const std::vector<Case> cases = {
        // 690 - 24 - (250 + 12) = 404; 404 - 54 = 350.
        {"beside the actions capsule", 690, 250, 54, 0, 404, 350},
        {"details share the status line", 690, 250, 54, 60, 404, 290},
        {"no actions capsule: at most 390", 690, 0, 54, 0, 666, 390},
        {"no actions capsule, with details", 690, 0, 54, 60, 666, 330},
        {"a wide actions capsule leaves no room", 300, 270, 54, 0, 0, 0},
        {"details wider than the room", 690, 250, 54, 400, 404, 0},
    };
    for (const auto& c : cases) {
        const double leading = LauncherFooterLayout::leadingWidth(c.footerWidth, c.trailingWidth);
        EXPECT_DOUBLE_EQ(leading, c.leadingWidth) << c.name;
        const double title = LauncherFooterLayout::statusTitleWidth(leading, c.chromeWidth, c.detailsWidth);
        EXPECT_DOUBLE_EQ(title, c.titleWidth) << c.name;
        // Skipped at a title width of 0, where the chrome or details alone can exceed the room.
        if (c.trailingWidth > 0 && title > 0) {
            const double capsuleRight = LauncherFooterLayout::edgePadding + c.chromeWidth + c.detailsWidth + title;
            const double actionsLeft = c.footerWidth - LauncherFooterLayout::edgePadding - c.trailingWidth;
            EXPECT_LE(capsuleRight + LauncherFooterLayout::capsuleGap, actionsLeft) << c.name;
        }
    }
}

TEST(LauncherFooterLayoutTests, RowsStopAtTheTallerClosedCapsule) {
    // The taller capsule and a margin of 10 are taken off the footer height: 373 − 38 − 10 = 325.
    EXPECT_DOUBLE_EQ(LauncherFooterLayout::capsulesTop(373, 36, 38), 325) << "the actions capsule stands taller";
    EXPECT_DOUBLE_EQ(LauncherFooterLayout::capsulesTop(373, 36, 0), 327) << "no actions capsule";
    EXPECT_DOUBLE_EQ(LauncherFooterLayout::capsulesTop(20, 36, 38), 0) << "a footer lower than its capsules";
}
