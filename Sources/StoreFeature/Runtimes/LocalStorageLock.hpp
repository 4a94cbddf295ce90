#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>

namespace kestrovane {

// Another owner kept the lock for the whole wait.
class LocalStorageLockBusyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The lock every writer of an import's "local-storage.json" holds while it
// reads, changes and writes the file, this program and the JavaScript host alike.
class LocalStorageLock {
public:
    // One hold of the lock; destroying it releases the lock.
    class Hold {
    public:
        virtual ~Hold() = default;
    };

    virtual ~LocalStorageLock() = default;

    // Waits for the lock of `storageFile`, whose folder must exist. Throws
    // LocalStorageLockBusyError, or std::system_error when the lock cannot be
    // taken for another reason.
    [[nodiscard]] virtual std::unique_ptr<Hold> acquire(const std::filesystem::path& storageFile) const = 0;
};

} // namespace kestrovane
