#include "Platform/FileSearch/ProcessFileFinder.hpp"

#include "KestrovaneShared/CancellationToken.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <thread>
#include <utility>

extern char** environ;

namespace kestrovane {
namespace {

// One finder child: spawned as the leader of its own group, reaped on destruction.
class FinderChild {
public:
    static std::optional<FinderChild> spawn(const std::vector<std::string>& arguments) {
        int pipeEnds[2];
        if (arguments.empty() || ::pipe2(pipeEnds, O_CLOEXEC) != 0) {
            return std::nullopt;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGPIPE);
        sigaddset(&defaults, SIGTERM);
        sigset_t emptyMask;
        sigemptyset(&emptyMask);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        posix_spawnattr_setsigmask(&attributes, &emptyMask);
        posix_spawnattr_setpgroup(&attributes, 0);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
        std::vector<char*> argv;
        for (const auto& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        pid_t pid = 0;
        const int failure = ::posix_spawnp(&pid, argv.front(), &actions, &attributes, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
        ::close(pipeEnds[1]);
        if (failure != 0) {
            ::close(pipeEnds[0]);
            return std::nullopt;
        }
        return FinderChild(pid, pipeEnds[0]);
    }

    FinderChild(FinderChild&& other) noexcept
        : pid_(std::exchange(other.pid_, -1)), output_(std::exchange(other.output_, -1)), status_(other.status_) {}
    FinderChild& operator=(FinderChild&&) = delete;
    ~FinderChild() {
        closeOutput();
        if (pid_ > 0 && !status_) {
            stop(std::chrono::milliseconds(0));
        }
    }

    [[nodiscard]] int output() const { return output_; }
    void closeOutput() {
        if (output_ >= 0) {
            ::close(output_);
            output_ = -1;
        }
    }

    // Waits for the child to end by itself.
    int wait() {
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        status_ = status;
        return status;
    }

    // SIGTERM to the group, SIGKILL once `grace` has passed without an exit.
    void stop(std::chrono::milliseconds grace) {
        ::kill(-pid_, SIGTERM);
        const auto deadline = std::chrono::steady_clock::now() + grace;
        int status = 0;
        while (::waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() >= deadline) {
                ::kill(-pid_, SIGKILL);
                wait();
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        status_ = status;
    }

private:
    FinderChild(pid_t pid, int output) : pid_(pid), output_(output) {}

    pid_t pid_;
    int output_;
    std::optional<int> status_;
};

} // namespace

ProcessFileFinder::ProcessFileFinder(CommandLine commandLine, PathFilter filter, std::chrono::milliseconds killGrace)
    : commandLine_(std::move(commandLine)), filter_(std::move(filter)), killGrace_(killGrace) {}

std::vector<std::string> ProcessFileFinder::paths(const FileFinderRequest& request,
                                                  const CancellationToken& token) const {
    if (token.isCancelled() || request.limit == 0) {
        return {};
    }
    auto child = FinderChild::spawn(commandLine_(request));
    if (!child) {
        return {};
    }
    FinderOutputLines lines(request.limit, filter_
                                               ? FinderOutputLines::Filter([this, &request](const std::string& path) {
                                                     return filter_(request, path);
                                                 })
                                               : FinderOutputLines::Filter());
    char buffer[4096];
    bool reachedEnd = false;
    bool failed = false;
    while (!lines.isFull() && !token.isCancelled() && !failed) {
        // A short poll lets a cancellation from another thread stop a silent finder promptly.
        pollfd readable{child->output(), POLLIN, 0};
        const int ready = ::poll(&readable, 1, 50);
        if (ready <= 0) {
            failed = ready < 0 && errno != EINTR;
            continue;
        }
        const auto count = ::read(child->output(), buffer, sizeof buffer);
        if (count == 0) {
            reachedEnd = true;
            break;
        }
        if (count < 0) {
            failed = errno != EINTR;
            continue;
        }
        lines.append(std::string_view(buffer, static_cast<std::size_t>(count)));
    }
    if (token.isCancelled() || failed) {
        child->closeOutput();
        child->stop(killGrace_);
        return {};
    }
    if (!reachedEnd) {
        // Enough paths: the rest of the output is not wanted.
        child->closeOutput();
        child->stop(killGrace_);
        return lines.takePaths();
    }
    const int status = child->wait();
    lines.finish();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return {};
    }
    return lines.takePaths();
}

} // namespace kestrovane
