/*
 * Repairs or checks UTF-8 with ICU: the repair goes through UTF-16 and back, the check walks the
 * code points without copying.
 */
#include "KestrovaneShared/Text/LossyUTF8.hpp"

#include <unicode/unistr.h>
#include <unicode/utf8.h>

namespace kestrovane {

std::string lossyUTF8(std::string_view bytes) {
    std::string decoded;
    icu::UnicodeString::fromUTF8(icu::StringPiece(bytes.data(), static_cast<int32_t>(bytes.size())))
        .toUTF8String(decoded);
    return decoded;
}

bool isValidUTF8(std::string_view bytes) {
    const auto length = static_cast<int32_t>(bytes.size());
    for (int32_t index = 0; index < length;) {
        UChar32 scalar = 0;
        // U8_NEXT advances index itself and sets scalar negative for an ill-formed sequence.
        U8_NEXT(reinterpret_cast<const uint8_t*>(bytes.data()), index, length, scalar);
        if (scalar < 0) {
            return false;
        }
    }
    return true;
}

} // namespace kestrovane
