#pragma once

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <memory>
#include <string>
#include <vector>

namespace kestrovane {

// A short-lived connection to the X display with the EWMH atoms loaded, for the
// one-off questions the launcher asks the window manager.
class X11EwmhConnection {
public:
    // None without a display, or when the server or its atoms cannot be reached.
    [[nodiscard]] static std::unique_ptr<X11EwmhConnection> open();

    struct OpenKey {
    private:
        friend class X11EwmhConnection;
        OpenKey() = default;
    };
    X11EwmhConnection(OpenKey, xcb_connection_t* connection, int screenNumber);
    ~X11EwmhConnection();
    X11EwmhConnection(const X11EwmhConnection&) = delete;
    X11EwmhConnection& operator=(const X11EwmhConnection&) = delete;

    [[nodiscard]] xcb_connection_t* connection() const { return connection_; }
    [[nodiscard]] xcb_ewmh_connection_t& ewmh() { return ewmh_; }
    [[nodiscard]] int screenNumber() const { return screenNumber_; }

    // WM_CLASS's instance and class names, as the window set them.
    [[nodiscard]] std::vector<std::string> windowClasses(xcb_window_t window) const;

private:
    xcb_connection_t* connection_;
    int screenNumber_;
    xcb_ewmh_connection_t ewmh_{};
    bool hasAtoms_ = false;
};

} // namespace kestrovane
