#pragma once

#include "KestrovaneShared/Desktop/KeyboardShortcutDescriptor.hpp"
#include "KestrovaneShared/Desktop/LinuxKeyMapping.hpp"

#include <cstdint>
#include <functional>
#include <memory>

namespace kestrovane {

class X11HotKeyGrabber;

// One global hot key at a time. A new registration replaces the previous one; the
// handler runs later on the main thread, and the one stored when it runs is used.
class HotKeyCenter {
public:
    // `grabber` is null where the session offers no global key grabs (Wayland,
    // no display): every registration then fails.
    explicit HotKeyCenter(std::shared_ptr<X11HotKeyGrabber> grabber);
    ~HotKeyCenter();
    HotKeyCenter(const HotKeyCenter&) = delete;
    HotKeyCenter& operator=(const HotKeyCenter&) = delete;

    // Ctrl+Space, stored as the launcher's key code 49 with the command modifier.
    std::int32_t registerCommandSpace(std::function<void()> handler);
    // Key code and modifiers as stored in shortcut descriptors; 0 on success.
    std::int32_t registerHotKey(std::uint32_t keyCode, std::uint32_t modifiers, std::uint32_t id,
                                std::function<void()> handler);
    void unregister();
    // Whether the key registered last is grabbed for this centre now.
    [[nodiscard]] bool isHeld() const;

private:
    std::shared_ptr<X11HotKeyGrabber> grabber_;
    std::uint64_t grabToken_ = 0;
    KeyboardShortcutDescriptor grabbedShortcut_{}; // meaningful while grabToken_ is set
    X11Key grabbedKey_{};                          // likewise
    std::shared_ptr<std::function<void()>> handler_ = std::make_shared<std::function<void()>>();
};

} // namespace kestrovane
