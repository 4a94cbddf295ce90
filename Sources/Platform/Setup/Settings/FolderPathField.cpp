/*
 * Expands the typed text, insists on an absolute path and asks the file system which part of it is
 * a real folder.
 */
#include "Platform/Setup/Settings/FolderPathField.hpp"

#include "KestrovaneShared/Files/PathResolver.hpp"

#include <filesystem>
#include <system_error>

namespace kestrovane::FolderPathField {
namespace {

bool isFolder(const std::string& path) {
    // With an error_code a missing or unreadable path gives false instead of an exception.
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

std::string withoutTrailingSlashes(std::string path) {
    // Stops at one character so that the root "/" survives.
    while (path.size() > 1 && path.ends_with('/')) {
        path.pop_back();
    }
    return path;
}

} // namespace

Listing listing(std::string_view text) {
    const auto path = PathResolver::expandingTilde(text);
    if (!path.starts_with('/')) {
        return {};
    }
    if (isFolder(path)) {
        return {withoutTrailingSlashes(path), ""};
    }
    const auto slash = path.rfind('/');
    // "/home/an", when it is no folder itself, has its last slash at 5 and gives "/home" and "an";
    // "/et" has it at 0 and gives "/" and "et".
    auto folder = withoutTrailingSlashes(path.substr(0, slash + 1));
    if (!isFolder(folder)) {
        return {};
    }
    return {std::move(folder), path.substr(slash + 1)};
}

std::string entering(const Listing& listing, std::string_view name) {
    auto text = listing.folder;
    // A listing of the root already ends in a slash: "/" and "usr" must give "/usr/", not
    // "//usr/".
    if (!text.ends_with('/')) {
        text += '/';
    }
    return text.append(name).append("/");
}

std::optional<std::string> chosenFolder(std::string_view text) {
    auto path = PathResolver::expandingTilde(text);
    if (!path.starts_with('/') || !isFolder(path)) {
        return std::nullopt;
    }
    return withoutTrailingSlashes(std::move(path));
}

} // namespace kestrovane::FolderPathField
