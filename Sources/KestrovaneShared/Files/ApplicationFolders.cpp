#include "KestrovaneShared/Files/ApplicationFolders.hpp"

#include "KestrovaneShared/Files/PathResolver.hpp"
#include "KestrovaneShared/Processes/EnvironmentValue.hpp"

namespace kestrovane {
namespace {

std::filesystem::path baseDirectory(const std::optional<std::string>& value, const std::filesystem::path& fallback) {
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
