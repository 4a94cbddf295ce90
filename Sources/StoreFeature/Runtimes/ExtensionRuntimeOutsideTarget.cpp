/*
 * Sorts a text into address or path, in that order, and returns what may be opened or nullopt.
 */
#include "StoreFeature/Runtimes/ExtensionRuntimeOutsideTarget.hpp"

#include "KestrovaneShared/Addresses/URL.hpp"
#include "KestrovaneShared/Files/PathResolver.hpp"
#include "KestrovaneShared/Text/Text.hpp"

#include <filesystem>

namespace kestrovane {

std::optional<std::string> openableOutsideTarget(std::string_view text) {
    if (const auto url = URL::parsed(text); url && !url->scheme().empty()) {
        const auto scheme = text::lowercased(url->scheme());
        if (scheme == "http" || scheme == "https" || scheme == "mailto") {
            return std::string(text);
        }
        return std::nullopt;
    }
    auto path = PathResolver::expandingTilde(text);
    if (path.empty() || path.front() != '/') {
        return std::nullopt;
    }
    namespace fs = std::filesystem;
    std::error_code error;
    // Follows symbolic links, so the type and permissions tested below are those of a link's
    // target.
    const auto status = fs::status(path, error);
    if (error || !fs::exists(status)) {
        return std::nullopt;
    }
    // Folders must leave before the permission test, since they normally carry execute bits, as in
    // mode 0755.
    if (fs::is_directory(status)) {
        return path;
    }
    // Opening a program or a launcher entry would run it.
    constexpr auto runnable = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    // One execute bit is enough: 0644 has none, while 0744 has the owner's and is refused.
    const bool executable = (status.permissions() & runnable) != fs::perms::none;
    const bool desktopEntry = path.ends_with(".desktop");
    if (!fs::is_regular_file(status) || executable || desktopEntry) {
        return std::nullopt;
    }
    return path;
}

std::string outsideTargetRefusal(std::string_view text) {
    return "Could not open " + std::string(text) +
           ": extensions may open only web and email addresses and existing files.";
}

} // namespace kestrovane
