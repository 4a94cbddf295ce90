/*
 * Works out the application's data and cache folders from the XDG environment variables, falling
 * back to the usual folders under the home directory. live() reads the environment and passes it
 * to resolve(), which depends on its arguments alone.
 */
#include "KestrovaneShared/ApplicationFolders.hpp"

#include "KestrovaneShared/PathResolver.hpp"

#include <cstdlib>

namespace kestrovane {
namespace {

std::optional<std::string> environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

std::filesystem::path baseDirectory(const std::optional<std::string>& value, const std::filesystem::path& fallback) {
    // Unset, empty and relative values all take the fallback: a relative one would make the folder
    // depend on the working directory. Normalising is purely lexical, so "/x/../y" becomes "/y"
    // without looking at the disk.
    if (value && !value->empty() && std::filesystem::path(*value).is_absolute()) {
        return std::filesystem::path(*value).lexically_normal();
    }
    return fallback.lexically_normal();
}

} // namespace

ApplicationFolders ApplicationFolders::resolve(const std::filesystem::path& home,
                                               const std::optional<std::string>& dataHome,
                                               const std::optional<std::string>& cacheHome) {
    return {
        .applicationSupport = baseDirectory(dataHome, home / ".local" / "share") / "Kestrovane",
        .caches = baseDirectory(cacheHome, home / ".cache") / "Kestrovane",
    };
}

ApplicationFolders ApplicationFolders::live() {
    return resolve(PathResolver::homeDirectory(), environmentValue("XDG_DATA_HOME"),
                   environmentValue("XDG_CACHE_HOME"));
}

} // namespace kestrovane
