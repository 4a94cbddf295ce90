/*
 * Grabs keys on the X root window and runs a handler on the main executor for each matching press.
 * grab() and release() keep a table of registrations in step with the server's grabs, while a
 * reader thread takes events from the same connection and looks presses up in that table. `mutex_`
 * guards the table, the token counter and the key symbols, as callers and the reader meet there.
 * The destructor wakes and joins the reader before the connection is closed.
 */
#include "Platform/HotKeys/X11HotKeyGrabber.hpp"

#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "KestrovaneShared/Processes/FileDescriptor.hpp"
#include "Platform/Session/WaylandSession.hpp"
#include "Platform/X11/X11LockModifiers.hpp"

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

namespace kestrovane {
namespace {

// Caps Lock and Num Lock (Mod2 on every common layout) must not keep a hot key from firing.
constexpr std::uint16_t lockMask = XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2;

} // namespace

// Owns the X resources, so each early return in connect() cleans up through the destructor. The
// symbols are freed first because they belong to the connection.
struct X11HotKeyGrabber::Connection {
    xcb_connection_t* xcb = nullptr;
    xcb_window_t root = 0;
    xcb_key_symbols_t* symbols = nullptr;
    // An eventfd that ends the reader's poll(); it is written once and never read, so it stays
    // readable.
    FileDescriptor wake;

    ~Connection() {
        if (symbols != nullptr) {
            xcb_key_symbols_free(symbols);
        }
        if (xcb != nullptr) {
            xcb_disconnect(xcb);
        }
    }
};

std::shared_ptr<X11HotKeyGrabber> X11HotKeyGrabber::connect(MainExecutor& main) {
    if (WaylandSession::isActive() || std::getenv("DISPLAY") == nullptr) {
        return nullptr;
    }
    auto connection = std::make_unique<Connection>();
    int screenNumber = 0;
    connection->xcb = xcb_connect(nullptr, &screenNumber);
    // xcb_connect() reports failure through a connection in an error state, not a null pointer,
    // and even that one has to be disconnected.
    if (xcb_connection_has_error(connection->xcb) != 0) {
        return nullptr;
    }
    auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection->xcb));
    // The setup data lists screens in order, so the one DISPLAY names is reached by stepping:
    // ":0.1" gives screenNumber 1 and one step.
    for (int index = 0; index < screenNumber && screens.rem > 0; ++index) {
        xcb_screen_next(&screens);
    }
    if (screens.rem == 0) {
        return nullptr;
    }
    connection->root = screens.data->root;
    connection->symbols = xcb_key_symbols_alloc(connection->xcb);
    connection->wake = FileDescriptor(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    if (connection->symbols == nullptr || !connection->wake.isOpen()) {
        return nullptr;
    }
    // The constructor is private, out of reach of std::make_shared, hence the plain `new`.
    return std::shared_ptr<X11HotKeyGrabber>(new X11HotKeyGrabber(main, std::move(connection)));
}

X11HotKeyGrabber::X11HotKeyGrabber(MainExecutor& main, std::unique_ptr<Connection> connection)
    : main_(main), connection_(std::move(connection)) {
    // Started in the body, not the initialiser list: the reader uses pressTimeBeingHandled_, which
    // is declared after reader_ and so is initialised later.
    reader_ = std::thread([this] { readEvents(); });
}

X11HotKeyGrabber::~X11HotKeyGrabber() {
    // An eventfd takes writes of exactly eight bytes, hence the 64-bit value.
    const std::uint64_t wake = 1;
    [[maybe_unused]] const auto written = write(connection_->wake.get(), &wake, sizeof wake);
    reader_.join();
}

// `modifiers` must leave out the Caps Lock and Num Lock bits, since dispatchPress() strips them
// before comparing. A token of 0 means failure; real ones start at 1 and are not reused.
X11HotKeyGrabber::Grab X11HotKeyGrabber::grab(std::uint32_t keysym, std::uint16_t modifiers,
                                              std::function<void()> onPress, Repeats repeats) {
    // Held until the registration is stored, so a press that arrives right after the server grants
    // the key waits in dispatchPress() and still finds its handler.
    std::lock_guard lock(mutex_);
    auto* xcb = connection_->xcb;
    xcb_keycode_t* keycodes = xcb_key_symbols_get_keycode(connection_->symbols, keysym);
    if (keycodes == nullptr || keycodes[0] == XCB_NO_SYMBOL) {
        std::free(keycodes);
        return {keyNotOnKeyboard, 0};
    }
    const auto keycode = keycodes[0];
    std::free(keycodes);

    // The server knows one grab per key and mask, whoever of ours asked for it.
    if (isHeld(keycode, modifiers)) {
        const auto token = nextToken_++;
        registrations_.emplace(token, Registration{keycode, modifiers, std::move(onPress), repeats});
        return {grabSucceeded, token};
    }
    // All requests go out before the first check, so the replies are awaited together instead of
    // one round trip per variant.
    std::array<xcb_void_cookie_t, x11LockModifierVariants.size()> cookies{};
    for (std::size_t index = 0; index < x11LockModifierVariants.size(); ++index) {
        cookies[index] = xcb_grab_key_checked(xcb, 1, connection_->root, modifiers | x11LockModifierVariants[index],
                                              keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    }
    bool refused = false;
    // Goes on after a refusal so that each cookie's error is collected and freed.
    for (const auto cookie : cookies) {
        if (xcb_generic_error_t* error = xcb_request_check(xcb, cookie)) {
            refused = true;
            std::free(error);
        }
    }
    if (refused) {
        // A refusal may concern just some variants; the ones granted are given back so that no
        // half-grabbed key remains. Ungrabbing a variant that was not granted has no effect.
        for (const auto variant : x11LockModifierVariants) {
            xcb_ungrab_key(xcb, keycode, connection_->root, modifiers | variant);
        }
        xcb_flush(xcb);
        return {heldByAnotherClient, 0};
    }
    const auto token = nextToken_++;
    registrations_.emplace(token, Registration{keycode, modifiers, std::move(onPress), repeats});
    return {grabSucceeded, token};
}

// An unknown token, including the 0 of a failed grab, is ignored.
void X11HotKeyGrabber::release(std::uint64_t token) {
    std::lock_guard lock(mutex_);
    const auto found = registrations_.find(token);
    if (found == registrations_.end()) {
        return;
    }
    // Copied out because erasing the entry invalidates `found`, and isHeld() must run without it.
    const auto [keycode, modifiers] = std::pair(found->second.keycode, found->second.modifiers);
    registrations_.erase(found);
    // Another registration of the same key and mask keeps the grab.
    if (isHeld(keycode, modifiers)) {
        return;
    }
    // Checked, so the server has let go of the key by the time this returns: another
    // program (or another of our connections) that asks for it next gets it.
    for (const auto variant : x11LockModifierVariants) {
        const auto cookie = xcb_ungrab_key_checked(connection_->xcb, keycode, connection_->root, modifiers | variant);
        if (xcb_generic_error_t* error = xcb_request_check(connection_->xcb, cookie)) {
            std::free(error);
        }
    }
}

bool X11HotKeyGrabber::isHeld(std::uint8_t keycode, std::uint16_t modifiers) const {
    return std::ranges::any_of(registrations_, [&](const auto& entry) {
        return entry.second.keycode == keycode && entry.second.modifiers == modifiers;
    });
}

// Resolves the keysym to its first keycode just as grab() does, so both ask about the same
// physical key.
bool X11HotKeyGrabber::isGrabbed(std::uint32_t keysym, std::uint16_t modifiers) {
    std::lock_guard lock(mutex_);
    xcb_keycode_t* keycodes = xcb_key_symbols_get_keycode(connection_->symbols, keysym);
    const xcb_keycode_t keycode = keycodes != nullptr ? keycodes[0] : XCB_NO_SYMBOL;
    std::free(keycodes);
    return keycode != XCB_NO_SYMBOL && isHeld(keycode, modifiers);
}

// Runs on the reader thread until the wake descriptor fires or the connection or poll() fails.
void X11HotKeyGrabber::readEvents() {
    std::array<pollfd, 2> descriptors = {
        pollfd{xcb_get_file_descriptor(connection_->xcb), POLLIN, 0},
        pollfd{connection_->wake.get(), POLLIN, 0},
    };
    // Auto-repeat sends a release and a press of the same key with one time stamp.
    std::optional<std::pair<std::uint8_t, std::uint32_t>> lastRelease;
    for (;;) {
        // Events may already sit in xcb's queue; drain before waiting on the socket.
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_->xcb)) {
            // The top bit only marks events sent with SendEvent and is not part of the type.
            const auto type = event->response_type & 0x7F;
            const auto* key = reinterpret_cast<xcb_key_press_event_t*>(event);
            if (type == XCB_KEY_PRESS) {
                // A release of key 38 at time 5000 followed by its press at 5000 is a repeat; a
                // press at 5120 is a new one.
                dispatchPress(key->detail, key->state, key->time,
                              lastRelease == std::pair<std::uint8_t, std::uint32_t>(key->detail, key->time));
            } else if (type == XCB_KEY_RELEASE) {
                lastRelease.emplace(key->detail, key->time);
            }
            std::free(event);
        }
        // An empty queue and a broken connection both end the loop above; without this check a
        // dead socket would make poll() return at once, over and over.
        if (xcb_connection_has_error(connection_->xcb) != 0) {
            return;
        }
        if (poll(descriptors.data(), descriptors.size(), -1) < 0 && errno != EINTR) {
            return;
        }
        if (descriptors[1].revents != 0) {
            return;
        }
    }
}

void X11HotKeyGrabber::dispatchPress(std::uint8_t keycode, std::uint16_t state, std::uint32_t time, bool isRepeat) {
    // Ctrl with Num Lock arrives as 0x14 and becomes 0x04, matching a plain Ctrl registration. The
    // 0xFF drops the mouse-button bits above the modifiers.
    const auto modifiers = static_cast<std::uint16_t>(state & ~lockMask & 0xFF);
    std::lock_guard lock(mutex_);
    for (const auto& [token, registration] : registrations_) {
        if (registration.keycode == keycode && registration.modifiers == modifiers &&
            !(isRepeat && registration.repeats == Repeats::ignored)) {
            // The task copies the handler and shares the time slot, so it stays valid if the
            // registration or the grabber is gone when it runs.
            main_.post([onPress = registration.onPress, handledTime = pressTimeBeingHandled_, time] {
                *handledTime = time;
                onPress();
                handledTime->reset();
            });
        }
    }
}

} // namespace kestrovane
