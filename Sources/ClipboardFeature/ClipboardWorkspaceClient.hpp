#pragma once

#include <functional>
#include <optional>
#include <string>

namespace kestrovane {

class URL;

// The desktop look-ups the clipboard's rows need for their icons.
struct ClipboardWorkspaceClient {
    // The entry path of the installed application with that desktop-file id.
    std::function<std::optional<std::string>(const std::string& applicationID)> applicationPath;
    // The entry path of the application the desktop would open the address with.
    std::function<std::optional<std::string>(const URL& url)> applicationPathToOpen;
    std::function<bool(const std::string& path)> fileExists;

    // Over the desktop entries and mimeapps lists of this session (built in Platform).
    [[nodiscard]] static ClipboardWorkspaceClient live();
};

} // namespace kestrovane
