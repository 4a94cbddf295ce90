#include "Platform/Processes/PosixProcessExecutor.hpp"

#include "KestrovaneShared/Processes/CommandRunnerError.hpp"
#include "KestrovaneShared/Processes/FileDescriptor.hpp"
#include "KestrovaneShared/Processes/ProcessExecutorError.hpp"
#include "KestrovaneShared/Text/LossyUTF8.hpp"
#include "KestrovaneShared/Text/Text.hpp"
#include "Platform/Processes/ChildReaping.hpp"
#include "Platform/Processes/ProcessTree.hpp"
#include "Platform/Processes/SpawnSetup.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

extern char** environ;

namespace kestrovane {
namespace {

constexpr std::size_t outputChunkSize = 65'536;

// Shared by a run and its token's cancellation handler: the handler records the
// request and wakes the run's poll; the run alone closes its descriptors.
class RunControl {
public:
    RunControl() : wake_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

    void requestStop() {
        std::lock_guard lock(mutex_);
        stopRequested_ = true;
        if (wake_.isOpen()) {
            const std::uint64_t one = 1;
            [[maybe_unused]] const auto written = write(wake_.get(), &one, sizeof one);
        }
    }

    [[nodiscard]] bool stopRequested() {
        std::lock_guard lock(mutex_);
        return stopRequested_;
    }

    // Runs `launch` unless a stop was requested first, so a cancellation either
    // prevents the launch or sees the launched child.
    template <typename Launch> [[nodiscard]] bool launchUnlessStopped(Launch&& launch) {
        std::lock_guard lock(mutex_);
        if (stopRequested_) {
            return false;
        }
        launch();
        return true;
    }

    // The token may outlive the run; its handler then finds the descriptor gone.
    void finish() {
        std::lock_guard lock(mutex_);
        wake_.close();
    }

    [[nodiscard]] int wakeDescriptor() const { return wake_.get(); }

private:
    std::mutex mutex_;
    bool stopRequested_ = false;
    FileDescriptor wake_;
};

std::vector<std::string> childEnvironment(const std::string& path) {
    std::vector<std::string> variables;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        if (!std::string_view(*entry).starts_with("PATH=")) {
            variables.emplace_back(*entry);
        }
    }
    variables.push_back("PATH=" + path);
    return variables;
}

std::optional<std::string_view> inheritedPath() {
    const char* value = getenv("PATH");
    return value != nullptr ? std::optional<std::string_view>(value) : std::nullopt;
}

std::string commandLine(const ProcessLaunch& launch) {
    std::string line = launch.executable;
    for (const auto& argument : launch.arguments) {
        line += ' ';
        line += argument;
    }
    return line;
}

enum class PumpEnd { endOfOutput, stopRequested, readError, timedOut, outputLimitExceeded };

struct PumpLimits {
    std::optional<std::chrono::steady_clock::time_point> deadline{};
    std::optional<std::size_t> outputLimit{};
};

// Milliseconds until `deadline` for poll, rounded up; -1 without one.
int pollTimeout(const std::optional<std::chrono::steady_clock::time_point>& deadline) {
    if (!deadline) {
        return -1;
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(left.count(), 0, INT32_MAX));
}

// Reads the child's output until it closes, a stop is requested or a limit is
// passed. Waiting is a poll on the pipe and the wake-up descriptor: closing a
// descriptor does not wake a blocked read on Linux.
PumpEnd pumpOutput(int output, int wake, const PumpLimits& limits, std::string& collected, int& readError) {
    std::array<char, outputChunkSize> buffer{};
    for (;;) {
        std::array<pollfd, 2> descriptors{{{wake, POLLIN, 0}, {output, POLLIN, 0}}};
        const int ready = poll(descriptors.data(), descriptors.size(), pollTimeout(limits.deadline));
        if (ready < 0) {
            if (errno == EINTR) {
                continue;
            }
            readError = errno;
            return PumpEnd::readError;
        }
        if (descriptors[0].revents != 0) {
            return PumpEnd::stopRequested;
        }
        if (ready == 0 || (limits.deadline && std::chrono::steady_clock::now() >= *limits.deadline)) {
            return PumpEnd::timedOut;
        }
        if (descriptors[1].revents == 0) {
            continue;
        }
        const auto count = read(output, buffer.data(), buffer.size());
        if (count > 0) {
            collected.append(buffer.data(), static_cast<std::size_t>(count));
            if (limits.outputLimit && collected.size() > *limits.outputLimit) {
                return PumpEnd::outputLimitExceeded;
            }
        } else if (count == 0) {
            return PumpEnd::endOfOutput;
        } else if (errno != EINTR && errno != EAGAIN) {
            readError = errno;
            return PumpEnd::readError;
        }
    }
}

bool hasExited(pid_t child) {
    siginfo_t info{};
    for (;;) {
        if (waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) == 0) {
            return info.si_pid == child;
        }
        if (errno != EINTR) {
            return true; // not ours to wait for any more
        }
    }
}

// Waits for the child to exit without reaping it, so its id and group stay its
// own while its tree may still be signalled. A stop requested meanwhile, or the
// deadline passing, terminates the tree once; answers whether the deadline did.
bool waitForExit(pid_t child, int childDescriptor, int wake, bool& treeTerminated, bool ownsProcessGroup,
                 const std::optional<std::chrono::steady_clock::time_point>& deadline) {
    bool timedOut = false;
    while (!hasExited(child)) {
        // Once the tree was terminated the (still signalled) wake-up and the
        // deadline no longer matter. Without a process descriptor, look again
        // every 10 ms.
        std::array<pollfd, 2> descriptors{{{treeTerminated ? -1 : wake, POLLIN, 0}, {childDescriptor, POLLIN, 0}}};
        int timeout = childDescriptor >= 0 ? -1 : 10;
        if (deadline && !treeTerminated) {
            const auto left = pollTimeout(deadline);
            timeout = timeout < 0 ? left : std::min(timeout, left);
        }
        if (poll(descriptors.data(), descriptors.size(), timeout) < 0 && errno != EINTR) {
            poll(nullptr, 0, 10);
        }
        const bool deadlinePassed = deadline && std::chrono::steady_clock::now() >= *deadline;
        if ((descriptors[0].revents != 0 || deadlinePassed) && !treeTerminated) {
            timedOut = descriptors[0].revents == 0;
            treeTerminated = true;
            terminateProcessTree(child, ownsProcessGroup, PosixProcessExecutor::terminationGrace,
                                 PosixProcessExecutor::killWait);
        }
    }
    return timedOut;
}

// A descriptor that becomes readable when `child` exits. Called through syscall():
// glibc 2.36 declares pidfd_open without C linkage for C++.
int openProcessDescriptor(pid_t child) {
    return static_cast<int>(syscall(SYS_pidfd_open, child, 0));
}

// The read end of the child's standard input: /dev/null, or a pipe already holding
// the launch's input and closed behind it, so nothing is written while the child runs
// and a child that exits early cannot break the write.
FileDescriptor standardInput(const ProcessLaunch& launch) {
    if (!launch.standardInput) {
        FileDescriptor nothing(open("/dev/null", O_RDONLY | O_CLOEXEC));
        if (!nothing.isOpen()) {
            throw ProcessExecutorError::launchFailed(launch.executable, errno);
        }
        return nothing;
    }
    std::array<int, 2> ends{};
    if (pipe2(ends.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
        throw ProcessExecutorError::launchFailed(launch.executable, errno);
    }
    FileDescriptor readEnd(ends[0]);
    FileDescriptor writeEnd(ends[1]);
    const auto& text = *launch.standardInput;
    if (text.size() > static_cast<std::size_t>(fcntl(writeEnd.get(), F_GETPIPE_SZ))) {
        fcntl(writeEnd.get(), F_SETPIPE_SZ, static_cast<int>(std::min<std::size_t>(text.size(), 1 << 20)));
    }
    const auto written = text.empty() ? 0 : write(writeEnd.get(), text.data(), text.size());
    if (written != static_cast<ssize_t>(text.size())) {
        throw ProcessExecutorError::launchFailed(launch.executable, written < 0 ? errno : EMSGSIZE);
    }
    // The child reads blocking, as from any pipe.
    fcntl(readEnd.get(), F_SETFL, 0);
    return readEnd;
}

} // namespace

std::string PosixProcessExecutor::searchPath(std::string_view executableDirectory,
                                             const std::optional<std::string_view>& inheritedPath) {
    std::string path(executableDirectory);
    path += ":/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin";
    if (inheritedPath && !inheritedPath->empty()) {
        path += ':';
        path += *inheritedPath;
    }
    return path;
}

std::string PosixProcessExecutor::run(const ProcessLaunch& launch, const CancellationToken& token) {
    if (token.isCancelled()) {
        throw ProcessExecutorError::cancelled();
    }
    auto control = std::make_shared<RunControl>();
    if (control->wakeDescriptor() < 0) {
        throw ProcessExecutorError::launchFailed(launch.executable, errno);
    }
    token.onCancel([control] { control->requestStop(); });
    struct FinishControl {
        RunControl& control;
        ~FinishControl() { control.finish(); }
    } finishControl{*control};

    const auto executable = std::filesystem::absolute(launch.executable);
    const auto environment = childEnvironment(searchPath(executable.parent_path().string(), inheritedPath()));
    std::vector<char*> environmentPointers;
    for (const auto& variable : environment) {
        environmentPointers.push_back(const_cast<char*>(variable.c_str()));
    }
    environmentPointers.push_back(nullptr);
    std::vector<char*> argumentPointers{const_cast<char*>(launch.executable.c_str())};
    for (const auto& argument : launch.arguments) {
        argumentPointers.push_back(const_cast<char*>(argument.c_str()));
    }
    argumentPointers.push_back(nullptr);

    std::array<int, 2> pipeEnds{};
    if (pipe2(pipeEnds.data(), O_CLOEXEC) != 0) {
        throw ProcessExecutorError::launchFailed(launch.executable, errno);
    }
    FileDescriptor output(pipeEnds[0]);
    FileDescriptor outputWriteEnd(pipeEnds[1]);
    FileDescriptor input = standardInput(launch);

    pid_t child = 0;
    int spawnError = 0;
    const auto startedAt = std::chrono::steady_clock::now();
    const SpawnSetup setup(input.get(), outputWriteEnd.get(), SpawnSetup::Errors::intoOutput, launch.workingDirectory);
    const bool launched = control->launchUnlessStopped([&] {
        spawnError = posix_spawn(&child, executable.c_str(), setup.actions(), setup.attributes(),
                                 argumentPointers.data(), environmentPointers.data());
    });
    if (!launched) {
        throw ProcessExecutorError::cancelled();
    }
    if (spawnError != 0) {
        throw ProcessExecutorError::launchFailed(launch.executable, spawnError);
    }
    outputWriteEnd.close();
    input.close();
    const bool ownsProcessGroup = getpgid(child) == child;
    FileDescriptor childDescriptor(openProcessDescriptor(child));

    std::string collected;
    int readError = 0;
    PumpLimits limits{.outputLimit = launch.outputLimit};
    if (launch.timeLimit) {
        limits.deadline = startedAt + *launch.timeLimit;
    }
    const auto pumpEnd = pumpOutput(output.get(), control->wakeDescriptor(), limits, collected, readError);
    bool treeTerminated = false;
    if (pumpEnd != PumpEnd::endOfOutput) {
        // With the pipe still open: a child writing into a closed pipe dies of
        // SIGPIPE at once, and its descendants, moved to another parent, would
        // no longer be found as its tree.
        treeTerminated = true;
        terminateProcessTree(child, ownsProcessGroup, terminationGrace, killWait);
    }
    output.close();
    const bool timedOutWaiting = waitForExit(child, childDescriptor.get(), control->wakeDescriptor(), treeTerminated,
                                             ownsProcessGroup, limits.deadline);
    const auto status = reapChild(child);

    if (control->stopRequested()) {
        throw ProcessExecutorError::cancelled();
    }
    if (pumpEnd == PumpEnd::readError) {
        throw ProcessExecutorError::readFailed(launch.executable, readError);
    }
    const auto name =
        launch.displayName.empty() ? std::filesystem::path(launch.executable).filename().string() : launch.displayName;
    if (pumpEnd == PumpEnd::timedOut || timedOutWaiting) {
        throw ProcessExecutorError::timedOut(name, *launch.timeLimit);
    }
    if (pumpEnd == PumpEnd::outputLimitExceeded) {
        throw ProcessExecutorError::outputLimitExceeded(name, *launch.outputLimit);
    }
    auto text = text::trimmed(lossyUTF8(collected));
    if (status != 0) {
        throw CommandRunnerError(CommandRunnerError::ProcessFailed{commandLine(launch), status, std::move(text)});
    }
    return text;
}

ProcessExecutor liveProcessExecutor() {
    return ProcessExecutor{.run = &PosixProcessExecutor::run};
}

} // namespace kestrovane
