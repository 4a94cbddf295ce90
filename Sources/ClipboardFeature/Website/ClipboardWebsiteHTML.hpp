#pragma once

#include "ClipboardFeature/Website/ClipboardWebsiteHead.hpp"
#include "KestrovaneShared/Addresses/URL.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// What the website previews read from raw pages and oEmbed answers, with
// time-limited regular expressions rather than a document tree: malformed
// markup is read as far as the patterns reach, and a search that runs out of
// time finds nothing.
namespace kestrovane::ClipboardWebsiteHTML {

// Lower-cased attribute name to raw value (entities kept).
using Attributes = std::map<std::string, std::string>;

// The page image keys of meta tags.
[[nodiscard]] const std::set<std::string>& pageImageKeys();

// The attributes of every `name` tag ("link", "meta"), in document order. A tag
// ends at its first ">", even inside a quoted value.
[[nodiscard]] std::vector<Attributes> scanTags(std::string_view name, std::string_view html);

// The nine entities pages use most, replaced one after the other ("&amp;lt;" ends as "<").
[[nodiscard]] std::string decodeEntities(std::string_view text);

// The largest width x height of a "sizes" value; 0 for none or "any", the
// largest integer when a product does not fit.
[[nodiscard]] std::int64_t largestDeclaredArea(const std::optional<std::string>& sizes);

// The page's title element, decoded and cleaned.
[[nodiscard]] std::optional<std::string> documentTitle(std::string_view html);

// The post text of an embed snippet, without its author line, cleaned.
[[nodiscard]] std::optional<std::string> embedText(std::string_view html);

// Whitespace collapsed; none when empty; 118 characters and "..." past 118.
[[nodiscard]] std::optional<std::string> cleanTitle(const std::optional<std::string>& text);

// The first meta tag whose "property" (else "name") is one of `keys`, its
// content resolved against the page.
[[nodiscard]] std::optional<URL> metaImageURL(const ClipboardWebsiteHead& head, const std::set<std::string>& keys);

} // namespace kestrovane::ClipboardWebsiteHTML
