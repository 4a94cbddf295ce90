/*
 * Reduces a reading to guidance: an anchor gives up its own, while the two cases without one carry
 * over.
 */
#include "OnboardingFeature/ShortcutSettingsReading.hpp"

namespace kestrovane {

ShortcutSettingsGuidance ShortcutSettingsReading::guidance() const {
    if (const auto* anchor = as<Anchor>()) {
        return anchor->guidance;
    }
    if (is<PermissionRequired>()) {
        return PermissionRequired{};
    }
    return NotVisible{};
}

} // namespace kestrovane
