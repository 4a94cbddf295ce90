/*
 * Swaps ICU's process-wide default locale on construction and puts it back on destruction.
 */
#include "Support/ScopedDefaultLocale.hpp"

namespace kestrovane::test {

// The old default is copied in the initializer, before setDefault replaces it.
ScopedDefaultLocale::ScopedDefaultLocale(const icu::Locale& locale) : previous_(icu::Locale::getDefault()) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(locale, status);
}

ScopedDefaultLocale::~ScopedDefaultLocale() {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(previous_, status);
}

} // namespace kestrovane::test
