/*
 * Checks an import id by decoding it one code point at a time and testing each against ICU's
 * general categories.
 */
#include "StoreFeature/StoreImportID.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace kestrovane {

bool isImportNameCharacter(char32_t scalar) {
    const auto character = static_cast<UChar32>(scalar);
    return character == '-' || character == '_' ||
           (U_GET_GC_MASK(character) & (U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK)) != 0;
}

bool isValidImportID(std::string_view id) {
    if (id.empty()) {
        return false;
    }
    const auto length = static_cast<std::int32_t>(id.size());
    for (std::int32_t offset = 0; offset < length;) {
        UChar32 scalar = 0;
        // U8_NEXT moves offset past what it read, malformed bytes included, and reports those as a
        // negative scalar.
        U8_NEXT(id.data(), offset, length, scalar);
        if (scalar < 0) {
            return false; // not UTF-8
        }
        if (!isImportNameCharacter(static_cast<char32_t>(scalar))) {
            return false;
        }
    }
    return true;
}

} // namespace kestrovane
