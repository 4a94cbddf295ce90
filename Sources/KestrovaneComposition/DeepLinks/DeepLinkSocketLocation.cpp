/*
 * Works out where the deep-link socket goes and prepares its folder. live() reads the environment
 * once into a plain value, and prepare works from that value, checking in order the path's length,
 * the folder's kind, owner and mode, and then whatever is already at the socket's path. A step
 * that fails ends in refuse, which logs the reason and returns nothing.
 */
#include "KestrovaneComposition/DeepLinks/DeepLinkSocketLocation.hpp"

#include "KestrovaneComposition/DeepLinks/DeepLinksLogger.hpp"
#include "KestrovaneShared/Processes/EnvironmentValue.hpp"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace kestrovane {
namespace {

std::optional<std::string> refuse(const std::string& reason) {
    deepLinksLogger().error("Links from other launches are off: " + reason);
    return std::nullopt;
}

std::optional<std::string> absolutePathFromEnvironment(const char* name) {
    auto value = environmentValue(name);
    return value && value->starts_with('/') ? value : std::nullopt;
}

} // namespace

DeepLinkSocketEnvironment DeepLinkSocketEnvironment::live() {
    return {absolutePathFromEnvironment("XDG_RUNTIME_DIR"), absolutePathFromEnvironment("TMPDIR").value_or("/tmp"),
            ::getuid()};
}

std::optional<std::string> DeepLinkSocketLocation::prepare(const DeepLinkSocketEnvironment& environment) {
    const auto folder = environment.runtimeDirectory
                            ? *environment.runtimeDirectory + "/kestrovane"
                            : fmt::format("{}/kestrovane-{}", environment.temporaryDirectory, environment.userID);
    const auto socketPath = folder + "/deep-links.socket";
    // The comparison is >= because sun_path also holds the terminating null: with 108 bytes, the
    // longest path that passes has 107.
    if (socketPath.size() >= sizeof(sockaddr_un::sun_path)) {
        return refuse(fmt::format("the path {} is too long for a socket", socketPath));
    }
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        return refuse(fmt::format("cannot create {}: {}", folder, std::strerror(errno)));
    }
    struct stat folderStatus = {};
    // lstat does not follow a symbolic link, so a link at this path is not taken for a folder,
    // even when it points to one.
    if (::lstat(folder.c_str(), &folderStatus) != 0 || !S_ISDIR(folderStatus.st_mode)) {
        return refuse(fmt::format("{} is not a folder", folder));
    }
    if (folderStatus.st_uid != environment.userID) {
        return refuse(fmt::format("{} belongs to another user", folder));
    }
    // Comes after the owner check; a folder that already existed may have other permissions than
    // mkdir asks for.
    if ((folderStatus.st_mode & 0777) != 0700 && ::chmod(folder.c_str(), 0700) != 0) {
        return refuse(fmt::format("cannot make {} private: {}", folder, std::strerror(errno)));
    }
    struct stat socketStatus = {};
    // Nothing at the path is the normal case on a first start, so a failing lstat is not refused.
    if (::lstat(socketPath.c_str(), &socketStatus) == 0) {
        if (socketStatus.st_uid != environment.userID) {
            return refuse(fmt::format("{} belongs to another user", socketPath));
        }
        if (!S_ISSOCK(socketStatus.st_mode)) {
            return refuse(fmt::format("{} is not a socket", socketPath));
        }
    }
    return socketPath;
}

} // namespace kestrovane
