/*
 * Asks the X server for the active window and turns its properties into a query for the matcher.
 * Nothing is remembered between calls: the connection is opened anew and the window is read again
 * each time.
 */
#include "Platform/Clipboard/FrontmostApplicationClient.hpp"

#include "Platform/Clipboard/ClipboardSourceApplicationMatcher.hpp"
#include "Platform/X11/X11EwmhConnection.hpp"

#include <unistd.h>

#include <filesystem>

namespace kestrovane {
namespace {

std::optional<ClipboardSourceApplication> frontmost(const ClipboardSourceApplicationMatcher& matcher) {
    const auto display = X11EwmhConnection::open();
    if (!display) {
        return std::nullopt;
    }
    auto& ewmh = display->ewmh();
    std::optional<ClipboardSourceApplication> application;
    xcb_window_t window = XCB_WINDOW_NONE;
    // The request can fail, or succeed and report that no window is active; both leave the result
    // empty.
    if (xcb_ewmh_get_active_window_reply(&ewmh, xcb_ewmh_get_active_window(&ewmh, display->screenNumber()), &window,
                                         nullptr) &&
        window != XCB_WINDOW_NONE) {
        std::uint32_t pid = 0;
        // A window need not state its process id. Without one it is still matched by application
        // id and classes, just not by executable.
        const bool hasPid = xcb_ewmh_get_wm_pid_reply(&ewmh, xcb_ewmh_get_wm_pid(&ewmh, window), &pid, nullptr);
        // Copies made in this application are credited to nothing.
        if (!hasPid || pid != static_cast<std::uint32_t>(getpid())) {
            ClipboardSourceApplicationMatcher::Window properties{
                .gtkApplicationID = display->windowText(window, "_GTK_APPLICATION_ID"),
                .classes = display->windowClasses(window),
                .executablePath = std::nullopt,
            };
            if (hasPid) {
                std::error_code error;
                // Reading the link fails when the process has ended or may not be inspected; the
                // path then stays empty and the other tests decide.
                const auto target = std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", error);
                if (!error) {
                    properties.executablePath = target.string();
                }
            }
            application = matcher.match(properties);
        }
    }
    return application;
}

} // namespace

ClipboardSourceApplicationClient
liveClipboardSourceApplications(std::shared_ptr<const ClipboardSourceApplicationMatcher> matcher) {
    // The callback shares ownership of the matcher, so the caller need not keep it.
    return {[matcher = std::move(matcher)] { return frontmost(*matcher); }};
}

} // namespace kestrovane
