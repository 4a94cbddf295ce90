/*
 * Reduces an inspection to guidance: an anchor passes on its own, and anything but
 * PermissionRequired otherwise becomes NotVisible.
 */
#include "OnboardingFeature/ShortcutSettingsInspection.hpp"

namespace kestrovane {

ShortcutSettingsGuidance ShortcutSettingsInspection::guidance() const {
    if (const auto* anchor = as<Anchor>()) {
        return anchor->guidance;
    }
    if (is<PermissionRequired>()) {
        return PermissionRequired{};
    }
    return NotVisible{};
}

} // namespace kestrovane
