#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The one place the code folds, compares and cuts text. Strings are UTF-8;
// "characters" are grapheme clusters; every operation agrees with Unicode for
// all of Unicode, never with the C library's byte-wise helpers.
namespace kestrovane::text {

// Full Unicode default lower-case mapping, independent of the user's locale
// ("İ" becomes "i̇", "ẞ" becomes "ß").
[[nodiscard]] std::string lowercased(std::string_view text);

// Full Unicode default upper-case mapping, independent of the user's locale
// ("ß" becomes "SS").
[[nodiscard]] std::string uppercased(std::string_view text);

// Case- and diacritic-insensitive folding under the user's locale, not width
// folding: "Ärger" and "arger" fold alike.
[[nodiscard]] std::string foldedCaseAndDiacritics(std::string_view text);

// Canonical composition (NFC); the form in which canonically equivalent texts
// compare and hash alike.
[[nodiscard]] std::string nfc(std::string_view text);
[[nodiscard]] bool canonicallyEqual(std::string_view lhs, std::string_view rhs);

[[nodiscard]] bool isWhitespaceOrNewline(char32_t scalar);

// Without white space and line breaks at both ends.
[[nodiscard]] std::string trimmed(std::string_view text);

// Every run of white space or line breaks replaced by one space.
[[nodiscard]] std::string collapsingWhitespace(std::string_view text);

// `text` with every occurrence of `target` replaced, left to right; a replacement
// is never searched again, and an empty target changes nothing.
[[nodiscard]] std::string replacingAll(std::string_view text, std::string_view target, std::string_view replacement);

// The pieces with `separator` between each two ("a", "b" at ", " give "a, b").
[[nodiscard]] std::string joined(const std::vector<std::string>& pieces, std::string_view separator);

// The pieces as a sentence lists them: "a", "a and b", "a, b and c".
[[nodiscard]] std::string listedWithAnd(const std::vector<std::string>& pieces);

// A sentence set inside another, after a colon or before a semicolon: without its
// closing full stop (an ellipsis stays), so the sentence around it ends once.
[[nodiscard]] std::string asClause(std::string sentence);

// The pieces between runs of white space, no empty piece.
[[nodiscard]] std::vector<std::string> splitAtWhitespace(std::string_view text);

// The non-empty pieces between occurrences of the ASCII `separator`
// ("/a//b/" at "/" gives "a", "b").
[[nodiscard]] std::vector<std::string_view> nonEmptyPieces(std::string_view text, char separator);

// U+000A to U+000D, U+0085, U+2028 and U+2029.
[[nodiscard]] bool isLineBreak(char32_t scalar);

// The pieces between line breaks (each break on its own, so "\r\n" makes an
// empty piece), empty ones included.
[[nodiscard]] std::vector<std::string_view> splitLines(std::string_view text);

// Without line breaks at either end; spaces stay.
[[nodiscard]] std::string_view trimmingLineBreaks(std::string_view text);

// The pieces between characters that are neither letters nor numbers: a
// character separates when its first scalar has neither the Alphabetic property
// nor a numeric type. Empty pieces are dropped.
[[nodiscard]] std::vector<std::string> splitIntoWords(std::string_view text);

[[nodiscard]] std::size_t graphemeCount(std::string_view text);

// The characters of `text`, in order.
[[nodiscard]] std::vector<std::string_view> graphemes(std::string_view text);

// The first `count` characters of `text` (all of it when shorter).
[[nodiscard]] std::string graphemePrefix(std::string_view text, std::size_t count);

// Whether a character boundary falls at `byteOffset` (the ends always do).
[[nodiscard]] bool isGraphemeBoundary(std::string_view text, std::size_t byteOffset);

// Prefix and containment that never match part of a character: "e" is not
// found inside "e⃝". Both texts must already be in the same normal form.
[[nodiscard]] bool hasPrefix(std::string_view text, std::string_view prefix);
[[nodiscard]] bool contains(std::string_view text, std::string_view needle);

// Localized comparisons under the user's locale, returning <0, 0 or >0.
// Case-insensitive but diacritic-sensitive: "zoom" and "Zoom" compare equal.
[[nodiscard]] int localizedCaseInsensitiveCompare(std::string_view lhs, std::string_view rhs);
// As a file manager sorts names: case-insensitive and numeric ("file2" < "file10").
[[nodiscard]] int localizedStandardCompare(std::string_view lhs, std::string_view rhs);
// Whether `needle` occurs in `text` under the same rule: letter case is ignored,
// accents are not ("Café" holds "CAFÉ" but not "cafe"). An empty needle is never found.
[[nodiscard]] bool localizedCaseInsensitiveContains(std::string_view text, std::string_view needle);

} // namespace kestrovane::text

namespace kestrovane {

// User input trimmed of white space and line breaks, or nothing when that leaves
// an empty string.
[[nodiscard]] std::optional<std::string> nonEmptyTrimmed(std::string_view text);

} // namespace kestrovane
