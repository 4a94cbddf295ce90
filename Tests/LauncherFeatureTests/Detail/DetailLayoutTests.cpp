/*
 * Checks the arithmetic and choices behind a command's detail panel: column width, keyboard scroll
 * targets, tag flow and which image an icon loads. The tests pass literal inputs to free functions
 * or to a plain layout value, so they need no executor or bridge and share no state. Table rows
 * stream an input or a name after the expectation, so a failure shows which row broke.
 */
#include "LauncherFeature/Detail/DetailMetadataIconLoad.hpp"
#include "LauncherFeature/Detail/DetailMetadataTagLayout.hpp"
#include "LauncherFeature/Detail/LauncherCommandDetailLayout.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace kestrovane {
namespace {

using namespace LauncherCommandDetailLayout;

// A width of 600 gives 264, a ratio of 0.44. At that ratio 500 would give 220 and is raised to
// 248, while 700 would give 308 and is cut to 276.
TEST(DetailLayoutTests, MetadataColumnWidthIsHeldBetweenItsBounds) {
    const std::pair<double, double> cases[] = {{500, 248}, {600, 264}, {700, 276}, {0, 248}};
    for (const auto& [available, width] : cases) {
        EXPECT_DOUBLE_EQ(metadataColumnWidth(available), width) << available;
    }
}

// An arrow moves 52 and a page 420, so 52 goes to 472 and back. Targets stay between 0 and the
// maximum: 900 + 420 = 1320 becomes 1000.
TEST(DetailLayoutTests, ScrollKeysStepWithinTheContent) {
    const struct {
        double current;
        ScrollKey key;
        double maximum;
        double target;
    } cases[] = {
        {0, ScrollKey::upArrow, 1000, 0},       {0, ScrollKey::downArrow, 1000, 52},
        {52, ScrollKey::pageDown, 1000, 472},   {472, ScrollKey::pageUp, 1000, 52},
        {900, ScrollKey::pageDown, 1000, 1000}, {0, ScrollKey::downArrow, 0, 0},
    };
    for (const auto& [current, key, maximum, target] : cases) {
        EXPECT_DOUBLE_EQ(scrollTarget(current, key, maximum), target) << current;
    }
}

// A ScrollColumn holds the current offset, then the maximum. A key press moves one column only: in
// the pageUp row the metadata uses 100 of the 420 step to reach 0, and the other 320 is not passed
// on to the document. A negative maximum counts as nothing to scroll, so the target is 0 and not
// -20.
TEST(DetailLayoutTests, KeysScrollTheDocumentToItsEndThenItsMetadata) {
    const struct {
        const char* name;
        ScrollColumn content, metadata;
        ScrollKey key;
        ScrollOffsets targets;
    } cases[] = {
        {"down moves the document first", {0, 300}, {0, 800}, ScrollKey::downArrow, {52, 0}},
        {"a document at its end hands down to the metadata", {300, 300}, {0, 800}, ScrollKey::pageDown, {300, 420}},
        {"a short document hands over at once", {0, 0}, {0, 800}, ScrollKey::downArrow, {0, 52}},
        {"the metadata stops at its end", {0, 0}, {780, 800}, ScrollKey::pageDown, {0, 800}},
        {"up returns the metadata to its top first", {300, 300}, {100, 800}, ScrollKey::pageUp, {300, 0}},
        {"then the document", {300, 300}, {0, 800}, ScrollKey::upArrow, {248, 0}},
        {"nothing to scroll", {0, 0}, {0, -20}, ScrollKey::downArrow, {0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(scrollTargets(c.content, c.metadata, c.key), c.targets) << c.name;
    }
}

TEST(DetailLayoutTests, TagsFlowOntoNewLines) {
    const DetailMetadataTagLayout layout{.spacing = 5};
    // 60 + 5 + 70 = 135 fits in 150, but 5 + 80 more would reach 220, so the third tag wraps. Its
    // line starts below the tallest tag above, at 22 + 5 = 27, and ends at 47.
    const auto wrapped = layout.arrangement(150, {{60, 20}, {70, 22}, {80, 20}});
    EXPECT_EQ(wrapped.offsets, (std::vector<DetailMetadataOffset>{{0, 0}, {65, 0}, {0, 27}}));
    EXPECT_EQ(wrapped.size, (DetailMetadataSize{135, 47}));

    // A tag wider than the line still goes at the origin, and the reported width is held to the
    // available 100.
    const auto wide = layout.arrangement(100, {{160, 20}});
    EXPECT_EQ(wide.offsets, (std::vector<DetailMetadataOffset>{{0, 0}}));
    EXPECT_EQ(wide.size, (DetailMetadataSize{100, 20}));

    // With no width limit the size is the natural width, 60 + 5 + 70 + 5 + 80 = 220, and not
    // infinity.
    const auto open = layout.arrangement(std::numeric_limits<double>::infinity(), {{60, 20}, {70, 20}, {80, 20}});
    EXPECT_EQ(open.size, (DetailMetadataSize{220, 20}));

    EXPECT_EQ(layout.arrangement(150, {}).size, (DetailMetadataSize{0, 0}));
}

// The key is the remote address, \x1F and the local path, with the separator kept when either side
// is empty. The symbol name is not part of it. In these literals the slash after \x1F also ends
// the hex escape; a hex digit there would be read as part of it.
TEST(DetailLayoutTests, IconLoadsTheRemoteImageWhenItsAddressParses) {
    using namespace DetailMetadataIconView;
    const struct {
        LauncherCommandIcon icon;
        std::string key;
        ImageSource source;
    } cases[] = {
        {{.localPath = "/a.png", .remoteURL = "https://x.test/i.png"},
         "https://x.test/i.png\x1F/a.png",
         RemoteImage{"https://x.test/i.png"}},
        {{.localPath = "/a.png", .remoteURL = "not a url"}, "not a url\x1F/a.png", LocalImage{"/a.png"}},
        {{.remoteURL = "data:image/png;base64,iVBORw0KGgo="},
         "data:image/png;base64,iVBORw0KGgo=\x1F",
         RemoteImage{"data:image/png;base64,iVBORw0KGgo="}},
        {{.localPath = "/a.png"}, "\x1F/a.png", LocalImage{"/a.png"}},
        {{.systemImage = "star"}, "\x1F", NoImage{}},
    };
    for (const auto& [icon, key, source] : cases) {
        EXPECT_EQ(loadKey(icon), key);
        EXPECT_EQ(imageSource(icon), source) << key;
    }
}

} // namespace
} // namespace kestrovane
