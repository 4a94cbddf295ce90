#pragma once

#include "OnboardingFeature/ShortcutSetupValues.hpp"

#include <optional>
#include <string>

namespace kestrovane {

// The keyboard shortcuts the desktop keeps in its settings: who holds Ctrl+Space, and
// the desktop's own shortcut that starts Kestrovane.
class DesktopKeybindings {
public:
    virtual ~DesktopKeybindings() = default;

    // Who holds Ctrl+Space, our own binding left out.
    [[nodiscard]] virtual std::optional<ShortcutReservation> holder() const = 0;

    struct LauncherBindingResult {
        enum class Outcome { added, updated, unchanged, heldElsewhere, unsupported };
        Outcome outcome;
        ShortcutReservation holder = ShortcutReservation::none; // who holds the keys: heldElsewhere only
        bool operator==(const LauncherBindingResult&) const = default;
    };
    // Whether our binding is listed, on Ctrl+Space, running `program` (an absolute path).
    [[nodiscard]] virtual bool hasLauncherBinding(const std::string& program) const = 0;
    // Writes our binding, or brings an earlier one up to date.
    [[nodiscard]] virtual LauncherBindingResult bindLauncher(const std::string& program) const = 0;
};

} // namespace kestrovane
