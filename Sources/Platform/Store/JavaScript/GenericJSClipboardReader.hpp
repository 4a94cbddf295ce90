#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

// The program a JavaScript command's host runs to read the clipboard's text.
struct GenericJSClipboardReader {
    using FindProgram = std::function<std::optional<std::string>(const std::string& name)>;

    std::string executablePath;
    std::vector<std::string> arguments;

    bool operator==(const GenericJSClipboardReader&) const = default;

    // wl-paste on a Wayland session that has it; xclip otherwise (Wayland
    // desktops serve X clipboards through XWayland). A program `find` does not
    // find keeps its bare name, so the host's failure names what to install.
    [[nodiscard]] static GenericJSClipboardReader choose(bool waylandSession, const FindProgram& find);
    // The choice for the session this program runs in, with the programs on PATH now.
    [[nodiscard]] static GenericJSClipboardReader live();
};

} // namespace kestrovane
