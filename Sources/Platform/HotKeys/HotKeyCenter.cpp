/*
 * Keeps at most one X11 key grabbed and routes its presses to a replaceable handler. Registration
 * translates the stored shortcut to an X11 key, grabs it and remembers token, shortcut and key
 * together, so that a repeated request can be recognised. The grab's callback holds only a weak
 * reference to the handler slot, so a press that runs after this object is gone does nothing.
 */
#include "Platform/HotKeys/HotKeyCenter.hpp"

#include "KestrovaneShared/Async/MainThread.hpp"
#include "KestrovaneShared/Desktop/KeyboardShortcutDescriptor.hpp"
#include "KestrovaneShared/Desktop/LinuxKeyMapping.hpp"
#include "Platform/HotKeys/X11HotKeyGrabber.hpp"

namespace kestrovane {

HotKeyCenter::HotKeyCenter(std::shared_ptr<X11HotKeyGrabber> grabber) : grabber_(std::move(grabber)) {}

HotKeyCenter::~HotKeyCenter() {
    unregister();
}

std::int32_t HotKeyCenter::registerCommandSpace(std::function<void()> handler) {
    assertMainThread();
    return registerHotKey(49, KeyboardShortcutDescriptor::commandModifier, 1, std::move(handler));
}

std::int32_t HotKeyCenter::registerHotKey(std::uint32_t keyCode, std::uint32_t modifiers, std::uint32_t,
                                          std::function<void()> handler) {
    assertMainThread();
    // Settings are re-applied on every defaults change; a key already held stays grabbed.
    const KeyboardShortcutDescriptor shortcut{keyCode, modifiers};
    // Only the handler is swapped here. The slot is shared with the existing grab's callback, so
    // assigning into it is enough.
    if (grabbedShortcut_ == shortcut && isHeld()) {
        *handler_ = std::move(handler);
        return X11HotKeyGrabber::grabSucceeded;
    }
    // The old key goes first, so a registration that fails further down leaves no key held.
    unregister();
    *handler_ = std::move(handler);
    if (!grabber_) {
        return X11HotKeyGrabber::noX11Session;
    }
    const auto key = LinuxKeyMapping::x11Key(shortcut);
    if (!key) {
        return X11HotKeyGrabber::keyNotOnKeyboard;
    }
    // The press reads the handler stored when it runs, so a replaced handler wins.
    const auto grab = grabber_->grab(key->keysym, key->modifiers, [weak = std::weak_ptr(handler_)] {
        if (const auto handler = weak.lock(); handler && *handler) {
            (*handler)();
        }
    });
    grabToken_ = grab.token;
    grabbedShortcut_ = shortcut;
    grabbedKey_ = *key;
    return grab.status;
}

bool HotKeyCenter::isHeld() const {
    // A non-zero token comes only from a grab, so the grabber is not null once the first test
    // passes.
    return grabToken_ != 0 && grabber_->isGrabbed(grabbedKey_.keysym, grabbedKey_.modifiers);
}

void HotKeyCenter::unregister() {
    assertMainThread();
    if (grabber_ && grabToken_ != 0) {
        grabber_->release(grabToken_);
    }
    grabToken_ = 0;
}

} // namespace kestrovane
