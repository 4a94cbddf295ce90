/*
 * Makes random UUID strings and brings written ones to upper case. Both directions share one digit
 * table and one test for the four hyphen places, and no state is kept between calls.
 */
#include "KestrovaneShared/Text/Uuid.hpp"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <stdexcept>

namespace kestrovane {
namespace {

constexpr std::string_view hexDigits = "0123456789ABCDEF";

bool isHyphenPosition(std::size_t index) {
    return index == 8 || index == 13 || index == 18 || index == 23;
}

} // namespace

std::string makeUuidString() {
    // Straight from the kernel: a UUID needs no more, and the launcher makes one while its
    // panel is built, where setting up a user-space generator would cost several megabytes.
    std::array<std::uint8_t, 16> bytes{};
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        // getrandom may be interrupted by a signal: EINTR adds nothing to the count and the loop
        // asks again for the rest, while another error throws.
        const auto count = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (count < 0 && errno != EINTR) {
            throw std::runtime_error("The system's random number source is unavailable.");
        }
        filled += count > 0 ? static_cast<std::size_t>(count) : 0U;
    }
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4
    // Only the top two bits are fixed: 0xFF becomes 0xBF, so this digit is 8, 9, A or B.
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    std::string text;
    text.reserve(36);
    for (const auto byte : bytes) {
        // The text's length is the index of the next character. Hyphens fall between whole bytes,
        // so testing before each byte's first digit is enough: four bytes give length 8.
        if (isHyphenPosition(text.size())) {
            text += '-';
        }
        text += hexDigits[byte >> 4];
        text += hexDigits[byte & 0x0F];
    }
    return text;
}

std::optional<std::string> canonicalUuidString(std::string_view text) {
    if (text.size() != 36) {
        return std::nullopt;
    }
    std::string canonical(text);
    for (std::size_t index = 0; index < canonical.size(); ++index) {
        char& character = canonical[index];
        if (isHyphenPosition(index)) {
            if (character != '-') {
                return std::nullopt;
            }
        } else if (character >= 'a' && character <= 'f') {
            character = static_cast<char>(character - 'a' + 'A');
        } else if (hexDigits.find(character) == std::string_view::npos) {
            return std::nullopt;
        }
    }
    return canonical;
}

} // namespace kestrovane
