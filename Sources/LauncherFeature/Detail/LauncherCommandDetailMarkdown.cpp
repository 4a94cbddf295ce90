/*
 * Turns a document into the title, blocks and metadata items of the detail panel. The content
 * function chooses the body, parses it, takes a leading level-1 heading out of the blocks and
 * falls back to the text's metadata section when the document brings no items. The line helpers
 * work on views into the caller's text, which must outlive them; joining makes the copy.
 */
#include "LauncherFeature/Detail/LauncherCommandDetailMarkdown.hpp"

#include "KestrovaneShared/Text/RegularExpression.hpp"
#include "KestrovaneShared/Text/Text.hpp"
#include "LauncherFeature/Markdown/LauncherMarkdown.hpp"

namespace kestrovane::LauncherCommandDetailMarkdown {
namespace {

constexpr std::string_view metadataHeading = "## Metadata";
constexpr std::string_view sectionHeadingPrefix = "## ";
constexpr std::size_t codeValueCharacters = 49;

// Keeps empty lines, the last one included: "a\n" gives "a" and "", and an empty text gives one
// empty line. The last line loses a trailing carriage return too, though no line feed follows it.
std::vector<std::string_view> lines(std::string_view text) {
    std::vector<std::string_view> result;
    while (true) {
        const auto feed = text.find('\n');
        auto line = text.substr(0, feed);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        result.push_back(line);
        if (feed == std::string_view::npos) {
            return result;
        }
        text.remove_prefix(feed + 1);
    }
}

std::string joined(const std::vector<std::string_view>& lines) {
    std::string text;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        text += index == 0 ? "" : "\n";
        text += lines[index];
    }
    return text;
}

bool isMetadataHeading(std::string_view line) {
    return text::trimmed(line) == metadataHeading;
}

// Tests the raw line, so an indented "## Other" does not end a metadata section, and neither does
// "### Other".
bool startsSection(std::string_view line) {
    return line.starts_with(sectionHeadingPrefix);
}

std::string_view droppingPrefix(std::string_view text, std::string_view prefix) {
    return text.starts_with(prefix) ? text.substr(prefix.size()) : text;
}

// The needle must not be empty: it would be found at 0 without shortening the text, and the loop
// would not end. Pieces are not searched again once joined, so removing "**" from "***" leaves
// "*".
std::string removingAll(std::string_view text, std::string_view needle) {
    std::string result;
    for (auto found = text.find(needle); found != std::string_view::npos; found = text.find(needle)) {
        result += text.substr(0, found);
        text.remove_prefix(found + needle.size());
    }
    return result + std::string(text);
}

// Strips both ends and keeps inner backticks: "``a`b`" gives "a`b". The early return covers text
// made of backticks alone, so the last search must find a character.
std::string_view trimmingBackticks(std::string_view text) {
    const auto first = text.find_first_not_of('`');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of('`') - first + 1);
}

// Splits at the first ":" into at most two parts, empty parts left out (an empty
// leading part does not use up the split).
std::vector<std::string_view> splitAtFirstColon(std::string_view text) {
    // For example, ":a:b:c" gives "a" and "b:c", while "a:" gives "a" alone.
    std::vector<std::string_view> parts;
    while (!text.empty()) {
        const auto colon = text.find(':');
        if (colon == std::string_view::npos) {
            parts.push_back(text);
            break;
        }
        if (colon > 0) {
            parts.push_back(text.substr(0, colon));
            if (colon + 1 < text.size()) {
                parts.push_back(text.substr(colon + 1));
            }
            break;
        }
        text.remove_prefix(1);
    }
    return parts;
}

const RegularExpression& metadataLinePattern() {
    // Key and value each need at least one character, so "**Key:**" with nothing after it does not
    // match.
    static const RegularExpression pattern(R"(^\*\*(.+?):\*\*\s*(.+)$)");
    return pattern;
}

const RegularExpression& leadingAsterisksAndSpacePattern() {
    static const RegularExpression pattern(R"(^\*\*\s*)");
    return pattern;
}

// Meant for patterns anchored at the start; with another one, the text before the match would be
// lost as well. A failed match leaves the text whole.
std::string_view droppingMatchedPrefix(std::string_view text, const RegularExpression& pattern) {
    const auto match = pattern.firstMatch(text);
    if (match.failed() || !match.value()) {
        return text;
    }
    return text.substr(match.value()->end);
}

CommandDetailMetadataItem::Style styleFor(const std::string& key, const std::string& value) {
    // The status test comes first, so a long status stays a tag. Length is counted in graphemes,
    // not bytes, so accented letters or emoji do not reach the code style early.
    const auto lowered = text::lowercased(key);
    if (lowered == "status") {
        return CommandDetailMetadataItem::Style::tag;
    }
    if (lowered == "command" || text::graphemeCount(value) >= codeValueCharacters) {
        return CommandDetailMetadataItem::Style::code;
    }
    return CommandDetailMetadataItem::Style::text;
}

} // namespace

std::optional<std::string> metadataSection(std::string_view text) {
    const auto all = lines(text);
    const auto heading = std::find_if(all.begin(), all.end(), isMetadataHeading);
    if (heading == all.end()) {
        return std::nullopt;
    }
    // The search starts after the heading, which itself begins with "## " and would otherwise end
    // the section at once.
    const auto end = std::find_if(std::next(heading), all.end(), startsSection);
    return joined({std::next(heading), end});
}

std::string bodyRemovingMetadata(std::string_view text) {
    std::vector<std::string_view> kept;
    bool insideSection = false;
    for (const auto line : lines(text)) {
        // Tested before the general section check, because a metadata heading passes that one too
        // and would be kept in the body. A second metadata section right after the first is
        // therefore left out as well.
        if (isMetadataHeading(line)) {
            insideSection = true;
        } else if (!insideSection || startsSection(line)) {
            insideSection = false;
            kept.push_back(line);
        }
    }
    return joined(kept);
}

std::vector<CommandDetailMetadataItem> metadataItems(std::string_view text) {
    const auto section = metadataSection(text);
    if (!section) {
        return {};
    }
    std::vector<CommandDetailMetadataItem> items;
    for (const auto line : lines(*section)) {
        if (line.empty()) {
            continue;
        }
        if (auto item = metadataItem(line)) {
            items.push_back(*std::move(item));
        }
    }
    return items;
}

std::optional<CommandDetailMetadataItem> metadataItem(std::string_view line) {
    const auto trimmedLine = text::trimmed(line);
    const auto match = metadataLinePattern().firstMatch(trimmedLine);
    if (match.failed() || !match.value()) {
        return std::nullopt;
    }
    const auto matched =
        std::string_view(trimmedLine).substr(match.value()->begin, match.value()->end - match.value()->begin);
    // "**Due:** 09:30" becomes "Due:** 09:30", then "Due" and "** 09:30"; dropping the leading
    // asterisks and space leaves the value "09:30", its own colon intact.
    const auto parts = splitAtFirstColon(droppingPrefix(matched, "**"));
    // A key of colons alone passes the pattern but not this check: "**::** x" leaves the single
    // part "** x".
    if (parts.size() != 2) {
        return std::nullopt;
    }
    // The key may hold inner asterisks: "**a** b:** c" gives the key "a b".
    auto key = text::trimmed(removingAll(parts[0], "**"));
    const auto value = std::string(
        trimmingBackticks(text::trimmed(droppingMatchedPrefix(parts[1], leadingAsterisksAndSpacePattern()))));
    // Worked out before the key is moved into the item.
    const auto style = styleFor(key, value);
    return CommandDetailMetadataItem(std::move(key), value, {}, style);
}

std::optional<std::string> leadingHeadingTitle(const std::vector<LauncherMarkdownBlock>& blocks) {
    if (blocks.empty()) {
        return std::nullopt;
    }
    const auto* heading = std::get_if<LauncherMarkdownHeading>(&blocks.front());
    if (heading == nullptr || heading->level != 1) {
        return std::nullopt;
    }
    return nonEmptyTrimmed(heading->content.plainText());
}

LauncherCommandDetailContent content(const CommandDetailDocument& document) {
    // A given content text is used as it stands, while the metadata fallback below still reads the
    // full text.
    const auto body = document.contentText ? *document.contentText : bodyRemovingMetadata(document.text);
    auto blocks = LauncherMarkdown::parseBlocks(body);
    const auto heading = leadingHeadingTitle(blocks);
    std::string title;
    // With an image the document's own title wins over any heading. Otherwise the order is
    // heading, subtitle unless blank, then title.
    if (document.imagePath) {
        title = document.title;
    } else if (heading) {
        title = *heading;
    } else {
        title = nonEmptyTrimmed(document.subtitle).value_or(document.title);
    }
    // The heading leaves the blocks even when an image document uses its own title. A blank
    // heading yields no title and so stays in the blocks.
    if (heading) {
        blocks.erase(blocks.begin());
    }
    return {.title = std::move(title),
            .blocks = std::move(blocks),
            .metadataItems = document.metadata.empty() ? metadataItems(document.text) : document.metadata};
}

} // namespace kestrovane::LauncherCommandDetailMarkdown
