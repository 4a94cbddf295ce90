#pragma once

#include "LauncherFeature/Markdown/LauncherMarkdownLinkIcon.hpp"
#include "LauncherFeature/Markdown/LauncherMarkdownText.hpp"

#include <string>
#include <variant>
#include <vector>

namespace kestrovane {

// A piece of inline text as drawn: an icon in front of a link, or text.
struct LauncherMarkdownInlineTextSegment {
    struct LinkIcon {
        LauncherMarkdownLinkIcon icon;
        bool operator==(const LinkIcon&) const = default;
    };
    struct Text {
        LauncherMarkdownText piece;
        // Link runs drawn in the text colour rather than the link tint, as they are
        // when an icon marks them.
        bool drawsLinksInTextColour = false;
        bool operator==(const Text&) const = default;
    };

    std::variant<LinkIcon, Text> segment;

    bool operator==(const LauncherMarkdownInlineTextSegment&) const = default;
};

namespace LauncherMarkdownInlineText {

inline constexpr double inlineCodeMinimumFontSize = 11;
inline constexpr double inlineCodeBackgroundOpacity = 0.13;
// A loaded favicon is redrawn this much larger than the text.
inline constexpr double remoteIconExtraSize = 3;

// Inline code is drawn one point smaller than the text, never under 11 points.
[[nodiscard]] double inlineCodeFontSize(double fontSize);

// The content as drawn: one text segment without link icons; with them, an icon in
// front of each run sequence of one link, and every text run after it.
[[nodiscard]] std::vector<LauncherMarkdownInlineTextSegment> segments(const LauncherMarkdownText& content,
                                                                      bool showsRichLinkIcons);

// The remote icon addresses the content's links need, each once, in first-seen order.
[[nodiscard]] std::vector<std::string> remoteIconURLs(const LauncherMarkdownText& content, bool showsRichLinkIcons);

} // namespace LauncherMarkdownInlineText
} // namespace kestrovane
