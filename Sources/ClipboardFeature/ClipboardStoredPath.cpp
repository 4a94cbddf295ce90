#include "ClipboardFeature/ClipboardStoredPath.hpp"

#include "KestrovaneShared/LossyUTF8.hpp"

#include <cctype>
#include <optional>

namespace kestrovane::clipboard_stored_path {
namespace {

constexpr std::string_view fileScheme = "file://";

// The slash stays bare as the directory separator. "%" is not in the set, so a literal one is
// escaped and decodes back to itself.
bool isUnreserved(unsigned char byte) {
    return std::isalnum(byte) != 0 || byte == '-' || byte == '.' || byte == '_' || byte == '~' || byte == '/';
}

std::optional<int> hexValue(char digit) {
    if (digit >= '0' && digit <= '9') {
        return digit - '0';
    }
    if (digit >= 'A' && digit <= 'F') {
        return digit - 'A' + 10;
    }
    if (digit >= 'a' && digit <= 'f') {
        return digit - 'a' + 10;
    }
    return std::nullopt;
}

} // namespace

std::string encoded(std::string_view path) {
    if (isValidUTF8(path)) {
        return std::string(path);
    }
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string url(fileScheme);
    for (const char character : path) {
        const auto byte = static_cast<unsigned char>(character);
        if (isUnreserved(byte)) {
            url += character;
        } else {
            url += '%';
            // The high four bits pick the first digit and the low four the second: byte 0xE9
            // becomes "%E9".
            url += digits[byte >> 4];
            url += digits[byte & 0x0F];
        }
    }
    return url;
}

std::string decoded(std::string_view stored) {
    if (!stored.starts_with(fileScheme)) {
        return std::string(stored);
    }
    std::string path;
    for (std::size_t index = fileScheme.size(); index < stored.size(); ++index) {
        // A "%" without two hex digits after it, as in "%G1" or at the very end, is copied as it
        // stands.
        if (stored[index] == '%' && index + 2 < stored.size()) {
            const auto high = hexValue(stored[index + 1]);
            const auto low = hexValue(stored[index + 2]);
            if (high && low) {
                path += static_cast<char>((*high << 4) | *low);
                index += 2;
                continue;
            }
        }
        path += stored[index];
    }
    return path;
}

} // namespace kestrovane::clipboard_stored_path
