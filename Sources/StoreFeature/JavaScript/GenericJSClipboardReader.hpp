#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

// The program a JavaScript command's host runs to read the clipboard's text,
// and the display variables it needs to reach the desktop: the host itself runs
// without them.
struct GenericJSClipboardReader {
    using FindProgram = std::function<std::optional<std::string>(const std::string& name)>;
    // A variable of the launcher's own environment; none when unset or empty.
    using ReadVariable = std::function<std::optional<std::string>(const std::string& name)>;

    std::string executablePath;
    std::vector<std::string> arguments;
    std::map<std::string, std::string> environment{};

    bool operator==(const GenericJSClipboardReader&) const = default;

    // wl-paste on a Wayland session that has it; xclip otherwise (Wayland
    // desktops serve X clipboards through XWayland). A program `find` does not
    // find keeps its bare name, so the host's failure names what to install.
    // The environment is DISPLAY, XAUTHORITY, WAYLAND_DISPLAY and
    // XDG_RUNTIME_DIR as the launcher has them; without XAUTHORITY an X display's
    // cookie is the one in the launcher's home, where X clients look for it.
    [[nodiscard]] static GenericJSClipboardReader choose(bool waylandSession, const FindProgram& find,
                                                         const ReadVariable& variable);
};

} // namespace kestrovane
