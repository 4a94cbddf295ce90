#pragma once

#include "KestrovaneShared/Processes/FileDescriptor.hpp"

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace kestrovane::test {

// A named pipe that children write lines into, read with a safety time-out. It
// is held open for writing too, so writers never block and a missing writer
// shows up as a time-out rather than a hang.
class LineFifo {
public:
    explicit LineFifo(std::filesystem::path path);

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    [[nodiscard]] std::optional<std::string> readLine(std::chrono::milliseconds timeout = std::chrono::seconds(30));

private:
    std::filesystem::path path_;
    FileDescriptor descriptor_;
    std::string buffered_;
};

// Writes an executable /bin/sh script.
std::filesystem::path writeScript(const std::filesystem::path& path, const std::string& body);

// Processes of `group` that have not exited (zombies do not count).
[[nodiscard]] int livingMembersOfGroup(pid_t group);

// Processes that have not exited whose working folder is `folder`: a child started
// there and every process it started, whether or not they told anyone they ran.
[[nodiscard]] int livingProcessesWorkingIn(const std::filesystem::path& folder);

// Whether `process` still waits to be reaped by this test process.
[[nodiscard]] bool isUnreapedChild(pid_t process);

} // namespace kestrovane::test
