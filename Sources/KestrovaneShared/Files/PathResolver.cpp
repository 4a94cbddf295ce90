#include "KestrovaneShared/Files/PathResolver.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace kestrovane::PathResolver {
namespace {

// The home folder of one user (the current one when `name` is empty) from the
// password database, none when there is no such user.
std::optional<std::string> passwordDatabaseHome(const std::string& name) {
    const long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 4096);
    passwd entry{};
    passwd* result = nullptr;
    for (;;) {
        const int error = name.empty() ? getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result)
                                       : getpwnam_r(name.c_str(), &entry, buffer.data(), buffer.size(), &result);
        if (error == ERANGE && buffer.size() < (1U << 20)) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (error != 0 || result == nullptr || result->pw_dir == nullptr || result->pw_dir[0] != '/') {
            return std::nullopt;
        }
        return std::string(result->pw_dir);
    }
}

// Without trailing slashes, so joining and prefix tests see one form; the root
// folder becomes the empty string.
std::string withoutTrailingSlashes(std::string path) {
    while (!path.empty() && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

} // namespace

std::string homeDirectory() {
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
        return home;
    }
    return passwordDatabaseHome({}).value_or("/");
}

std::string expandingTilde(std::string_view path) {
    if (!path.starts_with('~')) {
        return std::string(path);
    }
    const auto slash = path.find('/');
    const auto user = path.substr(1, slash == std::string_view::npos ? std::string_view::npos : slash - 1);
    const auto rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash);
    const auto home = user.empty() ? std::optional(homeDirectory()) : passwordDatabaseHome(std::string(user));
    if (!home) {
        return std::string(path);
    }
    const auto base = withoutTrailingSlashes(*home);
    if (base.empty() && rest.empty()) {
        return "/";
    }
    return base + std::string(rest);
}

std::string abbreviatingTilde(std::string_view path) {
    const auto home = withoutTrailingSlashes(homeDirectory());
    if (home.empty() || !path.starts_with(home)) {
        return std::string(path);
    }
    const auto rest = path.substr(home.size());
    if (!rest.empty() && rest.front() != '/') {
        return std::string(path);
    }
    return "~" + std::string(rest);
}

} // namespace kestrovane::PathResolver
