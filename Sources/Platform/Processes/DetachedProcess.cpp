#include "Platform/Processes/DetachedProcess.hpp"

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

// What the program's process reports through the error pipe before it gives up.
struct ChildFailure {
    int stage;
    int error;
};
enum Stage : int { forking = 1, enteringFolder = 2, executing = 3 };

std::vector<std::string> environmentWithoutQtVariables() {
    std::vector<std::string> entries;
    for (char** entry = environ; entry && *entry; ++entry) {
        if (std::strncmp(*entry, "QT_", 3) != 0) {
            entries.emplace_back(*entry);
        }
    }
    return entries;
}

std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> result;
    result.reserve(strings.size() + 1);
    for (auto& string : strings) {
        result.push_back(string.data());
    }
    result.push_back(nullptr);
    return result;
}

std::array<FileDescriptor, 2> closeOnExecPipe(const std::string& program) {
    std::array<int, 2> ends{};
    if (::pipe2(ends.data(), O_CLOEXEC) != 0) {
        throw DetachedLaunchError(
            fmt::format("The program \"{}\" could not be started: {}.", program, std::strerror(errno)));
    }
    return {FileDescriptor(ends[0]), FileDescriptor(ends[1])};
}

[[noreturn]] void reportAndExit(int pipe, Stage stage) {
    const ChildFailure failure{stage, errno};
    [[maybe_unused]] auto written = ::write(pipe, &failure, sizeof failure);
    ::_exit(127);
}

// Dispositions the launcher set (ignored SIGPIPE) and its blocked signals would
// otherwise survive into the new processes.
void defaultSignals() {
    struct sigaction defaultAction {};
    defaultAction.sa_handler = SIG_DFL;
    for (int signal = 1; signal < NSIG; ++signal) {
        ::sigaction(signal, &defaultAction, nullptr);
    }
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

// Everything the program's process needs, prepared before the first fork: between
// fork and exec only async-signal-safe calls are made.
struct Prepared {
    const char* path;
    char* const* argv;
    char* const* envp;
    const char* folder;
    int descriptorLimit;
};

[[noreturn]] void runProgram(int errorPipe, const Prepared& prepared) {
    defaultSignals();
    // Nothing to read, and what the program writes is its own business: it must not
    // land in the launcher's log.
    const int devNull = ::open("/dev/null", O_RDWR);
    if (devNull >= 0) {
        for (const int standard : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
            ::dup2(devNull, standard);
        }
        if (devNull > STDERR_FILENO) {
            ::close(devNull);
        }
    }
    if (prepared.folder && ::chdir(prepared.folder) != 0) {
        reportAndExit(errorPipe, enteringFolder);
    }
    if (::syscall(SYS_close_range, 3U, ~0U, CLOSE_RANGE_CLOEXEC) != 0) {
        for (int descriptor = 3; descriptor < prepared.descriptorLimit; ++descriptor) {
            ::fcntl(descriptor, F_SETFD, FD_CLOEXEC);
        }
    }
    ::execve(prepared.path, prepared.argv, prepared.envp);
    reportAndExit(errorPipe, executing);
}

// The watcher: the program's parent, which reports the program's wait status on
// `report` when it ends within the watch limit. The alarm ends the watcher
// otherwise, leaving the program to the session's reaper.
[[noreturn]] void watchProgram(FileDescriptor& errorWriteEnd, int report, const Prepared& prepared) {
    defaultSignals(); // an ignored SIGCHLD would reap the program before it is waited for
    const pid_t program = ::fork();
    if (program < 0) {
        reportAndExit(errorWriteEnd.get(), forking);
    }
    if (program == 0) {
        runProgram(errorWriteEnd.get(), prepared);
    }
    // The launcher reads the error pipe to its end: only the program may hold it now.
    errorWriteEnd.close();
    ::alarm(static_cast<unsigned>(WatchedDetachedProgram::watchLimit.count()));
    int status = 0;
    while (::waitpid(program, &status, 0) < 0) {
        if (errno != EINTR) {
            ::_exit(0);
        }
    }
    [[maybe_unused]] auto written = ::write(report, &status, sizeof status);
    ::_exit(0);
}

// Starts the program; with a `report` descriptor, under a watcher that writes
// to it. Returns once the program has been executed.
void start(const DetachedLaunch& launch, FileDescriptor* report) {
    if (launch.arguments.empty()) {
        throw DetachedLaunchError("There is no program to start.");
    }
    const std::string& program = launch.arguments.front();
    const auto path = findExecutable(program);
    if (!path) {
        // A file named by its path that is there but not executable is not a missing program.
        if (program.find('/') != std::string::npos && ::access(program.c_str(), F_OK) == 0) {
            throw DetachedLaunchError(
                fmt::format("The program \"{}\" could not be started: {}.", program, std::strerror(EACCES)),
                DetachedLaunchError::Reason::cannotRun, program, std::strerror(EACCES));
        }
        throw DetachedLaunchError(fmt::format("The program \"{}\" was not found.", program),
                                  DetachedLaunchError::Reason::notInstalled, program);
    }
    auto arguments = launch.arguments;
    auto environment = environmentWithoutQtVariables();
    const auto argv = pointers(arguments);
    const auto envp = pointers(environment);
    rlimit limit{};
    const Prepared prepared{
        .path = path->c_str(),
        .argv = argv.data(),
        .envp = envp.data(),
        .folder = launch.workingDirectory ? launch.workingDirectory->c_str() : nullptr,
        .descriptorLimit =
            ::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < 1 << 20
                ? static_cast<int>(limit.rlim_cur)
                : 1 << 16,
    };

    auto [errorReadEnd, errorWriteEnd] = closeOnExecPipe(program);
    const pid_t intermediate = ::fork();
    if (intermediate < 0) {
        throw DetachedLaunchError(
            fmt::format("The program \"{}\" could not be started: {}.", program, std::strerror(errno)));
    }
    if (intermediate == 0) {
        // The intermediate child leads a new session and leaves at once, so what it
        // starts is orphaned to the session's reaper and never waited for here.
        errorReadEnd.close();
        ::setsid();
        const pid_t child = ::fork();
        if (child < 0) {
            reportAndExit(errorWriteEnd.get(), forking);
        }
        if (child == 0) {
            if (report) {
                watchProgram(errorWriteEnd, report->get(), prepared);
            }
            runProgram(errorWriteEnd.get(), prepared);
        }
        ::_exit(0);
    }
    errorWriteEnd.close();
    int status = 0;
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
    const std::string cause = std::strerror(failure.error);
    if (failure.stage == enteringFolder) {
        throw DetachedLaunchError(
            fmt::format("The folder {} could not be opened: {}.", *launch.workingDirectory, cause),
            DetachedLaunchError::Reason::folder, *launch.workingDirectory, cause);
    }
    using Reason = DetachedLaunchError::Reason;
    // ENOENT from exec: the program vanished between the look on PATH and its start.
    const auto reason = failure.stage != executing ? Reason::other
                        : failure.error == ENOENT  ? Reason::notInstalled
                                                   : Reason::cannotRun;
    throw DetachedLaunchError(fmt::format("The program \"{}\" could not be started: {}.", program, cause), reason,
                              program, cause);
}

} // namespace

std::optional<int> WatchedDetachedProgram::exitCode() {
    int status = 0;
    ssize_t received = 0;
    do {
        received = ::read(report_.get(), &status, sizeof status);
    } while (received < 0 && errno == EINTR);
    report_.close();
    if (received != static_cast<ssize_t>(sizeof status)) {
        return std::nullopt;
    }
    if (WIFSIGNALED(status)) {
        return 128 + WTERMSIG(status);
    }
    return WEXITSTATUS(status);
}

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
    start(launch, nullptr);
}

WatchedDetachedProgram launchDetachedWatched(const DetachedLaunch& launch) {
    auto [reportReadEnd, reportWriteEnd] = closeOnExecPipe(launch.arguments.empty() ? "" : launch.arguments.front());
    start(launch, &reportWriteEnd);
    reportWriteEnd.close();
    return WatchedDetachedProgram(std::move(reportReadEnd));
}

} // namespace kestrovane
