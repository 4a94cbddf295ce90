/*
 * Words a byte count in the largest unit it fills: 1,023 stays "1023 bytes", 1,536 becomes "1.5
 * KiB".
 */
#include "StoreFeature/Import/RaycastImportLimits.hpp"

#include <fmt/format.h>

namespace kestrovane::RaycastImportLimits {

std::string sizeText(std::uintmax_t bytes) {
    constexpr std::uintmax_t kibibyte = 1'024;
    constexpr std::uintmax_t mebibyte = kibibyte * kibibyte;
    const auto inUnit = [bytes](std::uintmax_t unit, const char* name) {
        // Whole multiples print without a decimal, so 1,048,576 gives "1 MiB" while 1,048,577
        // gives "1.0 MiB".
        if (bytes % unit == 0) {
            return fmt::format("{} {}", bytes / unit, name);
        }
        return fmt::format("{:.1f} {}", static_cast<double>(bytes) / static_cast<double>(unit), name);
    };
    if (bytes >= mebibyte) {
        return inUnit(mebibyte, "MiB");
    }
    if (bytes >= kibibyte) {
        return inUnit(kibibyte, "KiB");
    }
    return fmt::format("{} bytes", bytes);
}

} // namespace kestrovane::RaycastImportLimits
