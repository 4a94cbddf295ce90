#pragma once

#include "KestrovaneShared/Clock.hpp"

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string_view>

namespace kestrovane {

// The rules every writer of an import's "local-storage.json" follows, this
// program and the JavaScript host alike: "local-storage.json.lock" beside the
// file, created exclusively and holding the owner's process id; read, change
// and write (temporary file, rename) while holding it; unlink to release.
// Waiters retry every `retryInterval` for up to `waitLimit`; a lock whose owner
// is gone or that is older than `staleAge` is broken.
struct LocalStorageLockRules {
    static constexpr std::string_view fileSuffix = ".lock";
    static constexpr std::chrono::milliseconds retryInterval{10};
    static constexpr std::chrono::milliseconds waitLimit{2000};
    static constexpr std::chrono::milliseconds staleAge{10000};
};

// What waiting for the lock reads and does; injected so tests decide time.
struct LocalStorageLockEnvironment {
    // Compared with the lock file's modification time.
    std::function<WallTime()> now;
    std::function<void(std::chrono::milliseconds)> pause;
    std::function<bool(pid_t)> processExists;
    pid_t ownProcess = 0;

    [[nodiscard]] static LocalStorageLockEnvironment live();
};

// Another owner kept the lock for the whole wait.
class LocalStorageLockBusyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Held from construction to destruction. The folder of the storage file must exist.
class LocalStorageFileLock {
public:
    // Throws LocalStorageLockBusyError, or std::system_error when the lock file
    // cannot be made for another reason.
    LocalStorageFileLock(const std::filesystem::path& storageFile, const LocalStorageLockEnvironment& environment);
    ~LocalStorageFileLock();
    LocalStorageFileLock(const LocalStorageFileLock&) = delete;
    LocalStorageFileLock& operator=(const LocalStorageFileLock&) = delete;

    [[nodiscard]] static std::filesystem::path lockPath(const std::filesystem::path& storageFile);

private:
    std::filesystem::path path_;
};

} // namespace kestrovane
