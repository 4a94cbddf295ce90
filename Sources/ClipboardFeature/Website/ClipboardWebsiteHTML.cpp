/*
 * Reads titles, image addresses and tag attributes out of page text with regular expressions. Tag
 * scanning works in two passes: one pattern cuts out whole tags, a second splits each tag into
 * attributes, and the icon and image look-ups build on that result. Titles from each source end in
 * the same cleaning step, which also turns blank text into none. Values from tags keep their
 * entities until a caller decodes them.
 */
#include "ClipboardFeature/Website/ClipboardWebsiteHTML.hpp"

#include "ClipboardFeature/Website/ClipboardWebsiteURL.hpp"
#include "KestrovaneShared/Text/RegularExpression.hpp"
#include "KestrovaneShared/Text/Text.hpp"

#include <algorithm>
#include <charconv>
#include <limits>
#include <utility>

namespace kestrovane::ClipboardWebsiteHTML {
namespace {

constexpr std::size_t longestTitle = 118;

// A failed search becomes an empty list, so the loops over matches need no error path of their
// own.
std::vector<RegexMatch> matchesOrNone(const RegularExpression& expression, std::string_view text) {
    auto matches = expression.allMatches(text);
    return matches.failed() ? std::vector<RegexMatch>{} : matches.value();
}

// Every match replaced by `replacement`; the text unchanged when the search runs out of time.
std::string replacingMatches(const RegularExpression& expression, std::string_view text, std::string_view replacement) {
    std::string replaced;
    // End of the last match handled. Each round appends the gap before the match and then the
    // replacement; the text after the last match follows at the end, which is the whole text when
    // nothing matched.
    std::size_t copied = 0;
    for (const auto& match : matchesOrNone(expression, text)) {
        replaced.append(text.substr(copied, match.begin - copied)).append(replacement);
        copied = match.end;
    }
    return replaced.append(text.substr(copied));
}

// A name other than "link" gets the meta pattern. The "\b" keeps longer tag names that merely
// start the same from matching.
const RegularExpression& tagPattern(std::string_view name) {
    static const RegularExpression link(R"(<link\b[^>]*>)", {.caseInsensitive = true});
    static const RegularExpression meta(R"(<meta\b[^>]*>)", {.caseInsensitive = true});
    return name == "link" ? link : meta;
}

// Group 1 is the name; the value lands in group 2 when double-quoted, 3 when single-quoted and 4
// when bare. An attribute without "=" does not match and so is not reported.
const RegularExpression& attributePattern() {
    static const RegularExpression pattern(
        R"re(([A-Za-z_:][A-Za-z0-9_:.\-]*)\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s"'>`]+)))re");
    return pattern;
}

// A number too large for 64 bits makes from_chars report an error and counts as 0, just like a
// missing group.
std::int64_t parsedOrZero(const std::optional<std::string>& digits) {
    std::int64_t value = 0;
    if (!digits || std::from_chars(digits->data(), digits->data() + digits->size(), value).ec != std::errc{}) {
        return 0;
    }
    return value;
}

// Signed overflow is undefined in C++, so the builtin detects it and the result saturates. The
// operands come from digit-only groups and are not negative, so the maximum is the right end to
// clamp to.
std::int64_t clampedProduct(std::int64_t lhs, std::int64_t rhs) {
    std::int64_t product = 0;
    return __builtin_mul_overflow(lhs, rhs, &product) ? std::numeric_limits<std::int64_t>::max() : product;
}

std::string joinedWords(std::string_view text) {
    std::string joined;
    for (const auto& word : text::splitAtWhitespace(text)) {
        joined += joined.empty() ? word : " " + word;
    }
    return joined;
}

} // namespace

const std::set<std::string>& pageImageKeys() {
    static const std::set<std::string> keys = {"og:image", "og:image:secure_url", "twitter:image", "twitter:image:src"};
    return keys;
}

std::vector<Attributes> scanTags(std::string_view name, std::string_view html) {
    std::vector<Attributes> tags;
    for (const auto& tag : matchesOrNone(tagPattern(name), html)) {
        Attributes attributes;
        const auto tagText = html.substr(tag.begin, tag.end - tag.begin);
        for (const auto& attribute : matchesOrNone(attributePattern(), tagText)) {
            const auto& groups = attribute.groups;
            const auto value = groups[2] ? groups[2] : groups[3] ? groups[3] : groups[4];
            // Lower-case names let callers find "href" in a tag that writes "HREF". When a tag
            // repeats an attribute, the last value wins.
            attributes[text::lowercased(*groups[1])] = value.value_or("");
        }
        tags.push_back(std::move(attributes));
    }
    return tags;
}

std::string decodeEntities(std::string_view text) {
    static constexpr std::pair<std::string_view, std::string_view> entities[] = {
        {"&amp;", "&"},        {"&quot;", "\""},      {"&#39;", "'"}, {"&apos;", "'"}, {"&nbsp;", " "},
        {"&mdash;", "\u2014"}, {"&ndash;", "\u2013"}, {"&lt;", "<"},  {"&gt;", ">"},
    };
    std::string decoded(text);
    for (const auto& [entity, replacement] : entities) {
        decoded = text::replacingAll(decoded, entity, replacement);
    }
    return decoded;
}

std::int64_t largestDeclaredArea(const std::optional<std::string>& sizes) {
    static const RegularExpression pattern(R"((\d+)\s*x\s*(\d+))", {.caseInsensitive = true});
    if (!sizes) {
        return 0;
    }
    std::int64_t largest = 0;
    for (const auto& match : matchesOrNone(pattern, *sizes)) {
        // For "16x16 32x32" the products are 256 and 1024, and 1024 is returned.
        largest = std::max(largest, clampedProduct(parsedOrZero(match.groups[1]), parsedOrZero(match.groups[2])));
    }
    return largest;
}

std::optional<std::string> documentTitle(std::string_view html) {
    // The lazy group stops at the first closing tag, and the dot has to match line breaks because
    // a title may be spread over several lines.
    static const RegularExpression pattern(R"(<title\b[^>]*>(.*?)</title>)",
                                           {.caseInsensitive = true, .dotMatchesLineSeparators = true});
    const auto match = pattern.firstMatch(html);
    if (match.failed() || !match.value()) {
        return std::nullopt;
    }
    return cleanTitle(decodeEntities(match.value()->groups[1].value_or("")));
}

std::optional<std::string> embedText(std::string_view html) {
    // The order matters: script and style elements go together with their content before the last
    // pattern runs, which would strip just their tags and leave the code behind as text. Each
    // match becomes a space so that words on both sides of a tag stay apart.
    static const RegularExpression markup[] = {
        RegularExpression(R"(<br\s*/?>)", {.caseInsensitive = true}),
        RegularExpression(R"(</p\s*>)", {.caseInsensitive = true}),
        RegularExpression(R"(<script\b.*?</script>)", {.caseInsensitive = true}),
        RegularExpression(R"(<style\b.*?</style>)", {.caseInsensitive = true}),
        RegularExpression(R"(<[^>]+>)", {.caseInsensitive = true}),
    };
    std::string text(html);
    for (const auto& expression : markup) {
        text = replacingMatches(expression, text, " ");
    }
    // Decoding comes after the tags are gone, so an escaped "&lt;b&gt;" in the post stays as text,
    // and before the search, so a dash written as "&mdash;" is found too. Without a dash, find
    // returns npos and substr keeps everything.
    text = joinedWords(decodeEntities(text));
    // The author line follows an em dash.
    return cleanTitle(text.substr(0, text.find("\u2014")));
}

std::optional<std::string> cleanTitle(const std::optional<std::string>& text) {
    auto cleaned = text::trimmed(joinedWords(text.value_or("")));
    if (cleaned.empty()) {
        return std::nullopt;
    }
    // Length is counted in graphemes, not bytes, so the cut does not split a multi-byte character.
    // A shortened title has 118 of them plus three dots.
    if (text::graphemeCount(cleaned) > longestTitle) {
        return text::graphemePrefix(cleaned, longestTitle) + "...";
    }
    return cleaned;
}

std::optional<URL> metaImageURL(const ClipboardWebsiteHead& head, const std::set<std::string>& keys) {
    for (const auto& attributes : scanTags("meta", head.html)) {
        // A tag that has "property" is judged by it alone, even when its "name" would match.
        const auto key = attributes.contains("property") ? attributes.find("property") : attributes.find("name");
        if (key == attributes.end() || !keys.contains(text::lowercased(key->second))) {
            continue;
        }
        const auto content = attributes.find("content");
        const auto trimmed = content == attributes.end() ? std::string() : text::trimmed(content->second);
        // Blank content does not end the search; a later matching tag can still supply the image.
        if (trimmed.empty()) {
            continue;
        }
        return ClipboardWebsiteURL::remoteURL(decodeEntities(trimmed), head.baseURL);
    }
    return std::nullopt;
}

} // namespace kestrovane::ClipboardWebsiteHTML
