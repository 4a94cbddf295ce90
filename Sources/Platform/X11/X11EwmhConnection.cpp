/*
 * Opens a private xcb connection to the X server and answers single questions about managed
 * windows and the window manager. open() hands out an object only once the connection works and
 * the EWMH atoms are loaded, so the queries can build on both. The searches for a client share
 * firstClient(), which walks the window manager's client list and applies a predicate that may
 * itself query the server. Requests are answered one at a time, each waiting for its reply, so a
 * search costs at least one round trip per window tested. A failed reply becomes an empty result.
 */
#include "Platform/X11/X11EwmhConnection.hpp"

#include "KestrovaneShared/Text/Text.hpp"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace kestrovane {

std::unique_ptr<X11EwmhConnection> X11EwmhConnection::open() {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        return nullptr;
    }
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    // The object takes over the connection before the error check: xcb_connect returns a
    // connection even on failure, and that one must be disconnected too. The destructor does so on
    // the early return below, with hasAtoms_ still false.
    auto opened = std::make_unique<X11EwmhConnection>(OpenKey{}, connection, screenNumber);
    if (xcb_connection_has_error(connection)) {
        return nullptr;
    }
    opened->hasAtoms_ =
        xcb_ewmh_init_atoms_replies(&opened->ewmh_, xcb_ewmh_init_atoms(connection, &opened->ewmh_), nullptr) != 0;
    return opened->hasAtoms_ ? std::move(opened) : nullptr;
}

X11EwmhConnection::X11EwmhConnection(OpenKey, xcb_connection_t* connection, int screenNumber)
    : connection_(connection), screenNumber_(screenNumber) {}

// The wipe frees what loading the atoms allocated, so it runs only when that succeeded. The
// disconnect runs in either case.
X11EwmhConnection::~X11EwmhConnection() {
    if (hasAtoms_) {
        xcb_ewmh_connection_wipe(&ewmh_);
    }
    xcb_disconnect(connection_);
}

// WM_CLASS holds two NUL-terminated strings: the instance, then the class.
std::vector<std::string> X11EwmhConnection::windowClasses(xcb_window_t window) const {
    // The length counts 32-bit units, so 256 asks for up to 1024 bytes. A property of another type
    // than STRING comes back with an empty value, which yields no classes.
    const auto cookie = xcb_get_property(connection_, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256);
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection_, cookie, nullptr), &std::free);
    std::vector<std::string> classes;
    if (!reply) {
        return classes;
    }
    std::string_view value(static_cast<const char*>(xcb_get_property_value(reply.get())),
                           static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
    // "term\0Term\0" gives "term", then "Term", and the final NUL leaves nothing to read. When the
    // last string lacks its NUL, the rest is still kept, and the break is needed: npos + 1 wraps
    // to 0, so the prefix removal would never shrink the value.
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

// Runs `matches` on each client in list order and stops at the first hit, sparing the later
// windows their round trips. The window id is copied out before the wipe, which frees the list it
// came from.
std::optional<xcb_window_t> X11EwmhConnection::firstClient(const std::function<bool(xcb_window_t)>& matches) {
    xcb_ewmh_get_windows_reply_t clients;
    if (!xcb_ewmh_get_client_list_reply(&ewmh_, xcb_ewmh_get_client_list(&ewmh_, screenNumber_), &clients, nullptr)) {
        return std::nullopt;
    }
    std::optional<xcb_window_t> found;
    for (std::uint32_t index = 0; index < clients.windows_len && !found; ++index) {
        if (matches(clients.windows[index])) {
            found = clients.windows[index];
        }
    }
    xcb_ewmh_get_windows_reply_wipe(&clients);
    return found;
}

// The wanted names are lowercased once up front, so each window only needs its own classes
// lowercased. An empty `classNames` finds nothing.
std::optional<xcb_window_t> X11EwmhConnection::clientWithClass(const std::vector<std::string>& classNames) {
    std::vector<std::string> wanted;
    for (const auto& name : classNames) {
        wanted.push_back(text::lowercased(name));
    }
    return firstClient([&](xcb_window_t window) {
        const auto classes = windowClasses(window);
        return std::any_of(classes.begin(), classes.end(), [&](const std::string& windowClass) {
            return std::find(wanted.begin(), wanted.end(), text::lowercased(windowClass)) != wanted.end();
        });
    });
}

std::optional<xcb_window_t> X11EwmhConnection::clientOfProcess(std::uint32_t processIdentifier) {
    // An absent process id compares unequal to any number, so a window without one is not found
    // even when 0 is asked for.
    return firstClient([&](xcb_window_t window) { return windowProcess(window) == processIdentifier; });
}

std::optional<xcb_window_t> X11EwmhConnection::clientOfProcessTitled(std::uint32_t processIdentifier,
                                                                     const std::string& title) {
    return firstClient([&](xcb_window_t window) {
        // The process is compared first, which saves asking for the titles of other programs'
        // windows.
        if (windowProcess(window) != processIdentifier) {
            return false;
        }
        xcb_ewmh_get_utf8_strings_reply_t name{};
        // A window without _NET_WM_NAME does not match, even when `title` is empty.
        if (xcb_ewmh_get_wm_name_reply(&ewmh_, xcb_ewmh_get_wm_name(&ewmh_, window), &name, nullptr) == 0) {
            return false;
        }
        // The string is not NUL-terminated, so its length is passed along. The comparison must
        // come before the wipe, which frees the characters.
        const bool matches = std::string(name.strings, name.strings_len) == title;
        xcb_ewmh_get_utf8_strings_reply_wipe(&name);
        return matches;
    });
}

std::optional<std::string> X11EwmhConnection::windowManagerName() {
    xcb_window_t check = XCB_NONE;
    if (!hasAtoms_ || xcb_ewmh_get_supporting_wm_check_reply(
                          &ewmh_, xcb_ewmh_get_supporting_wm_check(&ewmh_, ewmh_.screens[screenNumber_]->root), &check,
                          nullptr) == 0) {
        return std::nullopt;
    }
    // The name is read from the check window that the root property points to, not from the root
    // itself.
    xcb_ewmh_get_utf8_strings_reply_t name{};
    if (xcb_ewmh_get_wm_name_reply(&ewmh_, xcb_ewmh_get_wm_name(&ewmh_, check), &name, nullptr) == 0) {
        return std::nullopt;
    }
    std::string text(name.strings, name.strings_len);
    xcb_ewmh_get_utf8_strings_reply_wipe(&name);
    return text;
}

std::optional<std::string> X11EwmhConnection::rootText(const std::string& property) const {
    return windowText(ewmh_.screens[screenNumber_]->root, property);
}

std::optional<std::string> X11EwmhConnection::windowText(xcb_window_t window, const std::string& property) const {
    // The 1 asks only for an atom that already exists. A name the server has never seen gives
    // XCB_ATOM_NONE, and no window can carry such a property, so the second request is spared.
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 1, static_cast<std::uint16_t>(property.size()), property.c_str()),
            nullptr),
        &std::free);
    if (!atom || atom->atom == XCB_ATOM_NONE) {
        return std::nullopt;
    }
    // Accepting any type lets UTF8_STRING and STRING both through, while the format check turns
    // away 16-bit and 32-bit lists. A missing property has format 0 and ends the same way. The
    // 1024 units allow up to 4096 bytes.
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection_,
                               xcb_get_property(connection_, 0, window, atom->atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
                               nullptr),
        &std::free);
    if (!reply || reply->format != 8 || xcb_get_property_value_length(reply.get()) <= 0) {
        return std::nullopt;
    }
    return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                       static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
}

// A zero return, as for a window that never set the property, gives an empty optional instead of
// process 0.
std::optional<std::uint32_t> X11EwmhConnection::windowProcess(xcb_window_t window) {
    std::uint32_t pid = 0;
    return xcb_ewmh_get_wm_pid_reply(&ewmh_, xcb_ewmh_get_wm_pid(&ewmh_, window), &pid, nullptr) ? std::optional(pid)
                                                                                                 : std::nullopt;
}

} // namespace kestrovane
