/*
 * Serialises imports through flock on one lock file in the imports folder. acquire() creates the
 * folder and waits for its turn, while tryAcquire() answers at once and leaves a missing folder
 * missing. Both hand out a hold that owns the open descriptor, so destroying the hold closes it
 * and releases the lock.
 */
#include "Platform/Store/Import/LiveRaycastImportLock.hpp"

#include "KestrovaneShared/Files/AtomicFile.hpp"
#include "KestrovaneShared/Processes/FileDescriptor.hpp"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <system_error>

namespace kestrovane {
namespace {

// O_CLOEXEC matters for the lock: a child program that inherited the descriptor would keep the
// lock after the hold is gone. The mode 0600 applies only when the file is created.
FileDescriptor openLockFile(const std::filesystem::path& file, int extraFlags) {
    for (;;) {
        FileDescriptor descriptor(open(file.c_str(), O_RDWR | O_CLOEXEC | extraFlags, 0600));
        if (descriptor.isOpen() || errno != EINTR) {
            return descriptor;
        }
    }
}

// Holds the lock while the descriptor is open.
class FileLockHold final : public RaycastImportLock::Hold {
public:
    explicit FileLockHold(FileDescriptor descriptor) : descriptor_(std::move(descriptor)) {}

private:
    FileDescriptor descriptor_;
};

// A signal can interrupt the wait, which is then resumed. On any other failure errno is left for
// the caller to read.
int lockRetryingInterrupts(int descriptor, int operation) {
    int result = 0;
    while ((result = flock(descriptor, operation)) != 0 && errno == EINTR) {
    }
    return result;
}

} // namespace

std::filesystem::path LiveRaycastImportLock::lockFile(const std::filesystem::path& importsFolder) {
    return importsFolder / ".import.lock";
}

std::unique_ptr<RaycastImportLock::Hold>
LiveRaycastImportLock::acquire(const std::filesystem::path& importsFolder) const {
    createPrivateDirectories(importsFolder);
    const auto file = lockFile(importsFolder);
    auto descriptor = openLockFile(file, O_CREAT);
    if (!descriptor.isOpen() || lockRetryingInterrupts(descriptor.get(), LOCK_EX) != 0) {
        throw std::system_error(errno, std::generic_category(), "Could not lock " + file.string());
    }
    return std::make_unique<FileLockHold>(std::move(descriptor));
}

std::pair<RaycastImportLock::Attempt, std::unique_ptr<RaycastImportLock::Hold>>
LiveRaycastImportLock::tryAcquire(const std::filesystem::path& importsFolder) const {
    std::error_code error;
    // An error while looking also counts as no folder, since the error_code overload returns false
    // instead of throwing.
    if (!std::filesystem::is_directory(importsFolder, error)) {
        return {Attempt::noImportsFolder, nullptr};
    }
    const auto file = lockFile(importsFolder);
    auto descriptor = openLockFile(file, O_CREAT);
    if (!descriptor.isOpen()) {
        throw std::system_error(errno, std::generic_category(), "Could not open " + file.string());
    }
    // flock belongs to the open file, not the process, so a hold elsewhere in this same process
    // also gives busy. The early return closes the descriptor just opened.
    if (lockRetryingInterrupts(descriptor.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            return {Attempt::busy, nullptr};
        }
        throw std::system_error(errno, std::generic_category(), "Could not lock " + file.string());
    }
    return {Attempt::acquired, std::make_unique<FileLockHold>(std::move(descriptor))};
}

} // namespace kestrovane
