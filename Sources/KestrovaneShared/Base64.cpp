/*
 * Encodes bytes as padded Base64 and decodes it again with OpenSSL's block functions, sizing each
 * buffer beforehand.
 */
#include "KestrovaneShared/Base64.hpp"

#include <openssl/evp.h>

namespace kestrovane {

std::string base64Encoded(std::span<const std::uint8_t> bytes) {
    // Every started group of three bytes takes four characters: 4 bytes give 4 * (6 / 3) = 8.
    // OpenSSL also writes a NUL, which lands on the string's own terminator.
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    const int length =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(), static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

std::optional<std::vector<std::uint8_t>> base64Decoded(std::string_view text) {
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(text.size() / 4 * 3);
    const int length = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                       static_cast<int>(text.size()));
    if (length < 0) {
        return std::nullopt;
    }
    // The decoder counts the bytes the "=" padding stands for; drop them.
    const auto padding = text.ends_with("==") ? 2U : text.ends_with('=') ? 1U : 0U;
    // "TQ==" decodes to a length of 3, less 2 for padding, leaving 1 byte.
    bytes.resize(static_cast<std::size_t>(length) - padding);
    return bytes;
}

} // namespace kestrovane
