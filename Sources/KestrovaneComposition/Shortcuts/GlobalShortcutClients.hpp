#pragma once

#include "KestrovaneShared/Desktop/KeyboardShortcutDescriptor.hpp"
#include "SettingsFeature/HotCornerPreferences.hpp"

#include <cstdint>
#include <functional>

namespace kestrovane {

// How a hot key reaches the application: a key grab on the X11 display, a keyboard
// shortcut of the desktop that starts Kestrovane again (GNOME on Wayland), whose start
// the running instance takes as the press, or the desktop's global-shortcuts service
// (KDE Plasma on Wayland). `none`: the session offers none of these.
enum class HotKeyRoute { x11Grab, desktopShortcut, globalShortcutsService, none };

// One global hot key. Statuses are 0 on success; any other value means the key
// could not be taken (held by another program, not bound, or no route at all).
struct HotKeyRegistrationClient {
    // The status of a key another client of the X server grabbed first.
    static constexpr std::int32_t heldByAnotherProgram = -9878;

    std::function<std::int32_t(std::function<void()> handler)> registerCommandSpace;
    std::function<std::int32_t(std::uint32_t keyCode, std::uint32_t modifiers, std::uint32_t id,
                               std::function<void()> handler)>
        registerHotKey;
    std::function<void()> unregister;
    // Unset: the status texts name no route.
    std::function<HotKeyRoute()> route;
    // Whether the key taken last is still held, as of now; unset where a taken key stays taken.
    std::function<bool()> isHeld;
};

// One of the launcher's global hot keys that another program holds.
struct UnavailableHotKey {
    enum class Purpose { launcher, clipboardHistory, confetti, callMute };

    Purpose purpose = Purpose::launcher;
    KeyboardShortcutDescriptor shortcut;

    bool operator==(const UnavailableHotKey&) const = default;
};

struct HotCornerMonitoringClient {
    std::function<void(bool isEnabled, HotCornerPosition corner, std::function<void()> onTrigger)> configure;
    std::function<void()> stop;
};

// Changes of any user-defaults key, delivered later on the main thread.
struct DefaultsObservationClient {
    using Token = std::uint64_t;
    std::function<Token(std::function<void()> handler)> observeChanges;
    std::function<void(Token)> removeObserver;
};

struct HotCornerConfiguration {
    bool isEnabled = false;
    HotCornerPosition corner = HotCornerPosition::none;
    HotCornerActivationTarget target;

    [[nodiscard]] static HotCornerConfiguration from(const HotCornerPreferences& preferences) {
        return {preferences.isActive(), preferences.selectedCorner, preferences.activationTarget};
    }
    bool operator==(const HotCornerConfiguration&) const = default;
};

} // namespace kestrovane
