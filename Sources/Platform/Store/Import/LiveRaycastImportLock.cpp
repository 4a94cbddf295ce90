#include "StoreFeature/Import/RaycastImportLock.hpp"

#include "KestrovaneShared/AtomicFile.hpp"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <system_error>

namespace kestrovane {
namespace {

FileDescriptor openLockFile(const std::filesystem::path& file, int extraFlags) {
    for (;;) {
        FileDescriptor descriptor(open(file.c_str(), O_RDWR | O_CLOEXEC | extraFlags, 0600));
        if (descriptor.isOpen() || errno != EINTR) {
            return descriptor;
        }
    }
}

int lockRetryingInterrupts(int descriptor, int operation) {
    int result = 0;
    while ((result = flock(descriptor, operation)) != 0 && errno == EINTR) {
    }
    return result;
}

} // namespace

std::filesystem::path RaycastImportLock::lockFile(const std::filesystem::path& importsFolder) {
    return importsFolder / ".import.lock";
}

RaycastImportLock RaycastImportLock::acquire(const std::filesystem::path& importsFolder) {
    createPrivateDirectories(importsFolder);
    const auto file = lockFile(importsFolder);
    auto descriptor = openLockFile(file, O_CREAT);
    if (!descriptor.isOpen() || lockRetryingInterrupts(descriptor.get(), LOCK_EX) != 0) {
        throw std::system_error(errno, std::generic_category(), "Could not lock " + file.string());
    }
    return RaycastImportLock(std::move(descriptor));
}

std::pair<RaycastImportLock::Attempt, std::optional<RaycastImportLock>>
RaycastImportLock::tryAcquire(const std::filesystem::path& importsFolder) {
    std::error_code error;
    if (!std::filesystem::is_directory(importsFolder, error)) {
        return {Attempt::noImportsFolder, std::nullopt};
    }
    const auto file = lockFile(importsFolder);
    auto descriptor = openLockFile(file, O_CREAT);
    if (!descriptor.isOpen()) {
        throw std::system_error(errno, std::generic_category(), "Could not open " + file.string());
    }
    if (lockRetryingInterrupts(descriptor.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            return {Attempt::busy, std::nullopt};
        }
        throw std::system_error(errno, std::generic_category(), "Could not lock " + file.string());
    }
    return {Attempt::acquired, RaycastImportLock(std::move(descriptor))};
}

} // namespace kestrovane
