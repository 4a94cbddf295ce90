/*
 * Builds the command line and environment for reading the clipboard as text. The environment is
 * gathered first and handed to whichever reader is returned, and programs and variables are looked
 * up only through the two callbacks.
 */
#include "StoreFeature/JavaScript/GenericJSClipboardReader.hpp"

namespace kestrovane {
namespace {

std::map<std::string, std::string> displayEnvironment(const GenericJSClipboardReader::ReadVariable& variable) {
    std::map<std::string, std::string> environment;
    for (const auto* name : {"DISPLAY", "XAUTHORITY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"}) {
        if (auto value = variable(name)) {
            environment.emplace(name, std::move(*value));
        }
    }
    // The fallback applies only with DISPLAY set, so a purely Wayland environment gets no
    // XAUTHORITY. A HOME of "/home/u" gives "/home/u/.Xauthority".
    if (environment.contains("DISPLAY") && !environment.contains("XAUTHORITY")) {
        if (const auto home = variable("HOME")) {
            environment.emplace("XAUTHORITY", *home + "/.Xauthority");
        }
    }
    return environment;
}

} // namespace

GenericJSClipboardReader GenericJSClipboardReader::choose(bool waylandSession, const FindProgram& find,
                                                          const ReadVariable& variable) {
    auto environment = displayEnvironment(variable);
    // `environment` is moved only on the path that returns, so it is still whole for xclip when
    // wl-paste is not found.
    if (waylandSession) {
        if (auto path = find("wl-paste")) {
            return {.executablePath = std::move(*path),
                    .arguments = {"--no-newline"},
                    .environment = std::move(environment)};
        }
    }
    return {.executablePath = find("xclip").value_or("xclip"),
            .arguments = {"-o", "-selection", "clipboard"},
            .environment = std::move(environment)};
}

} // namespace kestrovane
