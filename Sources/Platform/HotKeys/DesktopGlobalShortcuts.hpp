#pragma once

#include "KestrovaneShared/Desktop/KeyboardShortcutDescriptor.hpp"

#include <functional>
#include <string>

namespace kestrovane {

// A desktop service that keeps global shortcuts for applications and reports their
// presses, such as KDE Plasma's KGlobalAccel: the route of the hot keys on a Wayland
// session, where no application may take a key itself. Main thread.
class DesktopGlobalShortcuts {
public:
    virtual ~DesktopGlobalShortcuts() = default;

    // Asks for `shortcut` as our action `id`, listed as `description` in the desktop's
    // shortcut settings; true when the desktop gave us the keys, false when another
    // action holds them or the desktop refused.
    [[nodiscard]] virtual bool bind(const std::string& id, const std::string& description,
                                    const KeyboardShortcutDescriptor& shortcut) = 0;
    // The action stops answering to its keys.
    virtual void release(const std::string& id) = 0;
    // `handler` runs with the action's id at each press of a bound shortcut.
    virtual void onPress(std::function<void(const std::string& id)> handler) = 0;
};

} // namespace kestrovane
