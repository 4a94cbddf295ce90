#include "StoreFeature/Runtimes/ExtensionRuntimeOutsideTarget.hpp"

#include "KestrovaneShared/PathResolver.hpp"
#include "KestrovaneShared/Text.hpp"
#include "KestrovaneShared/URL.hpp"

#include <sys/stat.h>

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
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return std::nullopt;
    }
    if (S_ISDIR(status.st_mode)) {
        return path;
    }
    // Opening a program or a launcher entry would run it.
    const bool executable = (status.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0;
    const bool desktopEntry = path.ends_with(".desktop");
    if (!S_ISREG(status.st_mode) || executable || desktopEntry) {
        return std::nullopt;
    }
    return path;
}

} // namespace kestrovane
