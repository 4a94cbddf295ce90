/*
 * Derives camera permission by trying to open the video nodes: currentStatus collects one errno or
 * 0 per node, and status turns the list into a verdict.
 */
#include "Platform/Camera/CameraDeviceAccess.hpp"

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

namespace kestrovane::CameraDeviceAccess {

CameraAuthorizationStatus status(const std::vector<int>& openResults) {
    const bool anyOpened = std::ranges::any_of(openResults, [](int result) { return result == 0; });
    const bool anyRefused =
        std::ranges::any_of(openResults, [](int result) { return result == EACCES || result == EPERM; });
    // One open node outweighs refusals: {EACCES, 0} is authorized, {EACCES, EBUSY} is denied, and
    // {EBUSY} alone or an empty list is authorized.
    return !anyOpened && anyRefused ? CameraAuthorizationStatus::denied : CameraAuthorizationStatus::authorized;
}

CameraAuthorizationStatus currentStatus(const std::string& devices) {
    std::vector<int> results;
    std::error_code error;
    // With an error code given, a directory that cannot be opened yields no entries rather than an
    // exception, hence authorized.
    for (const auto& entry : std::filesystem::directory_iterator(devices, error)) {
        if (!entry.path().filename().string().starts_with("video")) {
            continue;
        }
        const int descriptor = ::open(entry.path().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        // errno is read at once, before another call can change it.
        results.push_back(descriptor >= 0 ? 0 : errno);
        if (descriptor >= 0) {
            ::close(descriptor);
        }
    }
    return status(results);
}

} // namespace kestrovane::CameraDeviceAccess
