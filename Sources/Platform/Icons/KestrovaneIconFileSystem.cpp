/*
 * Does the blocking file work of the icon caches with POSIX calls and the shared file helpers.
 * Every operation takes the same mutex for its whole length, so reads, writes, removals and
 * listings of one instance run one after another. The mutex is not recursive: an operation that
 * called another one while holding it would deadlock. Reading reports failure as an empty result,
 * while removing throws.
 */
#include "Platform/Icons/KestrovaneIconFileSystem.hpp"

#include "KestrovaneShared/Files/AtomicFile.hpp"
#include "KestrovaneShared/Processes/FileDescriptor.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <string_view>
#include <system_error>

namespace kestrovane {

namespace {

// Seconds and nanoseconds are added before the cast, so 10 s and 500,000,000 ns give 10.5 s, cut
// to the precision of WallTime.
WallTime wallTime(const timespec& time) {
    return WallTime(std::chrono::duration_cast<WallTime::duration>(std::chrono::seconds(time.tv_sec) +
                                                                   std::chrono::nanoseconds(time.tv_nsec)));
}

} // namespace

std::optional<std::vector<std::uint8_t>>
KestrovaneIconFileSystem::readRegularFileData(const std::filesystem::path& path, std::int64_t maximumBytes) const {
    // The highest value is refused because the limit below is one byte more than the maximum.
    if (maximumBytes < 0 || maximumBytes == std::numeric_limits<std::int64_t>::max()) {
        return std::nullopt;
    }
    std::lock_guard lock(lock_);
    // Non-blocking, so a pipe placed at the path cannot stall the reader before the type check.
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat info {};
    // fstat asks about the descriptor already open, so the type and size checked belong to the
    // very file that is read, even if the path is replaced meanwhile.
    if (file.get() < 0 || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > maximumBytes) {
        return std::nullopt;
    }
    // The file may grow after fstat: read until its end, but never more than one byte past the limit.
    const auto limit = static_cast<std::size_t>(maximumBytes) + 1;
    // The spare byte lets an unchanged file end without growing the buffer. With a maximum of 100
    // and a file of 40, the buffer holds 41: one read brings 40 bytes, the next asks for 1 and
    // gets 0.
    std::vector<std::uint8_t> data(std::min(limit, static_cast<std::size_t>(info.st_size) + 1));
    std::size_t received = 0;
    while (received < limit) {
        // Growing here keeps the requested length above zero, so a count of 0 does mean the end of
        // the file.
        if (received == data.size()) {
            data.resize(std::min(limit, data.size() * 2));
        }
        const auto count = ::read(file.get(), data.data() + received, data.size() - received);
        // A signal interrupted the call before it read anything; the same read is repeated.
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return std::nullopt;
        }
        if (count == 0) {
            break;
        }
        received += static_cast<std::size_t>(count);
    }
    // Reaching the extra byte proves that the file is over the maximum.
    if (received == 0 || received > static_cast<std::size_t>(maximumBytes)) {
        return std::nullopt;
    }
    data.resize(received);
    return data;
}

void KestrovaneIconFileSystem::createDirectory(const std::filesystem::path& folder) const {
    std::lock_guard lock(lock_);
    createPrivateDirectories(folder);
}

void KestrovaneIconFileSystem::removeItem(const std::filesystem::path& path) const {
    std::lock_guard lock(lock_);
    // unlink removes a symbolic link itself, not its target, and does not remove folders.
    if (::unlink(path.c_str()) != 0) {
        throw std::system_error(errno, std::generic_category(), "could not remove " + path.string());
    }
}

void KestrovaneIconFileSystem::writeAtomically(const std::filesystem::path& path,
                                               std::span<const std::uint8_t> data) const {
    std::lock_guard lock(lock_);
    writeFileAtomically(path, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

std::optional<std::vector<KestrovaneIconFileSystem::ListedFile>>
KestrovaneIconFileSystem::listDirectory(const std::filesystem::path& folder) const {
    std::lock_guard lock(lock_);
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error) {
        return std::nullopt;
    }
    std::vector<ListedFile> files;
    for (const auto& entry : entries) {
        const auto name = entry.path().filename().string();
        if (name.empty() || name.front() == '.') {
            continue;
        }
        // An entry whose lstat fails keeps these values; as it is not marked regular, pruning
        // passes over it.
        ListedFile file{entry.path(), std::nullopt, std::nullopt, false};
        struct stat info {};
        // lstat does not follow links, so a link is listed as not regular, although
        // readRegularFileData would read through it.
        if (::lstat(entry.path().c_str(), &info) == 0) {
            file.modificationTime = wallTime(info.st_mtim);
            file.byteCount = static_cast<std::int64_t>(info.st_size);
            file.isRegularFile = S_ISREG(info.st_mode);
        }
        files.push_back(std::move(file));
    }
    return files;
}

} // namespace kestrovane
