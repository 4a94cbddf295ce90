#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace kestrovane {

class MainExecutor;

// Global key grabs on the X server's root window, over a connection of our own with a
// reader thread, so grabs work whatever Qt platform plugin draws the windows. Key presses
// are handed to the main executor, never run on the reader thread.
class X11HotKeyGrabber {
public:
    // Status of a grab: 0 on success.
    static constexpr std::int32_t grabSucceeded = 0;
    static constexpr std::int32_t heldByAnotherClient = -9878;
    static constexpr std::int32_t keyNotOnKeyboard = -9870;
    static constexpr std::int32_t noX11Session = -9871;

    // A grabber for the X display of this session; nullptr where there is none or the
    // session runs under Wayland (X grabs do not see keys typed into native windows).
    static std::shared_ptr<X11HotKeyGrabber> connect(MainExecutor& main);

    ~X11HotKeyGrabber();
    X11HotKeyGrabber(const X11HotKeyGrabber&) = delete;
    X11HotKeyGrabber& operator=(const X11HotKeyGrabber&) = delete;

    // Grabs `keysym` with the X modifier mask, in every Caps Lock / Num Lock variant.
    // Returns the status and, on success, the token that releases the grab. Registrations
    // of one key and mask share the server's grab: it is let go with the last of them.
    struct Grab {
        std::int32_t status = noX11Session;
        std::uint64_t token = 0;
    };
    // Whether a held key's auto-repeat presses reach the handler too.
    enum class Repeats { delivered, ignored };
    [[nodiscard]] Grab grab(std::uint32_t keysym, std::uint16_t modifiers, std::function<void()> onPress,
                            Repeats repeats = Repeats::delivered);
    void release(std::uint64_t token);
    // Whether one of this grabber's registrations holds `keysym` with exactly `modifiers`. Any thread.
    [[nodiscard]] bool isGrabbed(std::uint32_t keysym, std::uint16_t modifiers);

    // The X server time of the key press whose handler is running, while it runs:
    // a window raised from the handler hands it to the window manager, which then
    // lets the window take the focus. Main thread only.
    [[nodiscard]] std::optional<std::uint32_t> pressTimeBeingHandled() const { return *pressTimeBeingHandled_; }

private:
    struct Connection;
    struct Registration {
        std::uint8_t keycode;
        std::uint16_t modifiers;
        std::function<void()> onPress;
        Repeats repeats;
    };

    X11HotKeyGrabber(MainExecutor& main, std::unique_ptr<Connection> connection);
    // Whether a registration holds the key and mask; under `mutex_`.
    [[nodiscard]] bool isHeld(std::uint8_t keycode, std::uint16_t modifiers) const;
    void readEvents();
    void dispatchPress(std::uint8_t keycode, std::uint16_t state, std::uint32_t time, bool isRepeat);

    MainExecutor& main_;
    std::unique_ptr<Connection> connection_;
    std::mutex mutex_;
    std::map<std::uint64_t, Registration> registrations_;
    std::uint64_t nextToken_ = 1;
    std::thread reader_;
    std::shared_ptr<std::optional<std::uint32_t>> pressTimeBeingHandled_ =
        std::make_shared<std::optional<std::uint32_t>>();
};

} // namespace kestrovane
