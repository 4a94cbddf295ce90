/*
 * Builds the command line that prints the clipboard: choose() decides from the values passed in,
 * and live() supplies the real session and program lookup.
 */
#include "Platform/Store/JavaScript/GenericJSClipboardReader.hpp"

#include "Platform/HotKeys/WaylandSession.hpp"
#include "Platform/Launcher/DetachedProcess.hpp"

namespace kestrovane {

GenericJSClipboardReader GenericJSClipboardReader::choose(bool waylandSession, const FindProgram& find) {
    if (waylandSession) {
        if (auto path = find("wl-paste")) {
            // Without this option wl-paste adds a newline to text.
            return {.executablePath = std::move(*path), .arguments = {"--no-newline"}};
        }
    }
    return {.executablePath = find("xclip").value_or("xclip"), .arguments = {"-o", "-selection", "clipboard"}};
}

GenericJSClipboardReader GenericJSClipboardReader::live() {
    return choose(WaylandSession::isActive(), &findExecutable);
}

} // namespace kestrovane
