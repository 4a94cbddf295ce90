/*
 * Helpers for tests that start real child processes: a pipe to hear from them, scripts for them to
 * run, and counts of those still alive. LineFifo gathers whatever bytes arrive and hands them out
 * line by line until a deadline. The counting functions share one walk over /proc and differ in
 * the test they apply to each process.
 */
#include "ChildProcessSupport.hpp"

#include "Platform/Processes/ProcessTree.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <system_error>

namespace kestrovane::test {

LineFifo::LineFifo(std::filesystem::path path) : path_(std::move(path)) {
    // mkfifo also fails when the path exists, so each LineFifo needs a path of its own.
    if (mkfifo(path_.c_str(), 0600) != 0) {
        throw std::runtime_error("could not create a fifo");
    }
    // Opening for both reading and writing keeps the open from waiting for a writer. O_NONBLOCK
    // keeps read from hanging, and O_CLOEXEC closes the descriptor in programs the children run.
    descriptor_ = FileDescriptor(open(path_.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC));
}

std::optional<std::string> LineFifo::readLine(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // The buffer is searched before the clock is checked, so a line already received is
        // returned even with a zero time-out. If one read brings "a\nb\n", this call returns "a"
        // and the next returns "b" without polling.
        if (const auto newline = buffered_.find('\n'); newline != std::string::npos) {
            auto line = buffered_.substr(0, newline);
            buffered_.erase(0, newline + 1);
            return line;
        }
        // Worked out afresh on each round, so a writer that sends a line in small pieces cannot
        // stretch the time-out. A partial line stays in buffered_ for a later call.
        const auto remaining =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (remaining.count() <= 0) {
            return std::nullopt;
        }
        pollfd descriptor{descriptor_.get(), POLLIN, 0};
        if (poll(&descriptor, 1, static_cast<int>(remaining.count())) > 0) {
            char buffer[256];
            const auto count = read(descriptor_.get(), buffer, sizeof buffer);
            if (count > 0) {
                buffered_.append(buffer, static_cast<std::size_t>(count));
            }
        }
    }
}

std::filesystem::path writeScript(const std::filesystem::path& path, const std::string& body) {
    // The temporary stream closes at the end of this statement, so the script is fully written
    // before anyone can run it.
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    std::filesystem::permissions(path, std::filesystem::perms(0755));
    return path;
}

namespace {

// How many processes that have not exited (zombies do not count) `matches` takes.
int countLivingProcesses(const std::function<bool(pid_t, const ProcessStatus&)>& matches) {
    int living = 0;
    DIR* directory = opendir("/proc");
    while (const dirent* entry = readdir(directory)) {
        // atoi gives 0 for names that are not numbers, such as "self" or "..", and the check below
        // skips them.
        const auto process = static_cast<pid_t>(std::atoi(entry->d_name));
        if (process <= 0) {
            continue;
        }
        // A process can end between the directory listing and this read; one without a status is
        // not counted.
        const auto status = readProcessStatus(process);
        if (status && status->state != 'Z' && status->state != 'X' && matches(process, *status)) {
            ++living;
        }
    }
    closedir(directory);
    return living;
}

} // namespace

int livingMembersOfGroup(pid_t group) {
    return countLivingProcesses([group](pid_t, const ProcessStatus& status) { return status.processGroup == group; });
}

int livingProcessesWorkingIn(const std::filesystem::path& folder) {
    // The kernel names a working folder by its path with every link resolved.
    const auto resolved = std::filesystem::canonical(folder);
    return countLivingProcesses([&resolved](pid_t process, const ProcessStatus&) {
        std::error_code gone;
        // Reading the link fails when the process has ended or belongs to someone else. The error
        // code turns that into "no match" instead of an exception that would stop the count.
        const auto workingFolder =
            std::filesystem::read_symlink(std::filesystem::path("/proc") / std::to_string(process) / "cwd", gone);
        return !gone && workingFolder == resolved;
    });
}

bool isUnreapedChild(pid_t process) {
    siginfo_t info{};
    // WNOWAIT leaves the child to be reaped, so asking does not take its exit status from the code
    // under test. With WNOHANG the call also succeeds for a child that is still running; it fails
    // once the child has been reaped.
    return waitid(P_PID, static_cast<id_t>(process), &info, WEXITED | WNOHANG | WNOWAIT) == 0;
}

} // namespace kestrovane::test
