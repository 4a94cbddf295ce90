#pragma once

#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"
#include "KestrovaneShared/Desktop/KeyboardShortcutDescriptor.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace kestrovane {

class DesktopGlobalShortcuts;

// The four hot keys through a desktop's global-shortcuts service: each hot-key id
// (1 launcher, 2 clipboard history, 3 confetti, 4 call mute) is one action of ours,
// and a press runs the handler stored for its id when it arrives. Main thread.
class DesktopShortcutHotKeys {
public:
    static constexpr std::int32_t refused = -9877;

    explicit DesktopShortcutHotKeys(std::shared_ptr<DesktopGlobalShortcuts> service);
    DesktopShortcutHotKeys(const DesktopShortcutHotKeys&) = delete;
    DesktopShortcutHotKeys& operator=(const DesktopShortcutHotKeys&) = delete;

    // Key code and modifiers as stored in shortcut descriptors; 0 when the desktop
    // gave us the keys, `refused` otherwise. Settings are re-applied on every defaults
    // change: keys already bound are not asked for again, only the handler changes.
    std::int32_t registerHotKey(std::uint32_t keyCode, std::uint32_t modifiers, std::uint32_t id,
                                std::function<void()> handler);
    void unregister(std::uint32_t id);

    // The action under which the desktop lists a hot key.
    [[nodiscard]] static std::string actionID(std::uint32_t id);

private:
    void handlePress(const std::string& action);

    std::shared_ptr<DesktopGlobalShortcuts> service_;
    std::map<std::uint32_t, std::function<void()>> handlers_;
    std::map<std::uint32_t, KeyboardShortcutDescriptor> bound_;
    WeakReferenceFactory<DesktopShortcutHotKeys> weakFactory_{*this};
};

} // namespace kestrovane
