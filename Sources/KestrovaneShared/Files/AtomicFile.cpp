#include "KestrovaneShared/Files/AtomicFile.hpp"

#include "KestrovaneShared/Processes/FileDescriptor.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <utility>

namespace kestrovane {
namespace {

[[noreturn]] void fail(const std::string& action, const std::filesystem::path& path, int error) {
    throw std::system_error(error, std::generic_category(), action + " " + path.string());
}

void writeAll(int descriptor, std::string_view contents, const std::filesystem::path& path) {
    while (!contents.empty()) {
        const auto written = ::write(descriptor, contents.data(), contents.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail("Could not write", path, errno);
        }
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
}

} // namespace

std::optional<std::string> readFileIfPresent(const std::filesystem::path& path) {
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.isOpen()) {
        if (errno == ENOENT) {
            return std::nullopt;
        }
        fail("Could not open", path, errno);
    }
    std::string bytes;
    char buffer[8192];
    for (;;) {
        const auto count = ::read(file.get(), buffer, sizeof buffer);
        if (count == 0) {
            return bytes;
        }
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail("Could not read", path, errno);
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
}

void createPrivateDirectories(const std::filesystem::path& folder) {
    std::filesystem::path current;
    for (const auto& component : folder) {
        current /= component;
        if (::mkdir(current.c_str(), 0700) == 0) {
            continue;
        }
        const int error = errno;
        if (error == EEXIST && std::filesystem::is_directory(current)) {
            continue;
        }
        fail("Could not create the folder", current, error == EEXIST ? ENOTDIR : error);
    }
}

void writeFileAtomically(const std::filesystem::path& path, std::string_view contents,
                         std::filesystem::perms permissions) {
    const auto folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    createPrivateDirectories(folder);

    std::string temporaryName = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    FileDescriptor file(::mkostemp(temporaryName.data(), O_CLOEXEC));
    if (file.get() < 0) {
        fail("Could not create a temporary file in", folder, errno);
    }
    try {
        if (::fchmod(file.get(), static_cast<mode_t>(permissions)) != 0) {
            fail("Could not set the permissions of", temporaryName, errno);
        }
        writeAll(file.get(), contents, temporaryName);
        if (::fsync(file.get()) != 0) {
            fail("Could not flush", temporaryName, errno);
        }
        if (::close(file.release()) != 0) {
            fail("Could not close", temporaryName, errno);
        }
        if (::rename(temporaryName.c_str(), path.c_str()) != 0) {
            fail("Could not replace", path, errno);
        }
    } catch (...) {
        ::unlink(temporaryName.c_str());
        throw;
    }
    // The rename is durable only once the folder itself is on disk.
    FileDescriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.get() >= 0) {
        ::fsync(directory.get());
    }
}

AtomicFileWriter diskFileWriter() {
    return [](const std::filesystem::path& path, std::string_view contents) { writeFileAtomically(path, contents); };
}

} // namespace kestrovane
