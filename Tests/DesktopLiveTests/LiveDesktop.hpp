#pragma once

#include "Platform/X11/X11EwmhConnection.hpp"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

namespace kestrovane::test {

// The window manager has announced itself on the root window and its check window
// still names itself, so the manager is alive: a window shown from now on is managed
// rather than raced against the manager's start or lost to a manager that has gone.
inline bool windowManagerIsRunning() {
    const auto x11 = X11EwmhConnection::open();
    if (!x11) {
        return false;
    }
    auto& ewmh = x11->ewmh();
    xcb_window_t checkWindow = 0;
    const auto root = ewmh.screens[x11->screenNumber()]->root;
    if (xcb_ewmh_get_supporting_wm_check_reply(&ewmh, xcb_ewmh_get_supporting_wm_check(&ewmh, root), &checkWindow,
                                               nullptr) == 0) {
        return false;
    }
    xcb_window_t named = 0;
    return xcb_ewmh_get_supporting_wm_check_reply(&ewmh, xcb_ewmh_get_supporting_wm_check(&ewmh, checkWindow), &named,
                                                  nullptr) != 0 &&
           named == checkWindow;
}

// How long a test waits for another process (a fixture's window, a player's answer): generous
// enough for a machine busy with other tests, which can take a program many seconds to start.
inline constexpr std::chrono::seconds otherProcessSafetyBound{30};

// Waits for another process, in steps, up to `bound`; the last value read.
template <typename Read, typename Done>
auto pollUntil(Read read, Done done, std::chrono::milliseconds bound = otherProcessSafetyBound) {
    constexpr auto step = std::chrono::milliseconds(100);
    auto value = read();
    for (auto waited = step; waited <= bound && !done(value); waited += step) {
        std::this_thread::sleep_for(step);
        value = read();
    }
    return value;
}

namespace detail {

inline void describeWindowsBelow(X11EwmhConnection& x11, xcb_window_t parent, std::uint32_t processIdentifier,
                                 std::ostringstream& out) {
    const std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
        xcb_query_tree_reply(x11.connection(), xcb_query_tree(x11.connection(), parent), nullptr), &std::free);
    if (!tree) {
        return;
    }
    const auto* children = xcb_query_tree_children(tree.get());
    for (int index = 0; index < xcb_query_tree_children_length(tree.get()); ++index) {
        const auto window = children[index];
        if (x11.windowProcess(window) == processIdentifier) {
            const std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
                xcb_get_window_attributes_reply(x11.connection(), xcb_get_window_attributes(x11.connection(), window),
                                                nullptr),
                &std::free);
            const bool mapped = attributes && attributes->map_state != XCB_MAP_STATE_UNMAPPED;
            out << " window 0x" << std::hex << window << " in 0x" << parent << std::dec
                << (mapped ? " mapped;" : " unmapped;");
        }
        describeWindowsBelow(x11, window, processIdentifier, out);
    }
}

inline std::string firstLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

} // namespace detail

// What a test says when another process's window never reaches the window manager:
// whether the manager is alive, the process's windows wherever they are in the tree,
// and what each of its threads is waiting in.
inline std::string describeProcessOnDesktop(std::uint32_t processIdentifier) {
    std::ostringstream out;
    out << "window manager " << (windowManagerIsRunning() ? "running" : "gone") << ";";
    if (const auto x11 = X11EwmhConnection::open()) {
        detail::describeWindowsBelow(*x11, x11->ewmh().screens[x11->screenNumber()]->root, processIdentifier, out);
    }
    std::error_code error;
    const auto tasks = std::filesystem::path("/proc") / std::to_string(processIdentifier) / "task";
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        const auto stat = detail::firstLine(task.path() / "stat");
        const auto state = stat.find(") ");
        out << " thread " << task.path().filename().string() << " "
            << (state == std::string::npos ? "?" : stat.substr(state + 2, 1)) << " in "
            << detail::firstLine(task.path() / "wchan") << ";";
    }
    return out.str();
}

} // namespace kestrovane::test
