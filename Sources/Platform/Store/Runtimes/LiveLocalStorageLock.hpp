#pragma once

#include "KestrovaneShared/Time/Clock.hpp"
#include "StoreFeature/Runtimes/LocalStorageLock.hpp"

#include <sys/types.h>

#include <chrono>
#include <functional>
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

// The local-storage lock as the lock file the rules describe.
class LiveLocalStorageLock final : public LocalStorageLock {
public:
    explicit LiveLocalStorageLock(LocalStorageLockEnvironment environment = LocalStorageLockEnvironment::live())
        : environment_(std::move(environment)) {}

    [[nodiscard]] std::unique_ptr<Hold> acquire(const std::filesystem::path& storageFile) const override;

    [[nodiscard]] static std::filesystem::path lockPath(const std::filesystem::path& storageFile);

private:
    LocalStorageLockEnvironment environment_;
};

} // namespace kestrovane
