/*
 * Splits styled text into the pieces that get drawn, and collects the icon addresses those pieces
 * need. Both functions walk the same runs and ask LauncherMarkdownLinkIcon for each link's icon,
 * so the collected addresses match the icons in the segments. With icons off, the text stays whole
 * and no address is collected.
 */
#include "LauncherFeature/Markdown/LauncherMarkdownInlineText.hpp"

#include <algorithm>

namespace kestrovane::LauncherMarkdownInlineText {

// Text of 14 gives 13. Text of 11.5 gives 11 and not 10.5, and below 11 the code is larger than
// the text around it.
double inlineCodeFontSize(double fontSize) {
    return std::max(inlineCodeMinimumFontSize, fontSize - 1);
}

// GCC 12 takes the segments' variants for maybe uninitialized when the vector grows; they are not.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
std::vector<LauncherMarkdownInlineTextSegment> segments(const LauncherMarkdownText& content, bool showsRichLinkIcons) {
    using Segment = LauncherMarkdownInlineTextSegment;
    if (!showsRichLinkIcons) {
        return {Segment{Segment::Text{content}}};
    }
    std::vector<Segment> result;
    // Points at the previous run's link inside the content, which avoids a copy and is valid
    // because the content doesn't change during the loop.
    const std::optional<std::string>* previousLink = nullptr;
    for (const auto& run : content.runs()) {
        const auto& link = run.attributes.link;
        // A link split into a plain and a bold run gets one icon. An unlinked run in between
        // resets the comparison, so the same link gets a second icon after it.
        if (link && (previousLink == nullptr || *previousLink != link)) {
            result.push_back({Segment::LinkIcon{LauncherMarkdownLinkIcon::forURL(*link)}});
        }
        LauncherMarkdownText piece;
        piece.append(run.text, run.attributes);
        result.push_back({Segment::Text{std::move(piece), true}});
        previousLink = &link;
    }
    return result;
}
#pragma GCC diagnostic pop

std::vector<std::string> remoteIconURLs(const LauncherMarkdownText& content, bool showsRichLinkIcons) {
    std::vector<std::string> urls;
    if (!showsRichLinkIcons) {
        return urls;
    }
    for (const auto& run : content.runs()) {
        if (!run.attributes.link) {
            continue;
        }
        const auto icon = LauncherMarkdownLinkIcon::forURL(*run.attributes.link);
        const auto* remote = std::get_if<LauncherMarkdownLinkIcon::Remote>(&icon.icon);
        // The linear search drops repeats while keeping the order of first appearance.
        if (remote != nullptr && std::find(urls.begin(), urls.end(), remote->url) == urls.end()) {
            urls.push_back(remote->url);
        }
    }
    return urls;
}

} // namespace kestrovane::LauncherMarkdownInlineText
