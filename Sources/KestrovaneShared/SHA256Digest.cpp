/*
 * Computes SHA-256 digests with OpenSSL's one-shot function and writes them as lowercase hex. Text
 * is hashed as its raw bytes, so two spellings of one URL give different file names.
 */
#include "KestrovaneShared/SHA256Digest.hpp"

#include <openssl/sha.h>

namespace kestrovane {

SHA256Digest SHA256Digest::of(std::span<const std::uint8_t> bytes) {
    SHA256Digest digest;
    SHA256(bytes.data(), bytes.size(), digest.bytes_.data());
    return digest;
}

SHA256Digest SHA256Digest::of(std::string_view text) {
    return of(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::string SHA256Digest::hexString() const {
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes_.size() * 2);
    for (const auto byte : bytes_) {
        // The high four bits come first: 0xAF becomes "af".
        hex.push_back(digits[byte >> 4]);
        hex.push_back(digits[byte & 0x0F]);
    }
    return hex;
}

std::string sha256PNGFilename(std::string_view url) {
    return SHA256Digest::of(url).hexString() + ".png";
}

} // namespace kestrovane
