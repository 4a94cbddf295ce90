/*
 * Lets one writer at a time work on a storage file by creating a lock file beside it, where
 * successful creation decides the owner. Acquiring is a loop: a failed creation leads to a
 * staleness check, after which the lock is either broken and retried at once or waited for in
 * counted pauses. Success returns a hold whose destruction unlinks the lock file, so the caller
 * must keep it through its whole read, change and write. The clock, the sleeping and the process
 * check come from the injected environment.
 */
#include "Platform/Store/Runtimes/LiveLocalStorageLock.hpp"

#include "KestrovaneShared/Processes/FileDescriptor.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <string>
#include <system_error>
#include <thread>

namespace kestrovane {
namespace {

// O_EXCL together with O_CREAT makes the check and the creation one atomic step, so two callers
// cannot both get true. False means that the file already exists; other errors, such as a missing
// folder, throw.
bool tryCreate(const std::filesystem::path& path, pid_t owner) {
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (file.get() < 0) {
        if (errno == EEXIST) {
            return false;
        }
        throw std::system_error(errno, std::generic_category(), "Could not create the lock " + path.string());
    }
    const auto text = std::to_string(owner);
    // An owner that dies before its pid is written leaves an empty lock, which
    // turns stale by age.
    [[maybe_unused]] const auto written = ::write(file.get(), text.data(), text.size());
    return true;
}

// Whether the lock file names an owner that is gone or has held it too long.
// A lock that vanished meanwhile counts as stale: the next try creates it anew.
bool isStale(const std::filesystem::path& path, const LocalStorageLockEnvironment& environment) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return false;
    }
    const auto modified = WallTime(std::chrono::duration_cast<WallTime::duration>(
        std::chrono::seconds(status.st_mtim.tv_sec) + std::chrono::nanoseconds(status.st_mtim.tv_nsec)));
    // Age is judged before the contents are read, so it also covers locks without a usable pid.
    // With 10000 ms allowed, a lock aged 10001 ms is stale even if its owner still runs.
    if (environment.now() - modified > LocalStorageLockRules::staleAge) {
        return true;
    }
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    char buffer[32] = {};
    const auto length = file.get() < 0 ? -1 : ::read(file.get(), buffer, sizeof buffer);
    pid_t owner = 0;
    // The positive check matters because kill treats zero and negative ids as process groups.
    if (length <= 0 || std::from_chars(buffer, buffer + length, owner).ec != std::errc() || owner <= 0) {
        return false; // being written by its owner
    }
    return owner != environment.ownProcess && !environment.processExists(owner);
}

// Holds the lock until it unlinks the lock file.
class LockFileHold final : public LocalStorageLock::Hold {
public:
    explicit LockFileHold(std::filesystem::path path) : path_(std::move(path)) {}
    ~LockFileHold() override { ::unlink(path_.c_str()); }
    LockFileHold(const LockFileHold&) = delete;
    LockFileHold& operator=(const LockFileHold&) = delete;

private:
    std::filesystem::path path_;
};

} // namespace

// Signal 0 delivers nothing and just tests the process. A refusal such as EPERM still proves that
// it exists, so ESRCH alone means gone.
LocalStorageLockEnvironment LocalStorageLockEnvironment::live() {
    return {
        .now = [] { return std::chrono::system_clock::now(); },
        .pause = [](std::chrono::milliseconds interval) { std::this_thread::sleep_for(interval); },
        .processExists = [](pid_t process) { return ::kill(process, 0) == 0 || errno != ESRCH; },
        .ownProcess = ::getpid(),
    };
}

std::unique_ptr<LocalStorageLock::Hold> LiveLocalStorageLock::acquire(const std::filesystem::path& storageFile) const {
    const auto path = lockPath(storageFile);
    std::chrono::milliseconds waited{0};
    while (!tryCreate(path, environment_.ownProcess)) {
        if (isStale(path, environment_)) {
            // ENOENT means someone else removed the lock first, which serves the retry just as
            // well.
            if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
                throw std::system_error(errno, std::generic_category(), "Could not break the lock " + path.string());
            }
            continue;
        }
        // The sum counts requested pauses, not clock time: 200 pauses of 10 ms reach 2000 ms, and
        // the next failed try throws.
        if (waited >= LocalStorageLockRules::waitLimit) {
            throw LocalStorageLockBusyError("Another program kept " + storageFile.filename().string() +
                                            " locked; try again in a moment.");
        }
        environment_.pause(LocalStorageLockRules::retryInterval);
        waited += LocalStorageLockRules::retryInterval;
    }
    return std::make_unique<LockFileHold>(path);
}

std::filesystem::path LiveLocalStorageLock::lockPath(const std::filesystem::path& storageFile) {
    auto path = storageFile;
    // Appending with += adds no separator, so "local-storage.json" becomes
    // "local-storage.json.lock" in the same folder.
    path += LocalStorageLockRules::fileSuffix;
    return path;
}

} // namespace kestrovane
