/*
 * Decodes the bytes to UTF-16 and encodes them again, so ill-formed sequences come back as U+FFFD.
 */
#include "KestrovaneShared/LossyUTF8.hpp"

#include <unicode/unistr.h>

namespace kestrovane {

std::string lossyUTF8(std::string_view bytes) {
    std::string decoded;
    icu::UnicodeString::fromUTF8(icu::StringPiece(bytes.data(), static_cast<int32_t>(bytes.size())))
        .toUTF8String(decoded);
    return decoded;
}

} // namespace kestrovane
