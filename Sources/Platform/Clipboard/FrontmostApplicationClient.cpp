#include "Platform/Clipboard/FrontmostApplicationClient.hpp"

#include "Platform/Clipboard/ClipboardSourceApplicationMatcher.hpp"

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace kestrovane {
namespace {

struct ConnectionCloser {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};

// WM_CLASS holds two NUL-terminated strings: the instance, then the class.
std::vector<std::string> windowClasses(xcb_connection_t* connection, xcb_window_t window) {
    const auto cookie = xcb_get_property(connection, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    std::vector<std::string> classes;
    if (!reply) {
        return classes;
    }
    std::string_view value(static_cast<const char*>(xcb_get_property_value(reply.get())),
                           static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
    while (!value.empty()) {
        const auto end = value.find('\0');
        classes.emplace_back(value.substr(0, end));
        if (end == std::string_view::npos) {
            break;
        }
        value.remove_prefix(end + 1);
    }
    return classes;
}

std::optional<ClipboardSourceApplication> frontmost(const ClipboardSourceApplicationMatcher& matcher) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        return std::nullopt;
    }
    int screenNumber = 0;
    std::unique_ptr<xcb_connection_t, ConnectionCloser> connection(xcb_connect(nullptr, &screenNumber));
    if (xcb_connection_has_error(connection.get())) {
        return std::nullopt;
    }
    xcb_ewmh_connection_t ewmh;
    if (!xcb_ewmh_init_atoms_replies(&ewmh, xcb_ewmh_init_atoms(connection.get(), &ewmh), nullptr)) {
        return std::nullopt;
    }
    std::optional<ClipboardSourceApplication> application;
    xcb_window_t window = XCB_WINDOW_NONE;
    if (xcb_ewmh_get_active_window_reply(&ewmh, xcb_ewmh_get_active_window(&ewmh, screenNumber), &window, nullptr) &&
        window != XCB_WINDOW_NONE) {
        std::uint32_t pid = 0;
        const bool hasPid = xcb_ewmh_get_wm_pid_reply(&ewmh, xcb_ewmh_get_wm_pid(&ewmh, window), &pid, nullptr);
        // Copies made in this application are credited to nothing.
        if (!hasPid || pid != static_cast<std::uint32_t>(getpid())) {
            std::optional<std::string> executable;
            if (hasPid) {
                std::error_code error;
                const auto target = std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", error);
                if (!error) {
                    executable = target.string();
                }
            }
            application = matcher.match(windowClasses(connection.get(), window), executable);
        }
    }
    xcb_ewmh_connection_wipe(&ewmh);
    return application;
}

} // namespace

ClipboardSourceApplicationClient
liveClipboardSourceApplications(std::shared_ptr<const ClipboardSourceApplicationMatcher> matcher) {
    return {[matcher = std::move(matcher)] { return frontmost(*matcher); }};
}

} // namespace kestrovane
