#pragma once

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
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
    // The first managed window whose WM_CLASS instance or class is one of
    // `classNames`, compared without case.
    [[nodiscard]] std::optional<xcb_window_t> clientWithClass(const std::vector<std::string>& classNames);
    // The first managed window of the process.
    [[nodiscard]] std::optional<xcb_window_t> clientOfProcess(std::uint32_t processIdentifier);
    // The first managed window of the process whose _NET_WM_NAME is `title`.
    [[nodiscard]] std::optional<xcb_window_t> clientOfProcessTitled(std::uint32_t processIdentifier,
                                                                    const std::string& title);
    // The window's _NET_WM_PID.
    [[nodiscard]] std::optional<std::uint32_t> windowProcess(xcb_window_t window);
    // The running window manager's name ("Openbox"), from its _NET_SUPPORTING_WM_CHECK window.
    [[nodiscard]] std::optional<std::string> windowManagerName();
    // A text property of the root window (UTF8_STRING or STRING), by its atom's name.
    [[nodiscard]] std::optional<std::string> rootText(const std::string& property) const;
    // A text property of the window, likewise.
    [[nodiscard]] std::optional<std::string> windowText(xcb_window_t window, const std::string& property) const;

private:
    [[nodiscard]] std::optional<xcb_window_t> firstClient(const std::function<bool(xcb_window_t)>& matches);

    xcb_connection_t* connection_;
    int screenNumber_;
    xcb_ewmh_connection_t ewmh_{};
    bool hasAtoms_ = false;
};

} // namespace kestrovane
