/*
 * Pins how a link address picks its icon, which addresses may be opened, and how inline text is
 * cut into segments with icons between them. Address tables drive the first two checks, one
 * assertion per row with the address as the failure message. The segment and remote icon tests
 * build their text through `linked`, so a link is just a string attached to a run. Both also ask
 * again with icons switched off, where the icons must vanish.
 */
#include "LauncherFeature/Markdown/LauncherMarkdownInlineText.hpp"

#include <gtest/gtest.h>

namespace kestrovane {
namespace {

using Icon = LauncherMarkdownLinkIcon;
using Segment = LauncherMarkdownInlineTextSegment;

Icon symbol(std::string name) {
    return {Icon::System{std::move(name)}};
}
// The URL comes from the code under test, so these tests compare which icon is picked and do not
// pin its address.
const Icon vendor{Icon::Remote{Icon::vendorFaviconURL(), "sparkles"}};

// A run with no link is plain text. The weight flips on each run, plain ones included, so two
// neighbours never share the same attributes.
LauncherMarkdownText linked(std::vector<std::pair<std::string, std::optional<std::string>>> runs) {
    LauncherMarkdownText text;
    bool bold = false;
    for (auto& [piece, link] : runs) {
        // Alternate the weight so neighbouring runs of one link stay apart.
        text.append(piece,
                    {.intent = bold ? InlinePresentationIntent::stronglyEmphasized : InlinePresentationIntent::none,
                     .link = link});
        bold = !bold;
    }
    return text;
}

TEST(LauncherMarkdownInlineTextTests, ChoosesLinkIconsByTheFirstMatchingRule) {
    // Rows overlap on purpose to fix the order of the rules: SKILL.MD ends in .md yet gives the
    // shippingbox, not the document. Host and extension ignore case, the vendor icon needs https,
    // and notclaude.ai shows that a host merely ending in the same letters does not match.
    const std::pair<const char*, Icon> cases[] = {
        {"https://claude.ai/chat/1", vendor},
        {"HTTPS://Docs.Anthropic.COM/x", vendor},
        {"http://claude.ai/chat/1", symbol("link")},
        {"https://notclaude.ai/", symbol("link")},
        {"https://example.com/a/SKILL.MD", symbol("shippingbox")},
        {"https://example.com/skills/tool/config.toml", symbol("shippingbox")},
        {"https://example.com/AGENTS.MD", symbol("document")},
        {"https://example.com/ci.YML", symbol("gearshape")},
        {"file:///etc/app.yaml", symbol("gearshape")},
        {"notes/readme.markdown", symbol("document")},
        {"https://example.com/read%20me.md", symbol("document")},
        {"https://example.com/", symbol("link")},
        {"https://example.com", symbol("link")},
        {"not a url", symbol("link")},
    };
    for (const auto& [address, icon] : cases) {
        EXPECT_EQ(Icon::forURL(address), icon) << address;
    }
}

TEST(LauncherMarkdownInlineTextTests, OpensOnlyWebAndMailLinks) {
    // The scheme decides, whatever its case. An address without one, relative or empty, is
    // refused.
    const std::pair<const char*, bool> cases[] = {
        {"https://example.com", true},  {"HTTP://example.com", true},
        {"mailto:a@example.com", true}, {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},  {"data:text/html,hi", false},
        {"relative/page.md", false},    {"", false},
    };
    for (const auto& [address, openable] : cases) {
        EXPECT_EQ(isOpenableMarkdownLink(address), openable) << address;
    }
}

TEST(LauncherMarkdownInlineTextTests, PutsOneIconInFrontOfEachLinkSequence) {
    // "the " and "docs" share a link and get one icon, while "next" follows directly but has
    // another link and gets its own. "again" repeats the first link after plain text, so it starts
    // a new sequence with a new icon.
    const auto content = linked({{"see ", std::nullopt},
                                 {"the ", "https://a.test/x.md"},
                                 {"docs", "https://a.test/x.md"},
                                 {"next", "https://b.test"},
                                 {" and ", std::nullopt},
                                 {"again", "https://a.test/x.md"}});
    std::vector<std::string> shape;
    for (const auto& segment : LauncherMarkdownInlineText::segments(content, true)) {
        if (const auto* icon = std::get_if<Segment::LinkIcon>(&segment.segment)) {
            // std::get throws for a remote icon, so the links in this test must keep to hosts that
            // give a system symbol.
            shape.push_back("icon:" + std::get<Icon::System>(icon->icon.icon).name);
        } else {
            shape.push_back(std::get<Segment::Text>(segment.segment).piece.plainText());
        }
    }
    EXPECT_EQ(shape, (std::vector<std::string>{"see ", "icon:document", "the ", "docs", "icon:link", "next", " and ",
                                               "icon:document", "again"}));

    // Without icons nothing needs splitting, so the whole text comes back as a single segment,
    // links and weights intact.
    const auto plain = LauncherMarkdownInlineText::segments(content, false);
    ASSERT_EQ(plain.size(), 1U);
    EXPECT_EQ(plain.front(), (Segment{Segment::Text{content, false}}));
}

TEST(LauncherMarkdownInlineTextTests, ListsEachRemoteIconOnce) {
    const auto content =
        linked({{"a", "https://claude.ai/1"}, {"b", "https://example.com"}, {"c", "https://www.anthropic.com"}});
    // "a" and "c" both lead to the vendor icon and "b" has a system symbol, so three links give
    // one URL to load.
    EXPECT_EQ(LauncherMarkdownInlineText::remoteIconURLs(content, true),
              std::vector<std::string>{Icon::vendorFaviconURL()});
    EXPECT_TRUE(LauncherMarkdownInlineText::remoteIconURLs(content, false).empty());
}

TEST(LauncherMarkdownInlineTextTests, InlineCodeIsOnePointSmallerDownToEleven) {
    // 14 gives 13, but 11 stays 11 instead of dropping to 10.
    EXPECT_EQ(LauncherMarkdownInlineText::inlineCodeFontSize(14), 13);
    EXPECT_EQ(LauncherMarkdownInlineText::inlineCodeFontSize(11), 11);
}

} // namespace
} // namespace kestrovane
