#pragma once

#include "KestrovaneShared/Desktop/HotKeyHolder.hpp"
#include "KestrovaneShared/Desktop/LinuxKeyMapping.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace kestrovane {

struct XdgEnvironment;

// Key bindings the window manager keeps in its configuration, which hold their keys
// before any other program can grab them: Openbox's rc.xml.
namespace WindowManagerKeyBindings {

// The top-level <keybind key="…"> of an Openbox configuration that is `key`, as
// written there ("C-space"); chained bindings below it hold no key of their own.
[[nodiscard]] std::optional<std::string> openboxBinding(std::string_view configuration, X11Key key);

// The configuration file Openbox reads: the one it announces on the root window,
// else the user's, else the first of the system's folders that has one.
[[nodiscard]] std::optional<std::string> openboxConfiguration(const std::optional<std::string>& announced,
                                                              const XdgEnvironment& environment);

// The running window manager, when its configuration binds `key`. Asks the X display
// and reads a file; any thread.
[[nodiscard]] std::optional<HotKeyHolder> holderOf(X11Key key);

} // namespace WindowManagerKeyBindings

} // namespace kestrovane
