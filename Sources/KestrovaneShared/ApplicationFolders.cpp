#include "KestrovaneShared/ApplicationFolders.hpp"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <vector>

namespace kestrovane {
namespace {

std::optional<std::string> environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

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
    return resolve(currentUserHome(), environmentValue("XDG_DATA_HOME"), environmentValue("XDG_CACHE_HOME"));
}

std::filesystem::path currentUserHome() {
    if (const auto home = environmentValue("HOME"); home && std::filesystem::path(*home).is_absolute()) {
        return *home;
    }
    std::vector<char> buffer(16'384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr) {
        return found->pw_dir;
    }
    return "/";
}

void createPrivateDirectories(const std::filesystem::path& folder) {
    std::filesystem::path current;
    for (const auto& component : folder.lexically_normal()) {
        current /= component;
        if (component.empty() || current == current.root_path()) {
            continue;
        }
        if (mkdir(current.c_str(), 0700) != 0 && errno != EEXIST) {
            throw std::filesystem::filesystem_error("Could not create the folder", current,
                                                    std::error_code(errno, std::generic_category()));
        }
    }
    if (!std::filesystem::is_directory(folder)) {
        throw std::filesystem::filesystem_error("Not a folder", folder,
                                                std::make_error_code(std::errc::not_a_directory));
    }
}

} // namespace kestrovane
