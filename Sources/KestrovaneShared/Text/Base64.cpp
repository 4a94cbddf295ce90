/*
 * Converts between bytes and Base64 text, three bytes to four characters at a time. Both
 * directions gather a group into the low 24 bits of an integer and then cut it into sextets or
 * bytes. The decoder's lookup table is derived from the encoder's alphabet at compile time, so the
 * two cannot drift apart.
 */
#include "KestrovaneShared/Text/Base64.hpp"

#include <algorithm>
#include <array>

namespace kestrovane {

namespace {

constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t notInAlphabet = 0xFF;

// The inverse of the alphabet, indexed by character. Real sextets end at 63, so 0xFF cannot be
// mistaken for one.
constexpr std::array<std::uint8_t, 256> sextetOfCharacter = [] {
    std::array<std::uint8_t, 256> sextets{};
    sextets.fill(notInAlphabet);
    for (std::size_t i = 0; i < alphabet.size(); ++i) {
        sextets[static_cast<unsigned char>(alphabet[i])] = static_cast<std::uint8_t>(i);
    }
    return sextets;
}();

} // namespace

std::string base64Encoded(std::span<const std::uint8_t> bytes) {
    std::string text;
    text.reserve(4 * ((bytes.size() + 2) / 3));
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = static_cast<std::uint32_t>(bytes[i]) << 16;
        if (count > 1) {
            group |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
        }
        if (count > 2) {
            group |= bytes[i + 2];
        }
        for (std::size_t sextet = 0; sextet < 4; ++sextet) {
            // A group of count bytes fills count + 1 characters, and "=" takes the rest. The
            // single byte 0x4D gives sextets 19 and 16, hence "TQ==".
            text.push_back(sextet <= count ? alphabet[(group >> (18 - 6 * sextet)) & 0x3F] : '=');
        }
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> base64Decoded(std::string_view text) {
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    // "=" pads only the last group, once or twice.
    const std::size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool isLast = i + 4 == text.size();
        const std::size_t characters = isLast ? 4 - padding : 4;
        std::uint32_t group = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            // Padding positions count as zero bits. An "=" anywhere else is looked up, is not in
            // the alphabet and refuses the text, as in "====".
            const auto sextet = j < characters ? sextetOfCharacter[static_cast<unsigned char>(text[i + j])] : 0;
            if (sextet == notInAlphabet) {
                return std::nullopt;
            }
            group = group << 6 | sextet;
        }
        // Yields one byte fewer than the characters read: "TQ==" has two, so one byte, 0x4D, comes
        // out.
        for (std::size_t j = 0; j + 1 < characters; ++j) {
            bytes.push_back(static_cast<std::uint8_t>(group >> (16 - 8 * j)));
        }
    }
    return bytes;
}

} // namespace kestrovane
