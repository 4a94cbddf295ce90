/*
 * Types one key with its modifiers into a process's window by making that window active, faking
 * the key events through XTest and then handing the focus back. Windows are queried and activated
 * over the EWMH connection, while typeKey() opens an Xlib display of its own for the keyboard.
 * Activation is merely a request to the window manager, so the active window is polled until it
 * belongs to the process, and no key is typed before that. The calling thread is blocked
 * meanwhile, for up to the activation timeout plus the wait for held keys.
 */
#include "Platform/X11/EwmhKeyPoster.hpp"

#include "Platform/X11/X11EwmhConnection.hpp"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <optional>
#include <span>
#include <thread>
#include <vector>

namespace kestrovane::EwmhKeyPoster {
namespace {

using namespace std::chrono_literals;

constexpr auto heldKeysTimeout = 500ms;

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

std::optional<xcb_window_t> activeWindow(X11EwmhConnection& x11) {
    auto& ewmh = x11.ewmh();
    xcb_window_t window = XCB_WINDOW_NONE;
    // A failed request and a desktop with no active window both come out as nothing.
    if (!xcb_ewmh_get_active_window_reply(&ewmh, xcb_ewmh_get_active_window(&ewmh, x11.screenNumber()), &window,
                                          nullptr) ||
        window == XCB_WINDOW_NONE) {
        return std::nullopt;
    }
    return window;
}

void requestActivation(X11EwmhConnection& x11, xcb_window_t window) {
    // Source 2 (a pager) is honoured without focus-stealing prevention.
    xcb_ewmh_request_change_active_window(&x11.ewmh(), x11.screenNumber(), window, XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER,
                                          XCB_CURRENT_TIME, XCB_WINDOW_NONE);
    // Requests wait in a buffer until flushed. The one that gives the focus back is the last on
    // its connection, so no later request would push it out.
    xcb_flush(x11.connection());
}

bool isProcessActive(X11EwmhConnection& x11, std::uint32_t processIdentifier) {
    const auto active = activeWindow(x11);
    // Compares processes, not windows, so any window of the process will do, such as a dialog it
    // has open.
    return active && x11.windowProcess(*active) == processIdentifier;
}

bool waitUntilActive(X11EwmhConnection& x11, std::uint32_t processIdentifier, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The window is checked before the clock, so even a timeout of zero gets one check.
    while (!isProcessActive(x11, processIdentifier)) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

std::vector<KeySym> modifierKeys(std::uint16_t modifiers) {
    std::vector<KeySym> keys;
    // The table's order is the order of pressing: control and shift together give Control_L, then
    // Shift_L.
    const std::array<std::pair<std::uint16_t, KeySym>, 4> table = {{{LinuxKeyMapping::controlMask, XK_Control_L},
                                                                    {LinuxKeyMapping::mod1Mask, XK_Alt_L},
                                                                    {LinuxKeyMapping::shiftMask, XK_Shift_L},
                                                                    {LinuxKeyMapping::mod4Mask, XK_Super_L}}};
    for (const auto& [mask, key] : table) {
        if ((modifiers & mask) != 0) {
            keys.push_back(key);
        }
    }
    return keys;
}

using KeyboardState = std::array<char, 32>;

bool isDown(const KeyboardState& state, KeyCode keycode) {
    // The state holds one bit for each of 256 keycodes, eight to a byte: keycode 50 is bit 2 of
    // byte 6.
    return (state[keycode / 8] & (1 << (keycode % 8))) != 0;
}

// The shortcut that asked for this key may still be held: while its key is down
// the hot-key grab takes every key, and held modifiers would join the typed key
// and change what it means. Waits for the release, then releases modifiers the
// user still holds.
void waitForHeldKeys(Display* display, std::chrono::milliseconds timeout) {
    const std::unique_ptr<XModifierKeymap, decltype(&XFreeModifiermap)> modifierMap(XGetModifierMapping(display),
                                                                                    &XFreeModifiermap);
    if (!modifierMap) {
        return;
    }
    // The map has eight modifiers with max_keypermod slots each, so 4 slots make 32 entries.
    // Unused slots hold 0, which the loop below skips.
    const auto modifiers =
        std::span(modifierMap->modifiermap, 8 * static_cast<std::size_t>(modifierMap->max_keypermod));
    KeyboardState state{};
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Waits for every key to be up, not just the modifiers. When time runs out first, the state
    // still shows what was down at the last look, and the loop below works from that.
    while (XQueryKeymap(display, state.data()) &&
           std::any_of(state.begin(), state.end(), [](char keys) { return keys != 0; }) &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(10ms);
    }
    for (const auto keycode : modifiers) {
        if (keycode != 0 && isDown(state, keycode)) {
            XTestFakeKeyEvent(display, keycode, False, CurrentTime);
        }
    }
}

bool typeKey(const X11Key& key) {
    const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    if (!display || !XTestQueryExtension(display.get(), &eventBase, &errorBase, &major, &minor)) {
        return false;
    }
    // A keycode of 0 means the current layout has no key for this symbol. Checking before the wait
    // leaves the user's held keys untouched when nothing can be typed.
    const auto keycode = XKeysymToKeycode(display.get(), key.keysym);
    if (keycode == 0) {
        return false;
    }
    // Has to come before the presses below, as it releases modifiers that are down and would lift
    // these too.
    waitForHeldKeys(display.get(), heldKeysTimeout);
    const auto modifiers = modifierKeys(key.modifiers);
    for (const auto modifier : modifiers) {
        XTestFakeKeyEvent(display.get(), XKeysymToKeycode(display.get(), modifier), True, CurrentTime);
    }
    XTestFakeKeyEvent(display.get(), keycode, True, CurrentTime);
    XTestFakeKeyEvent(display.get(), keycode, False, CurrentTime);
    // Released in reverse, as a hand would: control down, shift down, key, shift up, control up.
    // Each press has its release, so no modifier stays stuck.
    for (auto modifier = modifiers.rbegin(); modifier != modifiers.rend(); ++modifier) {
        XTestFakeKeyEvent(display.get(), XKeysymToKeycode(display.get(), *modifier), False, CurrentTime);
    }
    // The server has delivered the key to the focused window before focus moves on.
    XSync(display.get(), False);
    return true;
}

} // namespace

bool postToProcess(std::int32_t processIdentifier, const X11Key& key, std::chrono::milliseconds activationTimeout) {
    const auto x11 = X11EwmhConnection::open();
    // The cast below needs a positive number: -1 would turn into 4294967295.
    if (!x11 || processIdentifier <= 0) {
        return false;
    }
    const auto pid = static_cast<std::uint32_t>(processIdentifier);
    // Has to be read before the activation, which replaces the answer.
    const auto previous = activeWindow(*x11);
    if (!isProcessActive(*x11, pid)) {
        const auto target = x11->clientOfProcess(pid);
        if (!target) {
            return false;
        }
        requestActivation(*x11, *target);
    }
    // The order matters: the key is typed only once the wait has succeeded, or it would go to
    // whichever window has the focus.
    if (!waitUntilActive(*x11, pid, activationTimeout) || !typeKey(key)) {
        return false;
    }
    // When the process was active from the start, its own window was the previous one and there is
    // no focus to return.
    if (previous && x11->windowProcess(*previous) != pid) {
        requestActivation(*x11, *previous);
    }
    return true;
}

} // namespace kestrovane::EwmhKeyPoster
