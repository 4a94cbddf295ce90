#pragma once

#include <string>
#include <string_view>
#include <vector>

// Line handling shared by the stored lists, the ignore files and the finder's output.
namespace kestrovane::text_lines {

// U+000A to U+000D, U+0085, U+2028 and U+2029.
[[nodiscard]] bool isLineBreak(char32_t scalar);

// The pieces between line breaks, empty ones included.
[[nodiscard]] std::vector<std::string_view> split(std::string_view text);

// Without line breaks at either end; spaces stay.
[[nodiscard]] std::string_view trimmingLineBreaks(std::string_view text);

// Invalid UTF-8 sequences replaced by U+FFFD.
[[nodiscard]] std::string repairedUTF8(std::string_view bytes);
[[nodiscard]] bool isValidUTF8(std::string_view bytes);

} // namespace kestrovane::text_lines
