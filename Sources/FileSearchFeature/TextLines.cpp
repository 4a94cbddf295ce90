/*
 * Walks UTF-8 text one scalar at a time with ICU's macros to find line breaks and ill-formed
 * sequences. Splitting and trimming return views into the caller's text, which must outlive them;
 * repairing returns a new string. Offsets are 32-bit, as the macros require.
 */
#include "FileSearchFeature/TextLines.hpp"

#include <unicode/utf8.h>

namespace kestrovane::text_lines {
namespace {

const uint8_t* bytesOf(std::string_view text) {
    return reinterpret_cast<const uint8_t*>(text.data());
}

} // namespace

bool isLineBreak(char32_t scalar) {
    return (scalar >= 0x0A && scalar <= 0x0D) || scalar == 0x85 || scalar == 0x2028 || scalar == 0x2029;
}

std::vector<std::string_view> split(std::string_view text) {
    std::vector<std::string_view> pieces;
    const auto length = static_cast<int32_t>(text.size());
    int32_t pieceStart = 0;
    for (int32_t index = 0; index < length;) {
        const int32_t start = index;
        UChar32 scalar = 0;
        U8_NEXT(bytesOf(text), index, length, scalar);
        // A negative scalar marks an ill-formed sequence. It is no line break, so its bytes stay
        // in the piece: a lone 0x85 byte does not split, while U+0085 in its two-byte form does.
        if (scalar >= 0 && isLineBreak(static_cast<char32_t>(scalar))) {
            pieces.push_back(text.substr(pieceStart, start - pieceStart));
            pieceStart = index;
        }
    }
    // The rest after the last break is added even when empty, so the result has at least one
    // piece. A carriage return and line feed count as two breaks: "a\r\nb" gives "a", "" and "b".
    pieces.push_back(text.substr(pieceStart));
    return pieces;
}

std::string_view trimmingLineBreaks(std::string_view text) {
    while (!text.empty()) {
        int32_t index = 0;
        UChar32 scalar = 0;
        U8_NEXT(bytesOf(text), index, static_cast<int32_t>(text.size()), scalar);
        if (scalar < 0 || !isLineBreak(static_cast<char32_t>(scalar))) {
            break;
        }
        text.remove_prefix(static_cast<std::size_t>(index));
    }
    while (!text.empty()) {
        auto index = static_cast<int32_t>(text.size());
        UChar32 scalar = 0;
        // U8_PREV moves the index back to the start of the last scalar, so a break of several
        // bytes, such as U+2028 with three, is removed whole.
        U8_PREV(bytesOf(text), 0, index, scalar);
        if (scalar < 0 || !isLineBreak(static_cast<char32_t>(scalar))) {
            break;
        }
        text.remove_suffix(text.size() - static_cast<std::size_t>(index));
    }
    return text;
}

std::string repairedUTF8(std::string_view bytes) {
    std::string result;
    result.reserve(bytes.size());
    const auto length = static_cast<int32_t>(bytes.size());
    for (int32_t index = 0; index < length;) {
        const int32_t start = index;
        UChar32 scalar = 0;
        U8_NEXT(bytesOf(bytes), index, length, scalar);
        if (scalar < 0) {
            result += "\xEF\xBF\xBD";
        } else {
            // Well-formed bytes are copied unchanged, so valid text comes back identical.
            result.append(bytes.substr(start, index - start));
        }
    }
    return result;
}

bool isValidUTF8(std::string_view bytes) {
    const auto length = static_cast<int32_t>(bytes.size());
    for (int32_t index = 0; index < length;) {
        UChar32 scalar = 0;
        U8_NEXT(bytesOf(bytes), index, length, scalar);
        if (scalar < 0) {
            return false;
        }
    }
    return true;
}

} // namespace kestrovane::text_lines
