#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kestrovane {

// A SHA-256 digest, as used to name stored images after their source.
class SHA256Digest {
public:
    [[nodiscard]] static SHA256Digest of(std::span<const std::uint8_t> bytes);
    [[nodiscard]] static SHA256Digest of(std::string_view text);

    // 64 lower-case hexadecimal digits, two per byte.
    [[nodiscard]] std::string hexString() const;

    bool operator==(const SHA256Digest&) const = default;

private:
    std::array<std::uint8_t, 32> bytes_{};
};

// The file name of an image stored for an address: the digest of the address's
// UTF-8 bytes in hexadecimal, followed by ".png".
[[nodiscard]] std::string sha256PNGFilename(std::string_view url);

} // namespace kestrovane
