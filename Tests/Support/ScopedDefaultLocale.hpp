#pragma once

#include <unicode/locid.h>

namespace kestrovane::test {

// Makes `locale` ICU's default for as long as it lives, for texts the code reads in
// the user's locale; the previous default comes back afterwards.
class ScopedDefaultLocale {
public:
    explicit ScopedDefaultLocale(const icu::Locale& locale);
    ~ScopedDefaultLocale();
    ScopedDefaultLocale(const ScopedDefaultLocale&) = delete;
    ScopedDefaultLocale& operator=(const ScopedDefaultLocale&) = delete;

private:
    icu::Locale previous_;
};

} // namespace kestrovane::test
