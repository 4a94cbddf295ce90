/*
 * Provides the shared system default choice and the hash for application options.
 */
#include "SettingsFeature/InstalledApplicationOption.hpp"

namespace kestrovane {

const InstalledApplicationOption& InstalledApplicationOption::systemDefault() {
    static const InstalledApplicationOption option{"system", "System Default", std::nullopt, std::nullopt};
    return option;
}

} // namespace kestrovane

// Covers the same four fields as the defaulted equality; a field hashed but not compared could
// give equal options different hashes.
std::size_t std::hash<kestrovane::InstalledApplicationOption>::operator()(
    const kestrovane::InstalledApplicationOption& option) const noexcept {
    return kestrovane::hashing::of(option.id, option.title, option.bundleIdentifier, option.iconPath);
}
