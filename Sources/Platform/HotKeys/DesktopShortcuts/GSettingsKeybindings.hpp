#pragma once

#include "Platform/Modules/DesktopKeybindings.hpp"

#include <optional>
#include <string>
#include <string_view>

struct _GSettingsSchemaSource;
struct _GSettingsBackend;

namespace kestrovane {

// The keybindings GNOME and IBus keep in GSettings, read through GIO in this process:
// schemas a desktop does not install are skipped and no program runs per read. The
// first Ctrl+Space found decides who holds it: the overview, the application grid
// and the run dialog are the desktop's search, the settings daemon's search key its
// file search, anything else (custom keybindings and IBus triggers included) some
// other shortcut. Reads from any thread; writes only where the user asked for them.
class GSettingsKeybindings final : public DesktopKeybindings {
public:
    // The desktop's installed schemas and settings.
    GSettingsKeybindings();
    // The schemas of `schemas` over `backend` (both kept referenced).
    GSettingsKeybindings(_GSettingsSchemaSource* schemas, _GSettingsBackend* backend);
    ~GSettingsKeybindings() override;
    GSettingsKeybindings(const GSettingsKeybindings&) = delete;
    GSettingsKeybindings& operator=(const GSettingsKeybindings&) = delete;

    [[nodiscard]] std::optional<ShortcutReservation> holder() const override;

    // Our custom keybinding of GNOME's: "Kestrovane" running the program, which shows
    // the panel of the instance already running, on Ctrl+Space.
    static constexpr std::string_view launcherBindingPath =
        "/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/kestrovane/";
    [[nodiscard]] bool hasLauncherBinding(const std::string& program) const override;
    // Never while another shortcut holds Ctrl+Space, and `unsupported` where GNOME's
    // schemas are missing.
    [[nodiscard]] LauncherBindingResult bindLauncher(const std::string& program) const override;

private:
    _GSettingsSchemaSource* schemas_;
    _GSettingsBackend* backend_;
};

} // namespace kestrovane
