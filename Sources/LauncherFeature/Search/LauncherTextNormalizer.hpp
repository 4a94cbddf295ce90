#pragma once

#include <string>
#include <string_view>
#include <vector>

// The two foldings of launcher search. They differ on purpose: the exact-title key
// ignores case and accents, while ranking lower-cases only, so "cafe" does not
// rank "Café" by its title.
namespace kestrovane::LauncherTextNormalizer {

// The exact-title key: folded for case and diacritics under the user's locale,
// trimmed, every run of white space turned into one space.
[[nodiscard]] std::string normalize(std::string_view text);

// The ranking tokens of a query: trimmed, lower-cased without the locale and
// without diacritic folding, split at white space, in the form the command search
// index keeps its texts in. Duplicates are kept.
[[nodiscard]] std::vector<std::string> queryTokens(std::string_view query);

} // namespace kestrovane::LauncherTextNormalizer
