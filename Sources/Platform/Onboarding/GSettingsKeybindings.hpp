#pragma once

#include "OnboardingFeature/ShortcutSetupValues.hpp"

#include <optional>

struct _GSettingsSchemaSource;
struct _GSettingsBackend;

namespace kestrovane {

// The keybindings GNOME and IBus keep in GSettings, read through GIO in this process:
// schemas a desktop does not install are skipped and no program runs per read. The
// first Ctrl+Space found decides who holds it: the overview, the application grid
// and the run dialog are the desktop's search, the settings daemon's search key its
// file search, anything else (custom keybindings and IBus triggers included) some
// other shortcut. Reads from any thread.
class GSettingsKeybindings {
public:
    // The desktop's installed schemas and settings.
    GSettingsKeybindings();
    // The schemas of `schemas` over `backend` (both kept referenced).
    GSettingsKeybindings(_GSettingsSchemaSource* schemas, _GSettingsBackend* backend);
    ~GSettingsKeybindings();
    GSettingsKeybindings(const GSettingsKeybindings&) = delete;
    GSettingsKeybindings& operator=(const GSettingsKeybindings&) = delete;

    [[nodiscard]] std::optional<ShortcutReservation> holder() const;

private:
    _GSettingsSchemaSource* schemas_;
    _GSettingsBackend* backend_;
};

} // namespace kestrovane
