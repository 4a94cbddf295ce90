/*
 * Writes and reads the action id of an output device: device 42 becomes the prefix followed by
 * "42" and reads back as 42.
 */
#include "LauncherFeature/Media/LauncherMediaActionID.hpp"

#include <charconv>

namespace kestrovane::LauncherMediaActionID {

std::string outputDevice(std::uint32_t id) {
    return std::string(outputDevicePrefix) + std::to_string(id);
}

std::optional<std::uint32_t> outputDeviceID(std::string_view actionID) {
    if (!actionID.starts_with(outputDevicePrefix)) {
        return std::nullopt;
    }
    const auto digits = actionID.substr(outputDevicePrefix.size());
    std::uint32_t id = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    // from_chars stops at the first non-digit, so "12x" is caught by the end check, and 4294967296
    // by the range error.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return id;
}

} // namespace kestrovane::LauncherMediaActionID
