/*
 * Decodes inline image addresses to bytes. The header before the first comma selects the type and
 * the encoding, the payload after it is percent-decoded and then, if marked so, base64-decoded.
 * Length is checked both before and after decoding.
 */
#include "KestrovaneShared/Addresses/DataImageAddress.hpp"

#include "KestrovaneShared/Addresses/WebURL.hpp"
#include "KestrovaneShared/Text/Base64.hpp"
#include "KestrovaneShared/Text/Text.hpp"

#include <algorithm>
#include <array>
#include <string>

namespace kestrovane::DataImageAddress {

namespace {

constexpr std::string_view scheme = "data:";
constexpr std::array<std::string_view, 2> imageTypes = {"image/svg+xml", "image/png"};
// A percent-encoded payload takes at most three characters a byte.
constexpr std::size_t maximumPayloadLength = 3 * maximumByteCount;

// Base64 as some writers leave it, without its closing "=".
std::string padded(std::string_view base64) {
    std::string text(base64);
    // A length of 6 gains two characters and 7 gains one; a remainder of 1 is no possible base64
    // length and is left as it is.
    while (text.size() % 4 == 2 || text.size() % 4 == 3) {
        text.push_back('=');
    }
    return text;
}

} // namespace

bool isDataAddress(std::string_view text) {
    return text.size() >= scheme.size() && text::lowercased(text.substr(0, scheme.size())) == scheme;
}

std::optional<Bytes> imageBytes(std::string_view address) {
    const auto comma = address.find(',');
    // Once the "data:" prefix is confirmed, a comma lies at index 5 or later, so the header length
    // below cannot wrap around.
    if (!isDataAddress(address) || comma == std::string_view::npos ||
        address.size() - comma - 1 > maximumPayloadLength) {
        return std::nullopt;
    }
    // "<type>[;parameter]...[;base64]", the type and the parameters in any letter case.
    const auto header = text::lowercased(address.substr(scheme.size(), comma - scheme.size()));
    const auto parameters = header.find(';');
    const std::string_view type = std::string_view(header).substr(0, parameters);
    if (std::find(imageTypes.begin(), imageTypes.end(), type) == imageTypes.end()) {
        return std::nullopt;
    }
    // Percent-decoding comes first for base64 too, so a payload that writes "=" as "%3D" is still
    // read.
    const auto payload = percentDecoded(address.substr(comma + 1));
    std::optional<Bytes> bytes;
    if (header.ends_with(";base64")) {
        bytes = base64Decoded(padded(payload));
    } else {
        bytes = Bytes(payload.begin(), payload.end());
    }
    // The earlier check allows three characters a byte, so 300,000 unescaped characters pass it
    // and are stopped here by the 262,144-byte limit.
    if (!bytes || bytes->empty() || bytes->size() > maximumByteCount) {
        return std::nullopt;
    }
    return bytes;
}

} // namespace kestrovane::DataImageAddress
