/*
 * Starts a program that is independent of the launcher by forking twice, yet still learns whether
 * the start worked. The executable, arguments, environment and descriptor limit are prepared
 * first; then an intermediate child starts a session, forks the grandchild and exits. A
 * close-on-exec pipe links the grandchild to the launcher: a failure is written into it with its
 * stage and errno, while a successful exec just closes it. The launcher reaps the intermediate
 * child and then blocks on that pipe until one of the two happens.
 */
#include "Platform/Launcher/DetachedProcess.hpp"

#include "KestrovaneShared/FileDescriptor.hpp"

#include <fmt/format.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <linux/close_range.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace kestrovane {

namespace {

// What the grandchild reports through the error pipe before it gives up.
struct ChildFailure {
    int stage;
    int error;
};
enum Stage : int { forking = 1, enteringFolder = 2, executing = 3 };

// Matches the first three characters, underscore included: "QT_SCALE_FACTOR=2" is dropped,
// "QTDIR=/opt" is kept.
std::vector<std::string> environmentWithoutQtVariables() {
    std::vector<std::string> entries;
    for (char** entry = environ; entry && *entry; ++entry) {
        if (std::strncmp(*entry, "QT_", 3) != 0) {
            entries.emplace_back(*entry);
        }
    }
    return entries;
}

// The result points into the given strings, so that vector must stay alive and unchanged until
// exec. The closing null is the end marker execve expects.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> result;
    result.reserve(strings.size() + 1);
    for (auto& string : strings) {
        result.push_back(string.data());
    }
    result.push_back(nullptr);
    return result;
}

// errno is saved before any other call can change it. The write's result is ignored because the
// child has no other way to report, and _exit skips the launcher's exit handlers and buffered
// output, which the child inherited.
void reportAndExit(int pipe, Stage stage) {
    const ChildFailure failure{stage, errno};
    [[maybe_unused]] auto written = ::write(pipe, &failure, sizeof failure);
    ::_exit(127);
}

// Between fork and exec only async-signal-safe calls are made: everything the
// child needs was prepared before the fork.
[[noreturn]] void runGrandchild(int errorPipe, const char* path, char* const* argv, char* const* envp,
                                const char* folder, int descriptorLimit) {
    struct sigaction defaultAction {};
    defaultAction.sa_handler = SIG_DFL;
    for (int signal = 1; signal < NSIG; ++signal) {
        ::sigaction(signal, &defaultAction, nullptr); // ignored dispositions survive exec
    }
    // The signal mask also survives exec, so a signal blocked in the launcher's thread would stay
    // blocked in the program.
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);

    const int devNull = ::open("/dev/null", O_RDONLY);
    if (devNull >= 0) {
        ::dup2(devNull, STDIN_FILENO);
        if (devNull != STDIN_FILENO) {
            ::close(devNull);
        }
    }
    if (folder && ::chdir(folder) != 0) {
        reportAndExit(errorPipe, enteringFolder);
    }
    // Descriptors are marked to close on exec rather than closed now, because the error pipe among
    // them is still needed if execve fails. The loop does the same one by one where the kernel
    // lacks the call.
    if (::syscall(SYS_close_range, 3U, ~0U, CLOSE_RANGE_CLOEXEC) != 0) {
        for (int descriptor = 3; descriptor < descriptorLimit; ++descriptor) {
            ::fcntl(descriptor, F_SETFD, FD_CLOEXEC);
        }
    }
    ::execve(path, argv, envp);
    reportAndExit(errorPipe, executing);
    ::_exit(127);
}

} // namespace

std::optional<std::string> findExecutable(const std::string& program) {
    if (program.empty()) {
        return std::nullopt;
    }
    if (program.find('/') != std::string::npos) {
        return ::access(program.c_str(), X_OK) == 0 ? std::optional(program) : std::nullopt;
    }
    const char* path = std::getenv("PATH");
    std::string_view folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (true) {
        const auto separator = folders.find(':');
        auto folder = folders.substr(0, separator);
        // An empty PATH element means the current folder: with "/opt/bin::/usr/bin" and "ls", the
        // candidates are /opt/bin/ls, ./ls and /usr/bin/ls, in that order.
        std::string candidate = fmt::format("{}/{}", folder.empty() ? "." : folder, program);
        if (::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        if (separator == std::string_view::npos) {
            return std::nullopt;
        }
        folders.remove_prefix(separator + 1);
    }
}

void launchDetached(const DetachedLaunch& launch) {
    if (launch.arguments.empty()) {
        throw DetachedLaunchError("Nothing to start");
    }
    const std::string& program = launch.arguments.front();
    const auto path = findExecutable(program);
    if (!path) {
        throw DetachedLaunchError(fmt::format("Could not find {}", program));
    }
    // Copies are made because argv needs writable strings. They live until this function returns,
    // so the pointers taken below stay valid across the fork.
    auto arguments = launch.arguments;
    auto environment = environmentWithoutQtVariables();
    const auto argv = pointers(arguments);
    const auto envp = pointers(environment);
    const char* folder = launch.workingDirectory ? launch.workingDirectory->c_str() : nullptr;
    rlimit limit{};
    // Upper bound for the fallback loop in the grandchild. A soft limit of 1024 is used as it is;
    // an unlimited one, or one of 1048576 and more, is replaced by 65536 to keep the loop short.
    const int descriptorLimit =
        ::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < 1 << 20
            ? static_cast<int>(limit.rlim_cur)
            : 1 << 16;

    std::array<int, 2> pipeEnds{};
    if (::pipe2(pipeEnds.data(), O_CLOEXEC) != 0) {
        throw DetachedLaunchError(fmt::format("Could not start {}: {}", program, std::strerror(errno)));
    }
    FileDescriptor errorReadEnd(pipeEnds[0]);
    FileDescriptor errorWriteEnd(pipeEnds[1]);
    const pid_t intermediate = ::fork();
    if (intermediate < 0) {
        throw DetachedLaunchError(fmt::format("Could not start {}: {}", program, std::strerror(errno)));
    }
    if (intermediate == 0) {
        // The intermediate child leads a new session and leaves at once, so the
        // program is orphaned to the session's reaper and never waited for here.
        errorReadEnd.close();
        ::setsid();
        const pid_t grandchild = ::fork();
        if (grandchild < 0) {
            reportAndExit(errorWriteEnd.get(), forking);
        }
        if (grandchild == 0) {
            runGrandchild(errorWriteEnd.get(), path->c_str(), argv.data(), envp.data(), folder, descriptorLimit);
        }
        ::_exit(0);
    }
    // The launcher's own write end must be closed before reading, otherwise the read below would
    // never see the end of the pipe.
    errorWriteEnd.close();
    int status = 0;
    // Reaps the intermediate child, which exits right after its fork, so no zombie is left. A
    // signal may interrupt the wait, which is then repeated.
    while (::waitpid(intermediate, &status, 0) < 0 && errno == EINTR) {
    }
    ChildFailure failure{};
    ssize_t received = 0;
    do {
        received = ::read(errorReadEnd.get(), &failure, sizeof failure);
    } while (received < 0 && errno == EINTR);
    if (received != static_cast<ssize_t>(sizeof failure)) {
        return; // the pipe closed on exec: the program runs
    }
    // This stage is reported only when a folder was given, so workingDirectory holds a value here.
    // The other stages, a failed second fork and a failed exec, share the message below.
    if (failure.stage == enteringFolder) {
        throw DetachedLaunchError(
            fmt::format("Could not open the folder {}: {}", *launch.workingDirectory, std::strerror(failure.error)));
    }
    throw DetachedLaunchError(fmt::format("Could not start {}: {}", program, std::strerror(failure.error)));
}

} // namespace kestrovane
